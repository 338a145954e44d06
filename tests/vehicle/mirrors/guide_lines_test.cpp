// The steering guide lines: the strip they are made of, the arcs their materials describe, and the ground they lie on.

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/physics/scene/physics_scene.h"
#include "engine/physics/scene/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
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

/// The world height of every vertex of a line as drawn.
std::vector<Vec3> drawn(const scene::SceneObject& line) {
    std::vector<Vec3> out;
    for (Vec3 p : line.getComponent<render::MeshRenderer>()->mesh->data().positions)
        out.push_back(line.transformPoint(p));
    return out;
}

TEST(GuideLines, TheBentLinesFollowTheWheelsAndLieInTheCarsPlaneOffTheGround) {
    scene::SceneObject car("Car");                             // in no world, so with no ground to find
    car.setPose({5, 2.0f, 0}, quatFromEuler({-5.7f, 30, 0}));  // half way up a ramp, nose up
    ReverseTrajectory2 front(car, 35, {0, 0, 1.3f}, true, kTrack, kWheelBase, 6);
    ReverseTrajectory2 back(car, 35, {0, 0, -1.3f}, false, kTrack, kWheelBase, 4);
    front.Update(1);  // full right
    back.Update(1);
    const Vec3 up = car.up();
    for (auto* line : {front.meshObjectLeft(), front.meshObjectRight(), back.meshObjectLeft(), back.meshObjectRight()})
        for (Vec3 p : drawn(*line)) {
            // Each row takes the height under its middle, and rows between two samples the chord's: an edge on a
            // tight arc is off the plane by a centimetre or two, where a level line is a metre off at its end.
            const float plane = 2.0f - (up.x * (p.x - 5) + up.z * p.z) / up.y;
            EXPECT_NEAR(p.y - plane, ReverseTrajectory2::kLineLift, 0.02f) << line->name() << " at " << p.z;
        }
    car.setRotation(quatFromEuler({0, 30, 0}));  // level again: the arc's own shape

    // Right lock: ahead the lines swing right, and behind them the tail's path swings right too.
    const auto& ahead = front.meshObjectRight()->getComponent<render::MeshRenderer>()->mesh->data();
    const auto& behind = back.meshObjectRight()->getComponent<render::MeshRenderer>()->mesh->data();
    front.Update(1);
    back.Update(1);
    Vec3 start = (ahead.positions[0] + ahead.positions[1]) * 0.5f;
    Vec3 end = (ahead.positions[40] + ahead.positions[41]) * 0.5f;
    EXPECT_NEAR(glm::length(start - Vec3(0, ReverseTrajectory2::kLineLift, 0)), 0, 1e-4f);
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

struct RampFixture : ::testing::Test {
    static constexpr float kFoot = 3.0f;  // m ahead of the car where the ramp starts
    static constexpr float kGrade = 0.1f;

    RampFixture() {
        Clock::main().reset();
        auto& flat = world.activeScene().addRoot("Flat");
        flat.setPosition({0, -0.5f, 0});
        flat.addComponent<physics::BoxCollider>(Vec3(30, 0.5f, 30));
        auto& ramp = world.activeScene().addRoot("Ramp");
        const float pitch = std::atan(kGrade);
        ramp.setPose(
            {0, 10 * std::sin(pitch) - 0.5f * std::cos(pitch), kFoot + 10 * std::cos(pitch) + 0.5f * std::sin(pitch)},
            quatFromEuler({-glm::degrees(pitch), 0, 0}));
        ramp.addComponent<physics::BoxCollider>(Vec3(10, 0.5f, 10));
        // The car's own body stands over the start of the lines, and is no ground.
        car.setPosition({0, 0, 0});
        physics::BodySettings body;
        body.kinematic = true;
        car.addComponent<physics::Rigidbody>(body);
        auto& shell = car.addChild("Shell");
        shell.setLocalPosition({0, 0.8f, 0});
        shell.addComponent<physics::BoxCollider>(Vec3(0.9f, 0.7f, 2.2f));
        frame();
    }
    static float ground(Vec3 p) { return std::max(0.0f, (p.z - kFoot) * kGrade); }
    void frame() {
        int steps = Clock::main().beginFrame(1.0 / 60);
        for (int i = 0; i < steps; ++i) world.fixedStep();
        world.update();
        world.endFrame();
    }
    scene::World world;
    scene::SceneObject& car = world.activeScene().addRoot("Car");
};

TEST_F(RampFixture, LinesLieOnTheGroundTheyCrossUpARampAndBehindTheCar) {
    ReverseTrajectory2 front(car, 35, {0, 0, 1.3f}, true, kTrack, kWheelBase, 6);
    ReverseTrajectory2 back(car, 35, {0, 0, -1.3f}, false, kTrack, kWheelBase, 4);
    for (float steering : {0.0f, -0.6f}) {
        front.Update(steering);
        back.Update(steering);
        for (auto* line :
             {front.meshObjectLeft(), front.meshObjectRight(), back.meshObjectLeft(), back.meshObjectRight()}) {
            float highest = 0;
            for (Vec3 p : drawn(*line)) {
                // Between samples the line takes the chord, so it may sit a little higher or lower than its lift.
                EXPECT_GT(p.y - ground(p), 0.02f) << line->name() << " under the ground at z " << p.z;
                EXPECT_LT(p.y - ground(p), 0.1f) << line->name() << " floats at z " << p.z;
                highest = std::max(highest, p.y);
            }
            if (line == front.meshObjectLeft()) EXPECT_GT(highest, 0.25f) << "the front line climbs the ramp";
        }
    }
    // Standing still, the lines are not laid again; moving on, they are.
    const auto& mesh = *front.meshObjectLeft()->getComponent<render::MeshRenderer>()->mesh;
    const auto version = mesh.version();
    front.Update(-0.6f);
    EXPECT_EQ(mesh.version(), version);
    car.setPosition({0, 0, 0.5f});
    front.Update(-0.6f);
    EXPECT_NE(mesh.version(), version);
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
