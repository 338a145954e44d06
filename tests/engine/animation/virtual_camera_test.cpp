/*
 * Checks how cameras place themselves and how a CameraBrain chooses and blends between them. Each
 * VirtualCamera works out its state from a fixed pose, a followed target or a path; the brain
 * picks the enabled camera with the highest priority and moves its output there over the default
 * blend. Nothing changes by itself: tests alter a priority, target or path position and then call
 * update with a fixed step. An override lets a timeline set the blend directly, apart from
 * priorities.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/virtual_camera.h"

namespace vesk::animation {
namespace {

constexpr float kFrame = 0.1f;  // s

void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Heading in degrees, taken from where the rotation points forward: 0 along +z, 90 along +x. Roll
// has no effect on it.
float yawOf(const Quat& q) {
    Vec3 f = q * kForward;
    return std::atan2(f.x, f.z) * kRadToDeg;
}

TEST(CameraBrain, HigherPriorityTakesOverThroughABlend) {
    VirtualCamera a, b;
    a.pose.position = {0, 0, 0};
    a.fieldOfView = 40;
    b.pose = {.position = {10, 0, 0}, .rotation = quatFromEuler({0, 90, 0})};
    b.fieldOfView = 80;
    a.priority = 10;
    b.priority = 5;
    a.setEnabled(true);
    b.setEnabled(true);
    CameraBrain brain;
    brain.defaultBlend = {.time = 2, .ease = Ease::Linear};
    brain.add(a);
    brain.add(b);
    brain.update(kFrame);
    EXPECT_EQ(brain.live(), &a);
    EXPECT_FALSE(brain.blending());  // the first camera is cut to

    b.priority = 20;
    // The new camera is live at once, but the blend starts at nothing, so this frame's output is
    // still the old position.
    brain.update(kFrame);
    EXPECT_EQ(brain.live(), &b);
    expectNear(brain.output().position, {0, 0, 0});
    // Ten frames are 1 s of the 2 s blend. With a linear ease everything is halfway: x = 5, yaw =
    // 45 and field of view = (40 + 80) / 2 = 60.
    for (int i = 0; i < 10; ++i) brain.update(kFrame);
    expectNear(brain.output().position, {5, 0, 0});
    EXPECT_NEAR(yawOf(brain.output().rotation), 45, 0.01f);
    EXPECT_NEAR(brain.output().fieldOfView, 60, 1e-3f);
    EXPECT_TRUE(brain.blending());
    for (int i = 0; i < 10; ++i) brain.update(kFrame);
    EXPECT_FALSE(brain.blending());
    expectNear(brain.output().position, {10, 0, 0});
}

TEST(CameraBrain, TiesGoToTheLastEnabledAndZeroBlendCuts) {
    VirtualCamera a, b;
    a.pose.position = {1, 0, 0};
    b.pose.position = {2, 0, 0};
    CameraBrain brain;
    brain.defaultBlend.time = 0;
    brain.add(a);
    brain.add(b);
    // Both cameras keep the same priority, so the order of enabling decides. It is not the order
    // of adding: a wins below although b was added after it.
    a.setEnabled(true);
    b.setEnabled(true);
    brain.update(kFrame);
    EXPECT_EQ(brain.live(), &b);
    a.setEnabled(false);
    a.setEnabled(true);  // enabled again: now the latest
    brain.update(kFrame);
    EXPECT_EQ(brain.live(), &a);
    EXPECT_FALSE(brain.blending());
    expectNear(brain.output().position, {1, 0, 0});

    {
        // Lives only in this block and is never taken out of the brain by hand, so its destruction
        // has to end its place there.
        VirtualCamera top;
        top.priority = 99;
        top.setEnabled(true);
        brain.add(top);
        brain.update(kFrame);
        EXPECT_EQ(brain.live(), &top);
    }
    brain.update(kFrame);  // a destroyed camera drops out
    EXPECT_EQ(brain.live(), &a);
}

TEST(CameraBrain, ATimelineOverrideShowsItsOwnBlend) {
    VirtualCamera ground, shotA, shotB;
    ground.pose.position = {0, 1, 0};
    shotA.pose.position = {10, 0, 0};
    shotB.pose.position = {20, 0, 0};
    ground.setEnabled(true);
    CameraBrain brain;
    brain.add(ground);
    brain.update(kFrame);
    // The shots are neither enabled nor added to the brain; an override shows them anyway. A
    // weight of 0.25 gives 10 + 0.25 * (20 - 10) = 12.5.
    brain.setOverride(shotA, shotB, 0.25f);
    brain.update(kFrame);
    expectNear(brain.output().position, {12.5f, 0, 0});
    // With no first camera and a weight of 1, the second is shown alone.
    brain.setOverride(nullptr, shotB, 1);
    brain.update(kFrame);
    expectNear(brain.output().position, {20, 0, 0});
    // The output is back on the ground camera straight away, with no update in between.
    brain.clearOverride();
    expectNear(brain.output().position, {0, 1, 0});
    EXPECT_EQ(brain.live(), &ground);
}

TEST(VirtualCamera, FollowOffsetTurnsWithTheTargetsHeadingOnly) {
    Transform car{.position = {5, 0, 5}};
    VirtualCamera cam;
    // The target is asked for through a callback, so changes to car below are seen at the next
    // update.
    cam.follow([&] { return std::optional(car); }, {.offset = {0, 2, -6}});
    struct Case {
        Vec3 euler;  // degrees
        Vec3 expected;
    };
    // The offset puts the camera 6 behind and 2 above. Turned by 90 degrees, behind becomes -x, so
    // x = 5 - 6 = -1. The third row adds pitch and roll and expects the same place, so the camera
    // does not tip with the car.
    for (auto [euler, expected] : {Case{{0, 0, 0}, {5, 2, -1}}, Case{{0, 90, 0}, {-1, 2, 5}},
                                   Case{{20, 90, 10}, {-1, 2, 5}}, Case{{0, 180, 0}, {5, 2, 11}}}) {
        car.rotation = quatFromEuler(euler);
        // Drops what the camera remembers of the previous row, so each row stands by itself.
        cam.snap();
        cam.update(kFrame);
        expectNear(cam.state().position, expected);
        // Compared as an angle difference, because a heading of 180 may also come out as -180.
        EXPECT_NEAR(std::abs(deltaAngle(yawOf(cam.state().rotation), euler.y)), 0, 0.01f);
    }
    cam.lookAt([&] { return std::optional(Transform{.position = {5, 2, 0}}); });
    cam.update(kFrame);
    // From the last row's place at z = 11 the look target lies at z = 0, so the view is along -z.
    expectNear(cam.state().rotation * kForward, {0, 0, -1});
}

TEST(VirtualCamera, DampingClosesTheGapOverTime) {
    Transform car;
    VirtualCamera cam;
    cam.follow([&] { return std::optional(car); }, {.offset = {0, 0, -5}, .damping = {0, 0, 0.5f}});
    cam.update(kFrame);
    car.position = {3, 0, 10};
    // One damped frame: z must have left -5 but not yet reached its goal of 10 - 5 = 5, while
    // undamped x arrives at once.
    cam.update(kFrame);
    Vec3 first = cam.state().position;
    EXPECT_NEAR(first.x, 3, 1e-4f);  // no damping sideways
    EXPECT_GT(first.z, -5);
    EXPECT_LT(first.z, 5);
    for (int i = 0; i < 60; ++i) cam.update(kFrame);
    expectNear(cam.state().position, {3, 0, 5});

    Transform lost = car;
    bool present = true;
    // An empty optional means that the target is gone; the camera then keeps its last place
    // instead of falling back to its pose.
    cam.follow([&] { return present ? std::optional(lost) : std::nullopt; });
    cam.update(kFrame);
    Vec3 held = cam.state().position;
    present = false;
    cam.update(kFrame);
    expectNear(cam.state().position, held);
}

TEST(VirtualCamera, DollyRidesItsPathByFraction) {
    const float r = 10, k = 0.55228475f * r;
    auto ring = std::make_shared<Spline>(
        std::vector<BezierKnot>{{.position = {0, 0, r}, .tangentIn = {-k, 0, 0}, .tangentOut = {k, 0, 0}},
                                {.position = {r, 0, 0}, .tangentIn = {0, 0, k}, .tangentOut = {0, 0, -k}},
                                {.position = {0, 0, -r}, .tangentIn = {k, 0, 0}, .tangentOut = {-k, 0, 0}},
                                {.position = {-r, 0, 0}, .tangentIn = {0, 0, -k}, .tangentOut = {0, 0, k}}},
        true);
    VirtualCamera cam;
    // The path is given around the origin and carried 100 along x by the transform, so the
    // expected points lie around (100, 0, 0).
    cam.setDolly(ring, Transform{.position = {100, 0, 0}});
    struct Case {
        float position;
        Vec3 expected;
    };
    // Four equal arcs put the knots at quarters. On a closed path the fraction wraps: 1.25 is 0.25
    // again, and -0.25 is 0.75, the knot at x = 100 - 10 = 90.
    for (auto [p, expected] : {Case{0, {100, 0, 10}}, Case{0.25f, {110, 0, 0}}, Case{0.5f, {100, 0, -10}},
                               Case{1.25f, {110, 0, 0}}, Case{-0.25f, {90, 0, 0}}}) {
        cam.pathPosition = p;
        cam.update(kFrame);
        expectNear(cam.state().position, expected, 2e-3f);
    }
    cam.lookAt([] { return std::optional(Transform{.position = {100, 0, 0}}); });
    cam.pathPosition = 0.25f;
    cam.update(kFrame);
    expectNear(cam.state().rotation * kForward, {-1, 0, 0});

    auto line = std::make_shared<Spline>(Spline::fromPoints(std::vector<Vec3>{{0, 0, 0}, {0, 0, 8}}, false));
    VirtualCamera rail;
    rail.setDolly(line);
    // On an open path the same overrun is held at the end, z = 8, instead of going round.
    rail.pathPosition = 1.5f;
    rail.update(kFrame);
    expectNear(rail.state().position, {0, 0, 8});
    expectNear(rail.state().rotation * kForward, kForward);
}

}  // namespace
}  // namespace vesk::animation
