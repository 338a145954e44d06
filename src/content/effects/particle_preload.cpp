/*
 * Builds one confetti emitter ahead of time and replays it on demand. InstallFinishEffects hooks
 * the finish effects up to PreLoad, Play and Stop, which share the static map from a particle's
 * name to a handle on its emitter. Play and Stop look the emitter up through Find and do nothing
 * if there is none, so PreLoad has to have run in the current world first.
 */
#include "content/effects/particle_preload.h"

#include "engine/render/scene/particle_emitter.h"
#include "engine/scene/world.h"
#include "lessons/framework/finish_effects.h"

namespace vesk::content {

namespace {
constexpr float kWarmStep = 0.02f;  // s
}  // namespace

render::ParticleSettings ParticlePreLoad::ConfettiSettings() {
    render::ParticleSettings confetti;
    confetti.maxParticles = kConfettiCount;
    confetti.lifetimeMin = 2.6f;
    confetti.lifetimeMax = 4.2f;
    confetti.speedMin = 4.0f;
    confetti.speedMax = 9.5f;
    confetti.spread = 70;
    confetti.emitterRadius = 0.35f;
    // Paper: a light pull down and a strong drag, so that the pieces drift rather than drop.
    confetti.gravity = {0, -3.2f, 0};
    confetti.drag = 1.6f;
    // Pieces shrink from 0.16 to 0.12 over their life, while the end colour's zero alpha fades
    // them out.
    confetti.sizeStart = 0.16f;
    confetti.sizeEnd = 0.12f;
    confetti.spinMax = 720;
    confetti.palette = {
        {0.165f, 0.510f, 0.894f, 1},  // blue
        {0.204f, 0.780f, 0.482f, 1},  // green
        {0.898f, 0.282f, 0.302f, 1},  // red
        {0.961f, 0.651f, 0.137f, 1},  // amber
        {1.000f, 0.871f, 0.349f, 1},  // gold
        {0.925f, 0.420f, 0.741f, 1},  // pink
        {1.000f, 1.000f, 1.000f, 1},  // white
    };
    confetti.colourEnd = {1, 1, 1, 0};
    confetti.worldSpace = true;
    return confetti;
}

bool ParticlePreLoad::loaded() {
    auto found = particles_.find(kConfetti);
    // An entry can outlast its emitter, so the handle is tested as well as the key; a dead one
    // lets PreLoad build again and overwrite it.
    return found != particles_.end() && found->second;
}

void ParticlePreLoad::PreLoad() {
    // Once for as long as the kept object lives; a new world (a test, a fresh program) makes it again.
    if (loaded()) return;
    auto* world = scene::World::current();
    // Without a world nothing is recorded, so a later call can still do the work.
    if (!world) return;
    auto& object = world->activeScene().addRoot(std::string(kObjectName));
    world->keep(object);
    auto& emitter = object.addComponent<render::ParticleEmitter>(ConfettiSettings());
    emitter.burst(kConfettiCount);
    // About five steps of 0.02 s make up the 0.1 s warm-up.
    for (float t = 0; t < kWarmSeconds; t += kWarmStep) emitter.system.update(kWarmStep);
    emitter.system.clear();
    particles_[std::string(kConfetti)] = Handle<render::ParticleEmitter>(&emitter);
}

render::ParticleEmitter* ParticlePreLoad::Find(std::string_view particleId) {
    auto found = particles_.find(particleId);
    return found == particles_.end() ? nullptr : found->second.get();
}

void ParticlePreLoad::Play(std::string_view particleId, Vec3 position) {
    auto* emitter = Find(particleId);
    if (!emitter) return;
    emitter->object().setPosition(position);
    // The cap and the burst are both 360, so leftover pieces go first to make room for a full new
    // burst.
    emitter->system.clear();
    emitter->burst(kConfettiCount);
}

void ParticlePreLoad::Stop(std::string_view particleId) {
    if (auto* emitter = Find(particleId)) emitter->system.clear();
}

void ParticlePreLoad::InstallFinishEffects() {
    FinishEffects::preloadConfetti = [] { PreLoad(); };
    FinishEffects::playConfetti = [](Vec3 at) {
        // Covers a finish with no earlier preload, or one in a new world; otherwise it returns at
        // once.
        PreLoad();
        Play(kConfetti, at);
    };
    FinishEffects::stopConfetti = [] { Stop(kConfetti); };
}

}  // namespace vesk::content
