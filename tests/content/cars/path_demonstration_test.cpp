// The lesson car driven along an authored path: placing, steering into the bend, cues applied one a frame with their
// narration, and one heading routine at a time.

#include <gtest/gtest.h>

#include <cmath>

#include "test_ground.h"
#include "vehicle/car/vesk_vehicle.h"
#include "vehicle/input/car_utils.h"
#include "vehicle/input/vehicle_state_shadow.h"

namespace vesk::testing {
namespace {

/// A bend to the right of `radius` through `degrees`, starting at `start` heading along +z.
struct ArcPath : SplinePath {
    // Degrees become radians once here, so every other method works with the plain angle `span_`.
    ArcPath(Vec3 start, float radius, float degrees) : start_(start), radius_(radius), span_(degrees * kDegToRad) {}
    // Arc length is radius times angle: 10 m through 90 degrees gives about 15.7 m.
    float length() const override { return radius_ * span_; }
    Vec3 position(float t) const override {
        // `t` is the share of the bend already covered; the clamp keeps a value before 0 or past 1
        // at the nearer end of the arc.
        float a = std::clamp(t, 0.0f, 1.0f) * span_;
        // The centre lies `radius_` to the +x side of the start. At angle 0 the offset is zero; at
        // 90 degrees with radius 10 it is (10, 0, 10).
        return start_ + Vec3(radius_ * (1 - std::cos(a)), 0.0f, radius_ * std::sin(a));
    }
    Vec3 tangent(float t) const override {
        float a = std::clamp(t, 0.0f, 1.0f) * span_;
        // The derivative of `position` by the angle with the radius divided out, so it has unit
        // length without normalising.
        return {std::sin(a), 0.0f, std::cos(a)};
    }
    float curvature(float) const override { return 1 / radius_; }
    Vec3 start_;
    float radius_, span_;
};

// Lights, gears and texts go into one shared list, so a test can compare their order across kinds
// as well as their values. The other calls are dropped and can't disturb that comparison.
struct Screen : LessonDisplay {
    std::vector<std::string> calls;
    void ShowGuideOn(ElementType, int) override {}
    void SetSteeringWheelRotation(float) override {}
    void SetUILightState(int s) override { calls.push_back(fmt::format("light {}", s)); }
    void SetPressed(ElementType, bool) override {}
    void SetHandBreak(bool) override {}
    void SetGear(int gear, bool) override { calls.push_back(fmt::format("gear {}", gear)); }
    void SetHorn() override {}
    void SetClutch(float) override {}
    void SetBreak(float) override {}
    void SetSpeedValue(float) override {}
    void SetRPGValue(float) override {}
    void SetEducationText(const std::string& text) override { calls.push_back("text " + text); }
    void SetEducationTextAlpha(float) override {}
};

struct Launcher : scene::Component, LessonDisplaySource {
    explicit Launcher(Screen& s) : screen(s) {}
    LessonDisplay* lessonMainWindow() override { return &screen; }
    // A reference, so what the vehicle shows lands in the very list the test reads.
    Screen& screen;
};

struct PathWorld : DriveWorld {
    // The base constructor builds the car and runs one frame before this body starts. `screen` is
    // constructed by then too, so the launcher can bind to it.
    PathWorld() : DriveWorld(content::CarDimensions::saloon()) {
        world.activeScene().addRoot("Launcher").addComponent<Launcher>(screen);
        vehicle = car->getComponent<VeskVehicle>();
        vehicle->SetMode(VehicleMode::Edu);
        // The hook is global and completes its operation before returning it, so the narration
        // list needs no wait. Its single entry makes 0 the only valid narration index.
        K3AudioTextPlayHelper::loadList = [](const AssetRef&) {
            Operation<std::shared_ptr<const K3EduData>> op;
            op.complete(std::make_shared<const K3EduData>(std::vector<K3EduData::DataItem>{{"起步", {}}}));
            return op;
        };
    }
    // Clears the global hook so that a later test doesn't inherit this list.
    ~PathWorld() { K3AudioTextPlayHelper::loadList = nullptr; }
    EduPathData path(float radius) {
        EduPathData data;
        // The flat ground reaches back to z = -180, so a bend starting at -120 with the 10 m or 20
        // m radius used here stays on it throughout.
        data.splineContainer = std::make_shared<ArcPath>(Vec3(0.0f, 0.0f, -120.0f), radius, 90.0f);
        data.speed.points = {{0.0f, 1.0f}, {1.0f, 1.0f}};
        return data;
    }
    Screen screen;
    VeskVehicle* vehicle = nullptr;
};

std::int32_t cue(int turnLight, int gear, int narration) {
    // Starting from the default leaves every field not set below at its default value in the
    // packed integer. A narration of -1 means no text.
    K3SplineUIData c = K3SplineUIData::Default();
    c.TurnLight(turnLight);
    c.Gear(gear);
    c.TextAudio(narration);
    return c.data;
}

TEST(PathDemonstrationTest, TheCarFollowsTheBendSteeringIntoIt) {
    PathWorld world;
    constexpr float kRadius = 10;
    auto data = world.path(kRadius);
    world.vehicle->InitSplineMove(data);
    // Only a frame runs here, no `UpdateMove`, so the check below sees the placement made by
    // `InitSplineMove` alone.
    world.frame(1.0 / 60);
    EXPECT_LT(glm::distance(world.position(), Vec3(0.0f, 0.0f, -120.0f)), 0.05f);
    float front = 0;
    float steering = 0;
    // Six seconds at about 2 m/s cover some 12 m of the 15.7 m bend, so the car is still turning
    // when the values are read. Each callback runs before its frame, and the last one's values are
    // kept.
    world.run(6.0, 60, [&](double) {
        front = world.vehicle->UpdateMove();
        steering = world.controller->steerAngle();
    });
    float expected = CarUtils::GetAngleFromRadius(VeskVehicle::WheelBase, kRadius) / 35.0f;
    EXPECT_NEAR(steering, expected, 0.01f) << "a right bend steers right, by its curvature";
    EXPECT_GT(front, 0.0f);
    const auto& arc = static_cast<const ArcPath&>(*data.splineContainer);
    // `front` is a share of the path measured ahead of the car's own position. Dividing the
    // 1.311801 m offset by the arc's 15.7 m gives a share of about 0.084, which is taken off to
    // find where the position should lie.
    float t = front - 1.311801f / arc.length();
    Vec3 on = arc.position(t);
    EXPECT_NEAR(world.position().x, on.x, 0.05f);
    EXPECT_NEAR(world.position().z, on.z, 0.05f);
    float heading = eulerFromQuat(world.controller->rotation()).y;
    // x comes before z because heading 0 points along +z and grows towards +x; for this arc the
    // result is simply the angle covered.
    float tangentHeading = std::atan2(arc.tangent(t).x, arc.tangent(t).z) * kRadToDeg;
    // Smoothed over 0.8 s, the heading trails a tangent that turns at 2 m/s / 10 m, about 9 degrees.
    float lag = deltaAngle(heading, tangentHeading);
    // 2 / 10 is 0.2 rad/s, or 11.5 degrees a second; times 0.8 s that is about 9.2 degrees. The
    // lower bound fails a car that snaps to the tangent, the upper one a car that falls too far
    // behind.
    EXPECT_GT(lag, 5.0f);
    EXPECT_LT(lag, 12.0f);
}

TEST(PathDemonstrationTest, AnAuthoredSplineBendingLeftSteersLeft) {
    PathWorld world;
    std::vector<Vec3> points;
    // Thirteen points 7.5 degrees apart, from (0, 0, -120) to (-15, 0, -105).
    for (int i = 0; i <= 12; ++i) {
        float a = static_cast<float>(i) / 12 * kPi / 2;  // a quarter circle of 15 m to the left
        points.push_back(Vec3(-15 * (1 - std::cos(a)), 0.0f, -120.0f + 15 * std::sin(a)));
    }
    EduPathData data;
    data.splineContainer = std::make_shared<SplineContainerPath>(animation::Spline::fromPoints(points, false));
    data.speed.points = {{0.0f, 1.0f}};
    world.vehicle->InitSplineMove(data);
    world.run(5.0, 60, [&](double) { world.vehicle->UpdateMove(); });
    float expected = CarUtils::GetAngleFromRadius(VeskVehicle::WheelBase, 15) / 35.0f;
    // The same formula as for the right bend, negated. The tolerance is double that of the arc
    // test, whose path states its curvature exactly.
    EXPECT_NEAR(world.controller->steerAngle(), -expected, 0.02f);
}

TEST(PathDemonstrationTest, CuesCloserThanAFrameApplyOneAFrameInOrderWithTheirNarration) {
    PathWorld world;
    auto data = world.path(20);
    // Three cues before the car front: turn light right, then left, then off; narration 0, none, 0.
    data.ui.points = {{0.001f, cue(1, 5, 0)}, {0.002f, cue(-1, 5, -1)}, {0.003f, cue(0, 1, 0)}};
    world.vehicle->InitSplineMove(data);
    // One `UpdateMove` for each cue: with all three already due, a vehicle that applied them
    // together or kept only the last would give a different list.
    for (int i = 0; i < 3; ++i) {
        world.vehicle->UpdateMove();
        world.frame(1.0 / 60);
    }
    // Narration 0 is shown again by the third cue although the first already showed it, while -1
    // adds no text.
    EXPECT_EQ(world.screen.calls,
              (std::vector<std::string>{"light 1", "text 起步", "light -1", "light 0", "gear 1", "text 起步"}));
}

TEST(PathDemonstrationTest, TheGearCueIsTheGearNumberTheLeverShows) {
    PathWorld world;
    auto data = world.path(20);
    // First, neutral, third, drive: each reaches the screen as it stands.
    data.ui.points = {
        {0.001f, cue(0, 1, -1)}, {0.002f, cue(0, 0, -1)}, {0.003f, cue(0, 3, -1)}, {0.004f, cue(0, 8, -1)}};
    world.vehicle->InitSplineMove(data);
    for (int i = 0; i < 4; ++i) {
        world.vehicle->UpdateMove();
        world.frame(1.0 / 60);
    }
    // All four cues carry light 0 but it appears once: an unchanged light isn't sent again.
    EXPECT_EQ(world.screen.calls, (std::vector<std::string>{"light 0", "gear 1", "gear 0", "gear 3", "gear 8"}));
}

TEST(PathDemonstrationTest, ARestartLeavesOneHeadingRoutineAndReleaseEndsIt) {
    PathWorld world;
    auto data = world.path(20);
    world.vehicle->InitSplineMove(data);
    world.run(0.2);
    // Started again without a release in between, while the first run's heading routine is still
    // active.
    world.vehicle->InitSplineMove(data);
    world.run(0.2);
    world.vehicle->releaseSplineMove();
    // The path starts at heading 0, so 90 degrees is far from anything a leftover routine would
    // aim for.
    Quat turned = angleAxis(90.0f, kUp);
    world.controller->rotation(turned);
    // No `UpdateMove` is called, so only a routine that runs by itself with the frames could turn
    // the car. One release has to be enough even after two starts.
    world.run(0.5);
    EXPECT_LT(angleBetween(world.controller->rotation(), turned), 1.0f) << "nothing turns the car back";
}

}  // namespace
}  // namespace vesk::testing
