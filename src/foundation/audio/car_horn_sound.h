#pragma once
/// The horn: held, it sounds until released; asked by a lesson, it sounds once.

#include "foundation/audio/effect_sound.h"

namespace vesk {

class CarHornSound : public EffectSound<CarHornSound> {
public:
    void Play(bool loop) { playPath("Audio/laba", audioClip, loop); }

private:
    AudioClip audioClip;
};

}  // namespace vesk
