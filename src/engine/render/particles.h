#pragma once
/// Particles simulated on the CPU (bursts of confetti, dust, spray) and drawn as camera-facing squares or soft puffs.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"

namespace vesk::render {

struct ParticleSettings {
    float rate = 0;  ///< particles a second while emitting; bursts come on top
    int maxParticles = 500;
    float lifetimeMin = 1.5f;    ///< s
    float lifetimeMax = 2.5f;    ///< s
    float speedMin = 2.0f;       ///< m/s
    float speedMax = 5.0f;       ///< m/s
    Vec3 direction = kUp;        ///< of the emitter, in its own space
    float spread = 30.0f;        ///< degrees round `direction`
    float emitterRadius = 0.0f;  ///< m; particles start in this ball
    Vec3 gravity{0, -9.81f, 0};  ///< m/s²
    float drag = 0.5f;           ///< of the velocity lost a second
    float sizeStart = 0.1f;      ///< m across
    float sizeEnd = 0.1f;        ///< m across at the end of life
    float spinMax = 360.0f;      ///< degrees a second, either way
    /// Start colours, one chosen at random a particle (confetti); empty: `colourStart`.
    std::vector<Vec4> palette;
    Vec4 colourStart{1};
    Vec4 colourEnd{1, 1, 1, 0};  ///< at the end of life the start colour is times this
    bool worldSpace = true;      ///< particles stay where they were born when the emitter moves
    bool soft = false;           ///< a round puff that fades to its rim, as spray and mist; else a square, as confetti
};

struct Particle {
    Vec3 position{0};
    Vec3 velocity{0};
    Vec4 startColour{1};
    float age = 0;       ///< s
    float lifetime = 1;  ///< s
    float angle = 0;     ///< degrees about the view axis
    float spin = 0;      ///< degrees a second
};

class ParticleSystem {
public:
    explicit ParticleSystem(ParticleSettings settings = {}, std::uint64_t seed = 1);

    ParticleSettings settings;
    Transform pose;  ///< of the emitter
    bool emitting = false;
    int layer = 0;

    void burst(int count);
    void update(float deltaTime);
    void clear() { particles_.clear(); }

    const std::vector<Particle>& particles() const { return particles_; }
    Vec4 colourOf(const Particle& p) const;
    float sizeOf(const Particle& p) const;

private:
    void spawn();

    std::vector<Particle> particles_;
    Random random_;
    float owed_ = 0;  // particles due from the rate but not yet born
};

}  // namespace vesk::render
