/*
 * Steps a particle system by hand in small fixed time steps and compares it with closed formulas.
 * One test follows a burst through its whole life, the other checks steady emission and the choice
 * of colours.
 */
#include "engine/render/particles.h"

#include <gtest/gtest.h>

namespace vesk::render {
namespace {

TEST(Particles, BurstFallsFadesAndDies) {
    ParticleSettings s;
    s.maxParticles = 50;
    s.lifetimeMin = s.lifetimeMax = 1.0f;
    s.speedMin = s.speedMax = 4.0f;
    s.direction = kUp;
    // With no spread, no drag and equal minimum and maximum values, the particles all move alike,
    // so the first can stand for the rest.
    s.spread = 0;
    s.drag = 0;
    s.colourStart = {1, 0.5f, 0, 1};
    s.colourEnd = {1, 1, 1, 0};
    s.sizeStart = 0.2f;
    s.sizeEnd = 0.0f;
    ParticleSystem p(s);
    p.pose.position = {0, 2, 0};
    p.burst(80);
    ASSERT_EQ(p.particles().size(), 50u);  // capped

    constexpr float kStep = 0.01f;  // s
    for (int i = 0; i < 50; ++i) p.update(kStep);
    const Particle& q = p.particles().front();
    // Thrown up at 4 m/s under gravity for half a second: v = 4 - 9.81 * 0.5, y = 2 + 4 * 0.5 - 9.81 * 0.125.
    EXPECT_NEAR(q.velocity.y, 4 - 9.81f * 0.5f, 0.01f);
    // Looser than the speed check, since simple stepping at 0.01 s can drift by about 0.025 in
    // half a second.
    EXPECT_NEAR(q.position.y, 2 + 2 - 9.81f * 0.125f, 0.03f);
    Vec4 c = p.colourOf(q);
    EXPECT_NEAR(c.w, 0.5f, 0.01f);
    EXPECT_NEAR(c.y, 0.5f, 0.01f);  // the hue is kept while it fades
    EXPECT_NEAR(p.sizeOf(q), 0.1f, 0.01f);

    // One step more than the second needs, so rounding in the summed time can't leave particles
    // alive.
    for (int i = 0; i < 51; ++i) p.update(kStep);
    EXPECT_TRUE(p.particles().empty());
}

TEST(Particles, EmitsAtItsRateAndPicksFromThePalette) {
    ParticleSettings s;
    s.rate = 100;
    s.lifetimeMin = s.lifetimeMax = 10;
    s.palette = {{1, 0, 0, 1}, {0, 0, 1, 1}};
    ParticleSystem p(s, 7);
    p.emitting = true;
    for (int i = 0; i < 50; ++i) p.update(0.01f);
    // 100 a second for half a second; with a lifetime of 10 s none has died yet.
    EXPECT_EQ(p.particles().size(), 50u);
    int red = 0;
    for (const Particle& q : p.particles()) {
        EXPECT_TRUE(q.startColour == s.palette[0] || q.startColour == s.palette[1]);
        red += q.startColour == s.palette[0];
    }
    // Wide limits round the expected 25, enough to show that both colours turn up.
    EXPECT_GT(red, 5);
    EXPECT_LT(red, 45);
}

}  // namespace
}  // namespace vesk::render
