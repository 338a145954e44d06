/*
 * Simulates particles on the CPU: bursts and the steady rate both go through `spawn`, which rolls
 * the random values once at birth, and `update` then ages, moves and removes them. Colour and size
 * are worked out from age on request, so a new end colour or size also shows on particles already
 * alive. Positions are stored in the space `worldSpace` names at birth, and drawing reads the same
 * flag.
 */
#include "engine/render/particles.h"

#include <algorithm>
#include <cmath>

namespace vesk::render {

ParticleSystem::ParticleSystem(ParticleSettings s, std::uint64_t seed) : settings(std::move(s)) {
    random_.seed(seed);
}

void ParticleSystem::burst(int count) {
    for (int i = 0; i < count; ++i) spawn();
}

void ParticleSystem::spawn() {
    if (static_cast<int>(particles_.size()) >= settings.maxParticles) return;
    Particle p;
    // A direction in the cone round the emitter's axis.
    float cosSpread = std::cos(settings.spread * kDegToRad);
    // An even draw of z covers the cone's cap evenly by area, where an even draw of the angle
    // would crowd the axis. At 30 degrees z runs from 0.866 to 1 and r reaches 0.5.
    float z = random_.range(cosSpread, 1.0f);
    float a = random_.range(0.0f, 2 * kPi);
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    Vec3 local{r * std::cos(a), r * std::sin(a), z};
    Vec3 axis = glm::length(settings.direction) > 0 ? glm::normalize(settings.direction) : kUp;
    Vec3 dir = fromToRotation(kForward, axis) * local;
    Vec3 offset{0};
    if (settings.emitterRadius > 0) {
        offset = Vec3(random_.range(-1.0f, 1.0f), random_.range(-1.0f, 1.0f), random_.range(-1.0f, 1.0f)) *
                 settings.emitterRadius;
    }
    p.position = settings.worldSpace ? pose.transformPoint(offset) : offset;
    p.velocity = (settings.worldSpace ? pose.transformDirection(dir) : dir) *
                 random_.range(settings.speedMin, std::max(settings.speedMin, settings.speedMax) + 1e-6f);
    p.lifetime = random_.range(settings.lifetimeMin, std::max(settings.lifetimeMin, settings.lifetimeMax) + 1e-6f);
    p.startColour =
        settings.palette.empty()
            ? settings.colourStart
            : settings
                  .palette[static_cast<std::size_t>(random_.range(0, static_cast<int>(settings.palette.size()) - 1))];
    p.angle = random_.range(0.0f, 360.0f);
    p.spin = random_.range(-settings.spinMax, settings.spinMax + 1e-6f);
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (dt <= 0) return;
    // Without the floor at zero, a long step with strong drag (drag * dt above 1) would reverse
    // the velocity.
    float keep = std::max(0.0f, 1.0f - settings.drag * dt);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + settings.gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
    }
    // Removing the dead first frees room under `maxParticles` for this step's births, which start
    // at age 0.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (emitting && settings.rate > 0) {
        // The fraction carries over between steps: a rate of 50 with dt 0.03 adds 1.5, so one is
        // born and 0.5 waits.
        owed_ += settings.rate * dt;
        while (owed_ >= 1.0f) {
            spawn();
            // Paid off even when `spawn` refuses at the limit, so the loop ends and no backlog
            // bursts out later.
            owed_ -= 1.0f;
        }
    }
}

Vec4 ParticleSystem::colourOf(const Particle& p) const {
    // A lifetime of zero counts as the end of life, which avoids dividing by zero.
    float t = p.lifetime > 0 ? clamp01(p.age / p.lifetime) : 1.0f;
    return glm::mix(p.startColour, p.startColour * settings.colourEnd, t);
}

float ParticleSystem::sizeOf(const Particle& p) const {
    float t = p.lifetime > 0 ? clamp01(p.age / p.lifetime) : 1.0f;
    return lerp(settings.sizeStart, settings.sizeEnd, t);
}

}  // namespace vesk::render
