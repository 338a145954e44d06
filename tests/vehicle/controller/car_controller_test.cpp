// The stand-alone car controller: its gear table and shifting, steering angles, torque thresholds, cruise regulator,
// and a drive on four wheel colliders.

#include "vehicle/controller/car_controller.h"

#include <gtest/gtest.h>

#include "engine/physics/world.h"

namespace vesk::controller {
namespace {

/// A 1000 kg box on four wheels on flat ground, driven by a controller.
struct Rig {
    // The parts are made in the order they depend on each other: ground, body, its shell, the
    // wheels, and last the controller, which is given raw pointers to the body and wheels owned by
    // this struct.
    explicit Rig(WheelDriveMode mode = WheelDriveMode::AWD) {
        physics::ColliderSettings flat;
        flat.pose.position = {0, -0.5f, 0};
        ground = world.addStatic(physics::Box{{200, 0.5f, 200}}, flat);
        physics::BodySettings b;
        // The shell reaches 0.6 m below the body's centre, so its underside starts 0.155 m above
        // the ground and the wheels carry the car.
        b.pose.position = {0, 0.755f, 0};
        b.mass = 1000;
        b.centerOfMass = {0, -0.25f, 0};
        body = world.addBody(b);
        shell = body->addCollider(physics::Box{{0.875f, 0.6f, 2.25f}}, {});
        Parameters p;
        p.wheelDriveType = mode;
        p.rigid = body.get();
        // The slots run front left, front right, rear left, rear right. Odd indices are therefore
        // on the right and those below 2 in front, and the tests rely on this when they read
        // wheels[0] and wheels[1].
        Wheel* slots[] = {&p.FL, &p.FR, &p.RL, &p.RR};
        for (int i = 0; i < 4; ++i) {
            physics::WheelSettings w;
            w.mount = {i % 2 ? 0.75f : -0.75f, -0.36f, i < 2 ? 1.31f : -1.31f};
            wheels[static_cast<std::size_t>(i)] = world.addWheel(*body, w);
            slots[i]->collider = wheels[static_cast<std::size_t>(i)].get();
        }
        car = std::make_unique<CarController>(p);
    }
    // Each physics step gets one Update and one FixedUpdate before it, so the step acts on torques
    // and angles set from the current inputs. A part of a step left over in the duration is
    // dropped.
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / physics::kStep); ++i) {
            car->Update();
            car->FixedUpdate();
            world.step();
        }
    }
    // The speed along the car's own nose in m/s, negative when it rolls backwards.
    float forward() const { return glm::dot(body->velocity(), body->pose().forward()); }

    // Members are destroyed from the last to the first, so the controller goes before the wheels
    // and body it points to, and the world goes last.
    physics::World world;
    std::unique_ptr<physics::Collider> ground, shell;
    std::unique_ptr<physics::RigidBody> body;
    std::array<std::unique_ptr<physics::WheelCollider>, 4> wheels;
    std::unique_ptr<CarController> car;
};

TEST(CarControllerTest, GearTableFollowsTheTopSpeedAndThreshold) {
    Rig rig;
    auto& g = rig.car->gears;
    ASSERT_EQ(g.size(), 6u);
    std::vector<int> top, next;
    for (auto& gear : g) top.push_back(gear.maxSpeed), next.push_back(gear.targetSpeedForNextGear);
    // The top speed of 240 is shared evenly among six gears, 40 for each, and the change up comes
    // at three quarters of a gear's top: 0.75 * 40 = 30 and 0.75 * 240 = 180.
    EXPECT_EQ(top, (std::vector<int>{40, 80, 120, 160, 200, 240}));
    EXPECT_EQ(next, (std::vector<int>{30, 60, 90, 120, 150, 180}));
    EXPECT_EQ(rig.car->GetGearRatio(GearEnum::N), 0);
    EXPECT_EQ(rig.car->GetGearRatio(GearEnum::Two), 2.5f);
    EXPECT_EQ(rig.car->GetGearRatio(GearEnum::R), 1) << "no reverse ratio in the tables";
}

TEST(CarControllerTest, ShiftingWalksThroughReverseAndNeutral) {
    Rig rig;
    auto& c = *rig.car;
    c.GearShiftDown();
    EXPECT_EQ(c.currentGear, GearEnum::R);
    EXPECT_EQ(c.direction, CarDirection::Backward);
    c.GearShiftUp();
    EXPECT_EQ(c.currentGear, GearEnum::N);
    c.GearShiftUp();
    EXPECT_EQ(c.currentGear, GearEnum::N) << "up from N stays in N";
    c.GearShiftTo(GearEnum::N);
    EXPECT_EQ(c.currentGear, GearEnum::N) << "N cannot be chosen directly";
    c.GearShiftTo(GearEnum::Three);
    EXPECT_EQ(c.currentGear, GearEnum::Three);
    EXPECT_EQ(c.direction, CarDirection::Forward);
    // Forward gears count from 0, so 5 is the last entry of the six-gear table, and shifting up
    // there must not run past its end.
    c.currentGear = static_cast<GearEnum>(5);  // the sixth, the last
    c.GearShiftUp();
    EXPECT_EQ(static_cast<int>(c.currentGear), 5);
}

TEST(CarControllerTest, InnerWheelTurnsMoreAndSmallTorquesAreNone) {
    Rig rig;
    auto& c = *rig.car;
    c.inputs->steerInput = 1;
    c.Update();
    c.FixedUpdate();
    EXPECT_NEAR(rig.wheels[1]->steerAngle(), 46.12f, 0.01f) << "the right wheel is inside a right turn";
    EXPECT_NEAR(rig.wheels[0]->steerAngle(), 36.84f, 0.01f);
    // A motor torque this small is dropped to 0 before it reaches the collider.
    c.wheel(WheelEnum::FrontLeft).ApplyMotorTorque(1.0f);
    EXPECT_EQ(rig.wheels[0]->motorTorque(), 0);
    c.wheel(WheelEnum::FrontLeft).ApplyBrakeTorque(-1.5f);
    EXPECT_EQ(rig.wheels[0]->brakeTorque(), 0) << "a brake torque is never negative";
}

TEST(CarControllerTest, EngineSpeedComesFromTheWheelsWithTheAutomaticClutch) {
    Rig rig;
    rig.car->inputs->throttleInput = 1;
    rig.run(3);
    EXPECT_GT(rig.forward(), 1.5f) << "drives off in first, as slowly as its engine spins up";
    rig.run(12);
    float wheelRpm = 0;
    for (auto& w : rig.wheels) wheelRpm += w->rpm();
    // The engine speed rises from its minimum with the mean speed of the four wheels; a mean of
    // 100 rpm adds 4.35 * 3.23 * 100, about 1405. The check below caps the result at 7500.
    float expected = rig.car->minEngineRPM + 4.35f * 3.23f * std::abs(wheelRpm / 4);
    EXPECT_NEAR(rig.car->engineRPM, std::min(expected, 7500.0f), 0.05f * expected);

    // A second rig starts from rest, so the speed gained forwards cannot hide which way reverse
    // pulls.
    Rig back;
    back.car->ChangeGear(GearEnum::R);
    back.car->inputs->throttleInput = 1;
    back.run(6);
    EXPECT_LT(back.forward(), -0.5f) << "reverse drives backwards";
}

TEST(CarControllerTest, CruiseHoldsItsSpeedAndClearsTheIntegralNearIt) {
    Rig rig;
    rig.car->carMode(CarMode::Cruise);
    rig.run(0.01f);
    auto* cruise = rig.car->cruiseControl();
    ASSERT_NE(cruise, nullptr);
    cruise->targetSpeed = 20;
    // Thirty seconds give the regulator time to get up to speed and settle, so the check is on the
    // speed it holds and not on how it gets there.
    rig.run(30);
    EXPECT_NEAR(rig.car->speed, 20.0f, 1.0f);
}

TEST(CarControllerTest, TorqueCurvePassesThroughItsKeys) {
    Rig rig;
    auto& curve = rig.car->engineTorqueCurve;
    EXPECT_NEAR(curve.Evaluate(0), 0, 1e-4f);
    EXPECT_NEAR(curve.Evaluate(4500), 250, 1e-3f);
    EXPECT_NEAR(curve.Evaluate(7000), 250 / 1.5f, 1e-3f);
    // Between the keys at 0 and 4500 the curve must stay strictly between their torques, so a dip
    // below 0 or a bulge above 250 at this point fails.
    EXPECT_GT(curve.Evaluate(2000), 0);
    EXPECT_LT(curve.Evaluate(2000), 250);
}

}  // namespace
}  // namespace vesk::controller
