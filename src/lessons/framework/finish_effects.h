#pragma once
/// The confetti burst over a car that has finished a run well. The effects module fills these in; without it a
/// finish shows no burst.

#include <functional>

#include "engine/core/math.h"

namespace vesk {

struct FinishEffects {
    static constexpr float kConfettiHeight = 3.3f;  ///< m above the car's origin
    static inline std::function<void()> preloadConfetti;
    static inline std::function<void(Vec3 at)> playConfetti;
    static inline std::function<void()> stopConfetti;
    /// Makes the burst ready ahead of any finish; the lobby calls it at each start.
    static void PreLoad() {
        if (preloadConfetti) preloadConfetti();
    }
    static void Play(Vec3 at) {
        if (playConfetti) playConfetti(at);
    }
    static void Stop() {
        if (stopConfetti) stopConfetti();
    }
};

}  // namespace vesk
