#pragma once
/// The particle bursts that a lesson plays at its finish, made once per process on a kept object and warmed, so
/// that a finish only moves and starts them. The confetti over a car that has finished well is one of them.

#include <map>
#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/particles.h"

namespace vesk::render {
class ParticleEmitter;
}

namespace vesk::content {

struct ParticlePreLoad {
    static constexpr std::string_view kConfetti = "confettiexplosionmix";
    static constexpr std::string_view kObjectName = "Particle";
    static constexpr float kWarmSeconds = 0.1f;  ///< s of simulation run once, then thrown away
    static constexpr int kConfettiCount = 360;   ///< pieces in one burst

    /// The confetti: bright paper in the theme's colours, thrown up and out, fluttering down for a few seconds.
    static render::ParticleSettings ConfettiSettings();

    /// Makes and warms the bursts on a kept object; later calls do nothing while that object lives.
    static void PreLoad();
    static bool loaded();
    /// Moves the burst to `position` (world) and plays it; nothing for a name not made.
    static void Play(std::string_view particleId, Vec3 position);
    static void Stop(std::string_view particleId);
    /// The burst's emitter, or null.
    static render::ParticleEmitter* Find(std::string_view particleId);

    /// Plays and stops the confetti at a lesson's finish.
    static void InstallFinishEffects();

private:
    static inline std::map<std::string, Handle<render::ParticleEmitter>, std::less<>> particles_;
};

}  // namespace vesk::content
