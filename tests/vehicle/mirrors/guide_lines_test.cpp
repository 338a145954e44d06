// The steering guide lines: the strip they are made of, the arcs their materials describe, and the height they keep.

#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "vehicle/mirrors/reverse_trajectory.h"
#include "vehicle/mirrors/reverse_trajectory2.h"

namespace vesk {
namespace {

constexpr float kWheelBase = 2.7f;
constexpr float kTrack = 1.5f;

TEST(GuideLines, TheStripRunsAheadOrBehindAtItsWidth) {
    for (bool forward : {true, false}) {
        auto m = ReverseTrajectory2::CreateMesh(20, 0.2f, 6.0f, forward);
        ASSERT_EQ(m.positions.size(), 42u);
        ASSERT_EQ(m.indices.size(), 120u);
        const float s = forward ? 1.0f : -1.0f;
        EXPECT_FLOAT_EQ(m.positions[40].z, s * 6.0f);
        EXPECT_FLOAT_EQ(m.positions[1].x - m.positions[0].x, s * 0.2f);
        EXPECT_FLOAT_EQ(m.uvs[41].x, 1.0f);
        EXPECT_FLOAT_EQ(m.uvs[41].y, 1.0f);
        // Every triangle faces up, so that the line is seen from above.
        for (std::size_t i = 0; i < m.indices.size(); i += 3) {
            Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
            EXPECT_GT(glm::cross(b - a, c - a).y, 0) << "triangle " << i / 3;
        }
    }
}

TEST(GuideLines, LinesHangBesideTheCarOnTheIndicatorLayer) {
    scene::SceneObject car("Car");
    ReverseTrajectory2 front(car, 35, {0, 0, 1.3f}, true, kTrack, kWheelBase, 6);
    ReverseTrajectory2 back(car, 35, {0, 0, -1.3f}, false, kTrack, kWheelBase, 4);
    EXPECT_FLOAT_EQ(front.meshObjectLeft()->local().position.x, -0.49f * kTrack);
    EXPECT_FLOAT_EQ(front.meshObjectRight()->local().position.x, 0.49f * kTrack);
    EXPECT_EQ(front.meshObjectLeft()->layer(), scene::Layers::Indicator);
    EXPECT_FLOAT_EQ(front.lineWidth, 0.2f);
    EXPECT_FLOAT_EQ(back.materialLeft()->getFloat("_StartAngle").value_or(-1), 0);
    EXPECT_NE(front.materialLeft(), front.materialRight());
}

TEST(GuideLines, StraightSteeringDrawsAGentleLeftArc) {
    scene::SceneObject car("Car");
    ReverseTrajectory2 back(car, 35, {0, 0, -1.3f}, false, kTrack, kWheelBase, 4);
    back.Update(0);
    EXPECT_FLOAT_EQ(back.preAngle(), 0.1f);
    const float r = kWheelBase / std::tan(glm::radians(0.1f));
    EXPECT_NEAR(r, 1547, 1);
    EXPECT_NEAR(*back.materialLeft()->getFloat("_Radius"), r - kTrack / 2, 0.5f);
    EXPECT_NEAR(*back.materialRight()->getFloat("_Radius"), r + kTrack / 2, 0.5f);
    EXPECT_NEAR(*back.materialLeft()->getFloat("_Angle"), -4 / (r - kTrack / 2), 1e-6f);
    // A tiny left steering is drawn as the smallest angle to the right, and a tiny right one to the left.
    back.Update(-0.001f);  // a = +0.035 degrees
    EXPECT_FLOAT_EQ(back.preAngle(), -0.1f);
    back.Update(0.001f);  // a = -0.035
    EXPECT_FLOAT_EQ(back.preAngle(), 0.1f);
}

TEST(GuideLines, SmallChangesKeepTheArcAndHiddenLinesRest) {
    scene::SceneObject car("Car");
    ReverseTrajectory2 front(car, 40, {0, 0, 1.3f}, true, kTrack, kWheelBase, 6);
    front.Update(0.5f);
    const float radius = *front.materialRight()->getFloat("_Radius");
    front.Update(0.5f + 0.09f / 40);  // under 0.1 degrees more
    EXPECT_FLOAT_EQ(*front.materialRight()->getFloat("_Radius"), radius);
    front.Update(0.6f);
    EXPECT_NE(*front.materialRight()->getFloat("_Radius"), radius);
    front.visible(false);
    EXPECT_FALSE(front.meshObjectLeft()->getComponent<render::MeshRenderer>()->enabled());
    front.Update(-0.8f);
    EXPECT_FLOAT_EQ(front.preAngle(), -24);
}

TEST(GuideLines, TheBentLinesFollowTheWheelsAndStayOnTheGround) {
    scene::SceneObject car("Car");
    car.setPose({5, 2.0f, 0}, quatFromEuler({-5.7f, 0, 0}));  // half way up a ramp, nose up
    ReverseTrajectory2 front(car, 35, {0, 0, 1.3f}, true, kTrack, kWheelBase, 6);
    ReverseTrajectory2 back(car, 35, {0, 0, -1.3f}, false, kTrack, kWheelBase, 4);
    front.Update(1);  // full right
    back.Update(1);
    for (auto* line : {front.meshObjectLeft(), front.meshObjectRight(), back.meshObjectLeft(), back.meshObjectRight()})
        EXPECT_NEAR(line->position().y, ReverseTrajectory2::kLineHeight, 1e-4f);

    // Right lock: ahead the lines swing right, and behind them the tail's path swings right too.
    const auto& ahead = front.meshObjectRight()->getComponent<render::MeshRenderer>()->mesh->data();
    const auto& behind = back.meshObjectRight()->getComponent<render::MeshRenderer>()->mesh->data();
    Vec3 start = (ahead.positions[0] + ahead.positions[1]) * 0.5f;
    Vec3 end = (ahead.positions[40] + ahead.positions[41]) * 0.5f;
    EXPECT_NEAR(glm::length(start), 0, 1e-4f);
    EXPECT_GT(end.x, 0.5f);
    EXPECT_GT(end.z, 2.0f);
    Vec3 backEnd = (behind.positions[40] + behind.positions[41]) * 0.5f;
    EXPECT_LT(backEnd.z, -2.0f);
    EXPECT_GT(backEnd.x, 0.3f);
    // The arc keeps the line's length and width.
    float length = 0;
    for (int k = 0; k < 20; ++k) {
        Vec3 a = (ahead.positions[2 * k] + ahead.positions[2 * k + 1]) * 0.5f;
        Vec3 b = (ahead.positions[2 * k + 2] + ahead.positions[2 * k + 3]) * 0.5f;
        length += glm::distance(a, b);
    }
    EXPECT_NEAR(length, 6.0f, 0.05f);
    EXPECT_NEAR(glm::distance(ahead.positions[20], ahead.positions[21]), 0.2f, 1e-3f);
}

TEST(GuideLines, TheEarlierReversingArcsTurnAtTheirOwnLock) {
    scene::SceneObject car("Car");
    ReverseTrajectory lines(car, 40, {0, 0, -1.3f});
    lines.Update(1);
    EXPECT_FLOAT_EQ(lines.angle(), -35);
    ASSERT_NE(lines.meshLeft(), nullptr);
    const auto& arc = lines.meshLeft()->data();
    ASSERT_EQ(arc.positions.size(), 42u);
    EXPECT_NEAR(arc.positions[0].x + arc.positions[1].x, 0, 1e-4f);  // starts at the line's origin
    EXPECT_LT(arc.positions[40].z, -1.5f);                           // and runs behind the car
    const Vec3 tip = arc.positions[40];
    lines.Update(1 - 0.05f / 35);  // under 0.1 degrees: not rebuilt
    EXPECT_EQ(lines.meshLeft()->data().positions[40], tip);
    lines.Update(0.5f);
    EXPECT_NE(lines.meshLeft()->data().positions[40], tip);
}

}  // namespace
}  // namespace vesk
