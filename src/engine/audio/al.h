#pragma once
/// The output library's headers with its extensions declared, for the mixer and its sources only.

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
