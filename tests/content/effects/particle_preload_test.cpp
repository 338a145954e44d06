/*
 * Takes the confetti through its whole life in one world: asked for too early, preloaded twice,
 * played at a finish and stopped. FinishEffects is the side lessons call, and InstallFinishEffects
 * has to come first, as it connects those calls to ParticlePreLoad. The emitter belongs to the
 * world's kept scene and is reused, so the same pointer is checked throughout.
 */
#include "content/effects/particle_preload.h"

#include <gtest/gtest.h>

#include "engine/render/scene/particle_emitter.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "lessons/framework/finish_effects.h"

namespace vesk::content {
namespace {

TEST(ParticlePreLoadTest, TheConfettiIsMadeOnceKeptAcrossScenesAndOnlyMovedAndStartedAtAFinish) {
    scene::World world;
    ParticlePreLoad::InstallFinishEffects();
    ParticlePreLoad::Play(ParticlePreLoad::kConfetti, Vec3(1, 3.3f, 2));
    EXPECT_FALSE(ParticlePreLoad::loaded());
    EXPECT_EQ(ParticlePreLoad::Find(ParticlePreLoad::kConfetti), nullptr) << "a play before the preload does nothing";

    FinishEffects::PreLoad();
    auto* confetti = ParticlePreLoad::Find(ParticlePreLoad::kConfetti);
    ASSERT_NE(confetti, nullptr);
    EXPECT_TRUE(confetti->system.particles().empty()) << "warmed, then emptied";
    FinishEffects::PreLoad();
    EXPECT_EQ(ParticlePreLoad::Find(ParticlePreLoad::kConfetti), confetti);
    EXPECT_EQ(&world.keptScene(), confetti->object().scene()) << "kept across scene changes";

    // A finish plays it where it is asked; a lesson whose lobby made none makes it then.
    FinishEffects::Play(Vec3(1, 3.3f, 2));
    // Play moves the existing emitter, so the pointer found after the preload shows the new
    // position.
    EXPECT_EQ(confetti->object().position(), Vec3(1, 3.3f, 2));
    ASSERT_EQ(confetti->system.particles().size(), static_cast<std::size_t>(ParticlePreLoad::kConfettiCount));
    // Bright paper of several colours, thrown up and out.
    const auto& first = confetti->system.particles().front();
    EXPECT_GT(first.velocity.y, 0);
    EXPECT_GE(ParticlePreLoad::ConfettiSettings().palette.size(), 5u);
    FinishEffects::Stop();
    EXPECT_TRUE(confetti->system.particles().empty());
    // The hooks are static and outlive this test's world, so they are cleared for whatever runs
    // next in the process.
    FinishEffects::playConfetti = nullptr;
    FinishEffects::stopConfetti = nullptr;
    FinishEffects::preloadConfetti = nullptr;
}

}  // namespace
}  // namespace vesk::content
