#pragma once
/// Fades shared by the players.

#include "engine/audio/source.h"
#include "engine/core/handle.h"
#include "engine/core/task.h"

namespace vesk {

struct AudioUtils {
    /// s; how long a player takes to fade out when asked to stop or pause softly
    static constexpr float kFadeOutDuration = 0.5f;

    /// Moves the source's volume from where it is to `targetVolume` over `fadeDuration` seconds of frame time, one
    /// step a frame, and stops the source once a target of 0 is reached. It lasts `fadeDuration` and one frame, and
    /// ends early when the source is gone.
    static Task<> FadeOut(Handle<audio::Source> audioSource, float targetVolume, float fadeDuration);
};

}  // namespace vesk
