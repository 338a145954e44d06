// The puppet car: dead reckoning about its rear axle, a fresh turning centre after a straight, settling on a ramp,
// and its brake-light subscription ending with it.

#include "vehicle/car/puppet_car.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/clock.h"
#include "engine/physics/scene/rigidbody.h"
#include "engine/scene/world.h"
#include "vehicle/input/car_utils.h"
#include "vehicle/input/vehicle_state_shadow.h"

namespace vesk {
namespace {

constexpr float kWheelbase = 2.623602f;
constexpr float kTrack = 1.5f;
constexpr float kRadius = 0.34f;

struct PuppetWorld {
    PuppetWorld() {
        Clock::main().reset();
        auto& pivot = world.activeScene().addRoot("Pivot");
        car = &pivot.addChild("Puppet");
        const char* groups[] = {"Wheel_FrontLeft_Group", "Wheel_FrontRight_Group", "Wheel_BackLeft_Group",
                                "Wheel_BackRight_Group"};
        const char* wheels[] = {"Wheel_FrontLeft", "Wheel_FrontRight", "Wheel_BackLeft", "Wheel_BackRight"};
        for (int i = 0; i < 4; ++i) {
            auto& g = car->addChild(groups[i]);
            g.setLocalPosition({i % 2 ? kTrack / 2 : -kTrack / 2, kRadius, i < 2 ? kWheelbase / 2 : -kWheelbase / 2});
            g.addChild(wheels[i]);
        }
        car->addChild("PivotFront").setLocalPosition({0, 0.5f, 2.2f});
        car->addChild("PivotBack").setLocalPosition({0, 0.5f, -2.2f});
        car->addChild("BreakLight");
        car->addChild("CamraPosistion");
        car->addChild("Indicators").addChild("FrontMiddle");
        puppet = &car->addComponent<PuppetCar>();
        frame();
    }
    void frame() {
        int steps = Clock::main().beginFrame(1.0 / 60);
        Scheduler::main().setNow(Clock::main().time());
        for (int i = 0; i < steps; ++i) world.fixedStep();
        world.update();
        world.endFrame();
    }
    /// One clip: distance rises linearly from 0 to `metres` over `frames`, steering fixed.
    void move(CarMoveType type, float metres, float steering, int frames) {
        for (int i = 0; i <= frames; ++i) puppet->UpdateMove(type, metres * i / frames, steering);
    }
    scene::World world;
    scene::SceneObject* car = nullptr;
    PuppetCar* puppet = nullptr;
};

TEST(PuppetCarTest, TurnsAboutItsRearAxleAndPlacesANewCentreAfterAStraight) {
    PuppetWorld w;
    EXPECT_NEAR(w.puppet->wheelBase(), kWheelbase, 1e-4f);
    const float r = CarUtils::GetTurningRadius(kWheelbase, 35);
    const float quarter = r * kPi / 2;
    // Quarter right, 2 m straight, quarter right again (same steering), back 1 m.
    w.move(CarMoveType::Forward, quarter, 1, 60);
    w.move(CarMoveType::Forward, 2, 0, 30);  // a new clip starting at 0 loses nothing
    w.move(CarMoveType::Forward, quarter, 1, 60);
    w.move(CarMoveType::Backward, 1, 0, 20);
    // Rear axle starts at (0, -b/2) heading +z. After a right quarter it heads +x with the axle at (r, -b/2 + r);
    // 2 m on; a second right quarter about a centre r to its right heads -z with the axle at (2 + 2r, -b/2); back 1.
    Vec2 rear{2 + 2 * r, -kWheelbase / 2 + 1};
    Vec2 origin = rear + Vec2(0, -kWheelbase / 2);
    Vec3 p = w.car->position();
    EXPECT_NEAR(p.x, origin.x, 0.02f);
    EXPECT_NEAR(p.z, origin.y, 0.02f);
    EXPECT_NEAR(deltaAngle(eulerFromQuat(w.car->rotation()).y, 180), 0, 0.3f);
}

TEST(PuppetCarTest, SettlesOnTheGroundAfterAStraightWhenAsked) {
    PuppetWorld w;
    // A 10 % slope through the origin, rising along +z.
    float angle = std::atan(0.1f);
    physics::TriangleMesh slope;
    slope.vertices = {{-10, -2, -20}, {10, -2, -20}, {-10, 4, 40}, {10, 4, 40}};
    slope.indices = {0, 2, 1, 1, 2, 3};
    w.world.activeScene().addRoot("Ramp").addComponent<physics::MeshCollider>(slope);
    w.frame();
    w.puppet->applyPhysics = true;
    w.move(CarMoveType::Forward, 8, 0, 10);
    float pitch = deltaAngle(0, eulerFromQuat(w.car->local().rotation).x);
    EXPECT_NEAR(pitch, -angle * kRadToDeg, 0.2f) << "nose up along the slope";
    EXPECT_NEAR(w.car->position().y, w.car->position().z * 0.1f, 0.02f) << "on the slope";
}

TEST(PuppetCarTest, FollowsTheBrakePedalUntilDestroyed) {
    PuppetWorld w;
    auto& bus = VehicleStateShadow::Instance();
    auto* light = w.car->child("BreakLight");
    EXPECT_FALSE(light->activeSelf());
    bus.SetBreakPressed(true);
    EXPECT_TRUE(light->activeSelf());
    bus.SetBreakPressed(false);
    w.car->destroy();
    w.frame();
    EXPECT_NO_FATAL_FAILURE(bus.SetBreakPressed(true)) << "a destroyed car is not called";
}

TEST(PuppetCarTest, WithoutALauncherOnlyTheBusHearsTheHandbrake) {
    PuppetWorld w;
    auto& bus = VehicleStateShadow::Instance();
    bus.handBreak(false);
    w.puppet->SetHandBreakUI(1);
    EXPECT_TRUE(bus.handBreak());
    w.puppet->SetHorn(0);
    w.puppet->SetThrottleUI(0);
}

}  // namespace
}  // namespace vesk
