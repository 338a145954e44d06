/*
 * Puts a four-wheeled test car on slopes, flat ground, raised edges and in the air, and checks how
 * its wheels brake, drive, steer, roll and report what they touch. Each test builds its own World,
 * so no state passes from one to the next. A callback given to run() is called before a step: what
 * it reads is the result of the step before, and the torque it sets acts in the step that follows.
 * The world is declared ahead of the ground and the car made from it, so it is destroyed after
 * them.
 */
#include "engine/physics/wheel_collider.h"

#include <gtest/gtest.h>

#include <vector>

#include "test_rig.h"

namespace vesk::physics {
namespace {

using namespace rig;

constexpr float kWalkingPace = 1.4f;  // m/s
constexpr float kKmhPerMs = 3.6f;

// Holds `pace` (m/s along the nose, negative backwards) with the motor, as a learner on the throttle would.
void holdPace(TestCar& car, float pace) {
    // The torque is proportional to the speed error and reaches its limit at 300 / 800 = 0.375
    // m/s. From rest towards 1.4 m/s the product is 1120, cut to 300 N m a wheel; at 1.3 m/s it is
    // 80. Its sign follows the error, so the same line drives backwards and slows a car that is
    // too fast.
    constexpr float kGain = 800.0f;  // N m per m/s
    constexpr float kMostTorque = 300.0f;
    car.setMotor(std::clamp(kGain * (pace - car.forwardSpeed()), -kMostTorque, kMostTorque));
}

TEST(WheelColliderTest, BrakedCarHoldsOnTheSlopeAndRollsBackUnbraked) {
    // Facing down the slope, the idle torque pushes the same way as gravity, so the brake must
    // hold the sum of both.
    for (bool facingUp : {true, false}) {
        SCOPED_TRACE(facingUp ? "facing up the slope" : "facing down the slope");
        World world;
        auto ground = addRampGround(world);
        TestCar car(world, onRamp(0.0f, 12.0f, facingUp));
        car.setBrake(kFullBrake);
        car.setMotor(kIdleTorque);
        // The springs settle before the start point is taken; otherwise their sinking would count
        // as creep.
        run(world, 3.0f);
        for (auto& wheel : car.wheels) EXPECT_TRUE(wheel->grounded());
        Vec3 start = car.body->pose().position;
        // The speed limit alone would let a slow creep through: 0.07 km/h for 30 s is still about
        // 0.58 m. The distance check after it closes that gap.
        float fastest = 0;  // km/h, vertical included
        run(world, 30.0f, [&] { fastest = std::max(fastest, glm::length(car.body->velocity()) * kKmhPerMs); });
        EXPECT_LT(fastest, 0.07f);
        EXPECT_LT(glm::distance(car.body->pose().position, start), 0.005f);

        // The idle torque set earlier stays on. Sinking 0.1 m on a 10 % slope means rolling back
        // about 1 m.
        car.setBrake(0);
        run(world, 3.0f);
        EXPECT_LT(car.body->pose().position.y, start.y - 0.1f) << "idle torque alone does not hold the car";
    }
}

TEST(WheelColliderTest, BrakedCarHoldsUnderPushesTheTyresCannotForesee) {
    // A load on the roof pushes through contacts that are solved after the tyres; only the anchor stops the creep.
    World world;
    auto ground = addRampGround(world);
    TestCar car(world, onRamp(0.0f, 12.0f));
    car.setBrake(kFullBrake);
    BodySettings load;
    load.pose = car.body->pose();
    // Raised along the car's own up axis by half the shell's height plus half the crate's, 0.6 +
    // 0.3 = 0.9 m, so the crate starts flush with the tilted roof, neither inside it nor dropping
    // onto it.
    load.pose.position += load.pose.up() * (kCarHalfExtents.y + 0.3f);
    load.mass = 300;
    auto crate = world.addBody(load);
    auto shape = crate->addCollider(Box{{0.6f, 0.3f, 0.8f}}, {});
    run(world, 3.0f);
    Vec3 start = car.body->pose().position;
    run(world, 30.0f);
    EXPECT_LT(glm::distance(car.body->pose().position, start), 0.005f);
}

TEST(WheelColliderTest, BrakedCarStaysWhereItIsPlaced) {
    // Moved from outside, as a demonstration or a restart does, it holds at the new place and is not pulled back.
    World world;
    auto ground = addRampGround(world);
    TestCar car(world, onRamp(0.0f, 12.0f));
    car.setBrake(kFullBrake);
    run(world, 2.0f);
    // The first two places lie 2 cm apart. A tyre still holding to its old place would drag the
    // car back by more than the 5 mm allowed below, and the 3 m jump covers a move far beyond
    // that.
    for (float along : {12.02f, 12.04f, 15.0f}) {
        SCOPED_TRACE(along);
        Transform placed = onRamp(0.0f, along);
        for (int i = 0; i < 10; ++i) {  // nudged on every step, as a demonstration does
            car.body->teleport(placed);
            world.step();
        }
        // Taken after the last step rather than from `placed`, so movement within that step does
        // not count as drift.
        Vec3 left = car.body->pose().position;
        run(world, 5.0f);
        EXPECT_LT(glm::distance(car.body->pose().position, left), 0.005f);
        EXPECT_LT(glm::length(car.body->velocity()), 0.01f);
    }
}

TEST(WheelColliderTest, MotorAndBrakeActTogether) {
    struct Case {
        float motor, brake;  // N m a wheel
        float acceleration;  // m/s², expected
    };
    // Torque over radius is the force of one wheel; four of them over the mass give 4 / (0.34 *
    // 1000), about 0.0118 m/s² for each N m.
    const float perWheelToCar = 4 / (kWheelRadius * kCarMass);
    // A brake stronger than the motor holds the car still. A weaker one takes its share: 350 - 100
    // leaves 250 N m, about 2.94 m/s². With no brake, 200 N m gives about 2.35.
    for (Case c : {Case{100, 350, 0}, Case{350, 100, 250 * perWheelToCar}, Case{200, 0, 200 * perWheelToCar}}) {
        SCOPED_TRACE(testing::Message() << "motor " << c.motor << " brake " << c.brake);
        World world;
        auto ground = addFlatGround(world);
        TestCar car(world, {{0, kRideHeight, 0}});
        car.setBrake(kFullBrake);
        // Settling under full brake makes the run start from rest, so the final speed divided by
        // the time is the mean acceleration.
        run(world, 1.0f);
        car.setMotor(c.motor);
        car.setBrake(c.brake);
        constexpr float kSeconds = 2.0f;
        run(world, kSeconds);
        // The fixed 0.001 keeps a usable tolerance in the case that expects zero, where the
        // relative part vanishes.
        EXPECT_NEAR(car.forwardSpeed() / kSeconds, c.acceleration, 0.05f * c.acceleration + 0.001f);
    }
}

struct Circle {
    Vec2 centre;
    float radius;
};

// Least-squares circle through points, solving x² + y² + a x + b y + c = 0.
Circle fitCircle(const std::vector<Vec2>& points) {
    // Normal equations of the fit, three rows with the right-hand side in column 3. Each point
    // adds its products to the sums, so memory does not grow with the number of points. At least
    // three points off a common line are needed, or a pivot becomes zero.
    double m[3][4] = {};
    for (Vec2 p : points) {
        double row[4] = {p.x, p.y, 1, -(double(p.x) * p.x + double(p.y) * p.y)};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 4; ++j) m[i][j] += row[i] * row[j];
        }
    }
    // Gaussian elimination without row swaps: for points not on one line the matrix is symmetric
    // and positive definite, so its pivots are positive.
    for (int i = 0; i < 3; ++i) {
        for (int j = i + 1; j < 3; ++j) {
            double f = m[j][i] / m[i][i];
            for (int k = i; k < 4; ++k) m[j][k] -= f * m[i][k];
        }
    }
    double s[3];
    // Back substitution from the last row up; each row needs the unknowns below it already solved.
    for (int i = 2; i >= 0; --i) {
        double v = m[i][3];
        for (int k = i + 1; k < 3; ++k) v -= m[i][k] * s[k];
        s[i] = v / m[i][i];
    }
    // Completing the square gives the centre (-a/2, -b/2) and the squared radius x² + y² - c. The
    // points (1,0), (0,1) and (-1,0) give a = b = 0 and c = -1, hence radius 1 about the origin.
    double x = -s[0] / 2, y = -s[1] / 2;
    return {{float(x), float(y)}, float(std::sqrt(x * x + y * y - s[2]))};
}

TEST(WheelColliderTest, RearAxleTurnsOnTheRadiusOfTheSteerAngle) {
    struct Case {
        float steer;     // degrees, of the axle
        float pace;      // m/s
        bool overwrite;  // the velocity is set from outside every step, as demonstrations do
    };
    for (Case c : {Case{35, kWalkingPace, false}, Case{35, -kWalkingPace, false}, Case{-20, kWalkingPace, false},
                   Case{35, kWalkingPace, true}, Case{-35, -kWalkingPace, true}}) {
        SCOPED_TRACE(testing::Message() << "steer " << c.steer << " pace " << c.pace << " overwrite " << c.overwrite);
        World world;
        auto ground = addFlatGround(world);
        TestCar car(world, {{0, kRideHeight, 0}});
        car.steer(c.steer);
        std::vector<Vec2> track;
        int step = 0;
        constexpr int kSettleSteps = 300;
        constexpr int kSampleEvery = 10;
        run(world, 14.0f, [&] {
            // The direction of travel is left to the tyres and only the speed is replaced. A car
            // at rest has no direction to normalise, so the motor has to start it moving first.
            if (c.overwrite) {
                constexpr float kPushing = 200.0f;  // N m, more than the pace needs
                Vec3 v = car.body->velocity();
                if (glm::length(v) > 1e-3f) car.body->setVelocity(glm::normalize(v) * std::abs(c.pace));
                car.setMotor(std::copysign(kPushing, c.pace));
            } else {
                holdPace(car, c.pace);
            }
            // Samples begin at step 310, so the run-up from rest and the entry into the curve stay
            // out of the fit.
            if (++step > kSettleSteps && step % kSampleEvery == 0) {
                Vec3 p = car.rearAxleCentre();
                track.push_back({p.x, p.z});
            }
        });
        // In the bicycle model the rear axle's radius is wheelbase / tan(steer): 2.62 / tan 35° is
        // about 3.74 m, and at 20° about 7.20 m. At 1.4 m/s neither circle is closed in 14 s, so
        // the radius is fitted to an arc.
        float expected = kWheelbase / std::tan(std::abs(c.steer) * kDegToRad);
        EXPECT_NEAR(fitCircle(track).radius, expected, 0.02f * expected);
        EXPECT_NEAR(std::abs(car.forwardSpeed()), kWalkingPace, 0.1f) << "the tyres do not scrub the car to a stop";
    }
}

TEST(WheelColliderTest, EachWheelTakesItsAckermannAngle) {
    World world;
    TestCar car(world, {});
    car.steer(35);
    // The turning centre lies 3.74 m to the side of the rear axle's middle. Half the track nearer,
    // atan(2.62 / 2.99) is 41.2°; half the track farther, atan(2.62 / 4.49) is 30.3°. No step is
    // run, so the angles must follow from the setting alone.
    EXPECT_NEAR(car.wheel(FrontRight).wheelSteerAngle(), 41.2f, 0.1f) << "the inner wheel of a right turn";
    EXPECT_NEAR(car.wheel(FrontLeft).wheelSteerAngle(), 30.3f, 0.1f);
    EXPECT_EQ(car.wheel(FrontLeft).steerAngle(), 35);
    car.steer(-35);
    EXPECT_NEAR(car.wheel(FrontLeft).wheelSteerAngle(), -41.2f, 0.1f);
    car.steer(0);
    EXPECT_EQ(car.wheel(FrontRight).wheelSteerAngle(), 0);
}

TEST(WheelColliderTest, CrossesALineWithoutAJoltAndReportsIt) {
    World world;
    auto ground = addFlatGround(world);
    constexpr int kEdgeLayer = 8;
    Trackable lineObject;
    auto line = addLine(world, 2.0f, kEdgeLayer);
    line->setOwner(lineObject);
    TestCar car(world, {{0, kRideHeight, -2}});
    // The front wheels start at z = -0.69 and cover less than 1.4 m here, so the car is up to pace
    // before it reaches the line at 2.
    run(world, 1.0f, [&] { holdPace(car, kWalkingPace); });

    // Flags gather over all steps, because a wheel is on the 0.15 m line for only about a tenth of
    // a second.
    std::array<bool, 4> reported{};
    const float restHeight = car.body->pose().position.y;
    float highest = 0, slowest = kWalkingPace, fastest = kWalkingPace;  // m above rest, m/s
    run(world, 6.0f, [&] {
        holdPace(car, kWalkingPace);
        highest = std::max(highest, std::abs(car.body->pose().position.y - restHeight));
        slowest = std::min(slowest, car.forwardSpeed());
        fastest = std::max(fastest, car.forwardSpeed());
        for (std::size_t i = 0; i < 4; ++i) {
            const auto& hit = car.wheels[i]->hit();
            if (hit && hit->colliderId == line->id()) {
                reported[i] = true;
                EXPECT_EQ(hit->layer, kEdgeLayer);
                EXPECT_EQ(hit->owner.get(), &lineObject);
            }
        }
    });
    EXPECT_GT(car.body->pose().position.z, 2.0f + kWheelbase) << "the whole car crossed";
    for (bool r : reported) EXPECT_TRUE(r);
    EXPECT_LT(highest, kLineHeight) << "the body rises less than the line is high";
    EXPECT_LT(fastest - slowest, 0.01f) << "m/s; the line neither stops nor kicks the car";
}

TEST(WheelColliderTest, OneWheelOnADeckLiftsThatCorner) {
    World world;
    auto ground = addFlatGround(world);
    constexpr float kDeckStart = 2.0f;  // m along z
    auto deck = addLeftDeck(world, kDeckStart);
    TestCar car(world, {{0, kRideHeight, 0}});
    auto onDeck = [&](Corner c) { return car.wheel(c).hit() && car.wheel(c).hit()->colliderId == deck->id(); };
    float lastVertical = 0, worstHeave = 0;  // m/s²
    // The lowest z over all steps on the deck, so infinity stands for no touch yet and would fail
    // the check at the end.
    float firstTouch = kInfinity;            // m along z of the wheel's centre when it first met the deck
    run(world, 8.0f, [&] {
        if (onDeck(FrontLeft)) firstTouch = std::min(firstTouch, car.wheel(FrontLeft).pose().position.z);
        worstHeave = std::max(worstHeave, std::abs(car.body->velocity().y - lastVertical) / kStep);
        lastVertical = car.body->velocity().y;
        // Braking with the front wheel just past the edge leaves the back wheel, 2.62 m behind,
        // still short of the deck.
        if (car.wheel(FrontLeft).pose().position.z > kDeckStart + 0.5f) {
            car.setMotor(0);
            car.setBrake(kFullBrake);
        } else {
            holdPace(car, 1.0f);
        }
    });
    ASSERT_TRUE(onDeck(FrontLeft));
    EXPECT_FALSE(onDeck(BackLeft));
    for (auto& wheel : car.wheels) EXPECT_TRUE(wheel->grounded());
    Transform pose = car.body->pose();
    Vec3 half = kCarHalfExtents;
    // Compares the two front lower corners of the shell, so the result is the sideways tilt and
    // not the height of the car.
    float lift = pose.transformPoint({-half.x, -half.y, half.z}).y - pose.transformPoint({half.x, -half.y, half.z}).y;
    EXPECT_GT(lift, 0.05f);
    EXPECT_LT(lift, kDeckHeight);
    EXPECT_NEAR(car.wheel(FrontLeft).pose().position.y, kDeckHeight + kWheelRadius, 0.005f) << "the wheel sits on it";
    // A 0.34 m wheel on the ground meets a 0.12 m edge when its centre is sqrt(0.34² - 0.22²),
    // about 0.26 m, before it. A single ray straight down from the centre would first touch at the
    // edge itself.
    EXPECT_LT(firstTouch, kDeckStart - 0.1f) << "the front of the tyre meets the edge before its centre is over it";
    EXPECT_LT(worstHeave, 15.0f) << "m/s²; the tyre climbs the edge rather than meeting it as a wall";
}

TEST(WheelColliderTest, WheelRollsWithTheRoadAndSkipsTriggersAndItsCar) {
    World world;
    auto ground = addFlatGround(world);
    ColliderSettings zone;
    zone.pose.position = {0, 0.3f, 0};
    auto trigger = world.addTrigger(Box{{10, 0.3f, 10}}, zone);
    TestCar car(world, {{0, kRideHeight, 0}});
    ColliderSettings underTray;  // a part of the car itself across the wheel's ray
    // Mount and tray lie at about 0.395 and 0.245 m above the ground, so a ray that did not ignore
    // its own body would stop at the tray.
    underTray.pose.position = wheelMount(BackRight) - Vec3(0, 0.15f, 0);
    auto tray = car.body->addCollider(Box{{0.3f, 0.01f, 0.6f}}, underTray);
    for (float pace : {kWalkingPace, -kWalkingPace}) {
        run(world, 3.0f, [&] { holdPace(car, pace); });
        WheelCollider& wheel = car.wheel(BackRight);
        ASSERT_TRUE(wheel.grounded());
        EXPECT_EQ(wheel.hit()->colliderId, ground->id());
        float expectedRpm = car.forwardSpeed() / kWheelRadius * 60 / (2 * kPi);
        EXPECT_NEAR(wheel.rpm(), expectedRpm, 0.01f * std::abs(expectedRpm));
        EXPECT_NEAR(wheel.pose().position.y, kWheelRadius, 0.002f);
        Quat before = wheel.pose().rotation;
        world.step();
        float turned = angleBetween(before, wheel.pose().rotation);
        // One rpm is 6 degrees a second. At 1.4 m/s the wheel turns at about 39 rpm, or 236
        // degrees a second, scaled here to one step.
        EXPECT_NEAR(turned, std::abs(wheel.rpm()) * 6 * kStep, 0.05f) << "degrees of roll a step";
        EXPECT_NEAR(angleBetween(wheel.interpolatedPose(0.5f).rotation, before), turned / 2, 0.05f) << "drawn between";
    }
}

TEST(WheelColliderTest, WheelsSeeOnlyLayersTheCarTouches) {
    World world;
    auto ground = addFlatGround(world);
    constexpr int kMarkLayer = 9;  // guide marks painted in the air, seen but never touched
    world.setLayersCollide(0, kMarkLayer, false);
    auto deck = addLeftDeck(world, 0.0f);
    deck->setLayer(kMarkLayer);
    TestCar car(world, {{0, kRideHeight, 0}});
    run(world, 1.0f);
    ASSERT_TRUE(car.wheel(FrontLeft).grounded());
    EXPECT_EQ(car.wheel(FrontLeft).hit()->colliderId, ground->id());
    // The front left wheel stands within the deck's outline, so if it were seen, the wheel's
    // centre would be 0.12 m higher, at 0.46.
    EXPECT_NEAR(car.wheel(FrontLeft).pose().position.y, kWheelRadius, 0.002f);
}

TEST(WheelColliderTest, WheelsSpinUpInTheAirAndStopUnderTheBrake) {
    World world;
    TestCar car(world, {{0, 5, 0}});
    car.body->setUseGravity(false);
    car.setMotor(10);
    run(world, 1.0f);
    for (auto& wheel : car.wheels) EXPECT_FALSE(wheel->grounded());
    float spinning = car.wheel(FrontLeft).rpm();
    EXPECT_GT(spinning, 10.0f);
    car.setMotor(0);
    car.setBrake(kFullBrake);
    world.step();
    EXPECT_LT(car.wheel(FrontLeft).rpm(), spinning) << "a wheel in the air has inertia";
    run(world, 0.05f);
    // Exactly zero: the brake must stop at standstill and not push the wheel into turning
    // backwards.
    EXPECT_EQ(car.wheel(FrontLeft).rpm(), 0);
}

}  // namespace
}  // namespace vesk::physics
