// The tuned configurations, driven on the built saloon and lorry: creep, stopping, the ramp, the road's speed, the
// turning circle the demonstrations assume, and the same drive at different frame rates.

#include <gtest/gtest.h>

#include <cmath>

#include "test_ground.h"
#include "vehicle/input/car_utils.h"

namespace vesk::testing {
namespace {

const content::CarDimensions kSaloon = content::CarDimensions::saloon();
const content::CarDimensions kLorry = content::CarDimensions::lorry();

/// Flat ground, well before the ramp, facing along +z or across it.
Transform onFlat(float yawDegrees = 0) {
    Transform pose;
    pose.position = {0.0f, 0.0f, -170.0f};
    pose.rotation = angleAxis(yawDegrees, kUp);
    return pose;
}

TEST(VehicleTuningTest, YardCarCreepsOffWithinThreeSecondsAndSettles) {
    DriveWorld drive(kSaloon, onFlat());
    drive.run(0.5);
    drive.moveOff();
    // Minus one marks that 2 km/h has not been seen yet. The callback writes the time once, at the
    // first frame above 2, so a car that stays slower leaves it at -1 and fails the check below.
    double reached = -1;
    drive.run(3.0, 60, [&](double t) {
        if (reached < 0 && drive.controller->Speed() > 2) reached = t;
    });
    EXPECT_GE(reached, 0) << "2 km/h within 3 s of the clutch coming up";
    drive.run(12.0);
    // Two readings 3 s apart tell a steady creep from a car that is just passing through the 3 to
    // 5 km/h band on its way up or down.
    float settled = drive.controller->Speed();
    drive.run(3.0);
    EXPECT_GE(settled, 3.0f);
    EXPECT_LE(settled, 5.0f);
    EXPECT_NEAR(drive.controller->Speed(), settled, 0.1f) << "steady creep";

    // Stops from creep within 0.2 m.
    Vec3 from = drive.position();
    drive.controller->breaking(1);
    drive.run(2.0);
    EXPECT_LT(drive.controller->Speed(), CarUtils::kStoppedSpeed);
    EXPECT_LT(glm::distance(drive.position(), from), 0.2f);
}

struct RampCase {
    const char* name;
    content::CarDimensions dims;
    bool handBrake;
};

TEST(VehicleTuningTest, HoldsOnTheRampUnderBrakeOrHandbrakeAndStartsUpIt) {
    for (const RampCase& c : {RampCase{"saloon, brake", kSaloon, false}, RampCase{"saloon, handbrake", kSaloon, true},
                              RampCase{"lorry, brake", kLorry, false}, RampCase{"lorry, handbrake", kLorry, true}}) {
        SCOPED_TRACE(c.name);
        DriveWorld drive(c.dims, onRamp(8.0f));
        // First gear and clutch at 1 are the values scriptedDrive moves off with, so the brake has
        // to hold against the drive as well as the slope.
        drive.controller->gear(GearEnum::Gear1);
        drive.controller->clutch(1);
        drive.controller->handBreak = c.handBrake ? 1.0f : 0.0f;
        drive.controller->breaking(c.handBrake ? 0.0f : 1.0f);
        drive.run(1.0);
        // Taken after a second of settling, so that the suspension sinking onto its springs does
        // not use up the one centimetre allowed below.
        Vec3 held = drive.position();
        float fastest = 0;
        // The highest speed of the ten seconds is kept, not the last one, so a short slip that
        // ends by itself still fails.
        drive.run(10.0, 60, [&](double) { fastest = std::max(fastest, drive.controller->Speed()); });
        EXPECT_LT(fastest, CarUtils::kStoppedSpeed);
        EXPECT_LT(glm::distance(drive.position(), held), 0.01f);

        // A slope start: off the brakes with full throttle.
        drive.controller->handBreak = 0;
        drive.controller->breaking(0);
        drive.controller->gas(1);
        // The lowest height on the way is kept as well as the last one: a car that rolled back 10
        // cm and then climbed 30 cm would pass on its end position alone.
        float lowest = held.y;
        drive.run(4.0, 60, [&](double) { lowest = std::min(lowest, drive.position().y); });
        EXPECT_GT(drive.position().y, held.y + 0.3f) << "climbed";
        EXPECT_GT(lowest, held.y - 0.05f) << "no roll back";
    }
}

TEST(VehicleTuningTest, RoadConfigurationPassesFiftyAndYardsStayLow) {
    struct Case {
        const char* config;
        float atLeast, atMost;  // km/h after 10 s of full throttle
    };
    for (const Case& c : {Case{"vehicleconfigk3", 50, 60}, Case{"vehicleconfigk2", 8, 10},
                          Case{"vehicleconfigbasicpractice", 8, 10}, Case{"vehicleconfiglobby", 8, 10}}) {
        SCOPED_TRACE(c.config);
        DriveWorld drive(kSaloon, onFlat(), c.config);
        drive.moveOff();
        drive.controller->gas(1);
        float deepest = 0;
        drive.run(10.0, 60, [&](double) {
            for (auto& w : drive.controller->wheels) deepest = std::max(deepest, w->Collider()->compression());
        });
        EXPECT_GE(drive.controller->Speed(), c.atLeast);
        // The upper bound alone has slack: with limits of 8 and 10 a car reading 10.05 passes and
        // one reading 7.95 fails.
        EXPECT_LE(drive.controller->Speed(), c.atMost + 0.1f);
        EXPECT_LT(deepest, drive.controller->wheels[0]->Collider()->settings().travel)
            << "down force never bottoms out";
    }
}

TEST(VehicleTuningTest, EveryConfigurationSharesTheDemonstratedLock) {
    for (const char* name : {"vehicleconfiglobby", "vehicleconfigbasicpractice", "vehicleconfigk2", "vehicleconfigk3"})
        EXPECT_EQ(loadConfig(name).MaxSteerAngle, loadConfig("vehicleconfigk2").MaxSteerAngle) << name;
}

/// Least-squares circle through points in the ground plane; its radius.
float fitRadius(const std::vector<Vec2>& p) {
    double sx = 0, sy = 0;
    for (auto q : p) sx += q.x, sy += q.y;
    double mx = sx / p.size(), my = sy / p.size();
    double suu = 0, svv = 0, suv = 0, suuu = 0, svvv = 0, suvv = 0, svuu = 0;
    for (auto q : p) {
        double u = q.x - mx, v = q.y - my;
        suu += u * u, svv += v * v, suv += u * v;
        suuu += u * u * u, svvv += v * v * v, suvv += u * v * v, svuu += v * u * u;
    }
    double a = (suuu + suvv) / 2, b = (svvv + svuu) / 2;
    double det = suu * svv - suv * suv;
    double uc = (a * svv - b * suv) / det, vc = (b * suu - a * suv) / det;
    return static_cast<float>(std::sqrt(uc * uc + vc * vc + (suu + svv) / p.size()));
}

TEST(VehicleTuningTest, FullLockAtCreepFollowsTheDemonstratedCircle) {
    constexpr float kDemoWheelbase = 2.623602f;
    for (float side : {1.0f, -1.0f}) {
        DriveWorld drive(kSaloon, onFlat());
        float expected = CarUtils::GetTurningRadius(kDemoWheelbase, drive.controller->Config()->MaxSteerAngle);
        drive.controller->steerAngle(side);
        drive.moveOff();
        // Six seconds on full lock let the car reach a steady circle before the track is recorded.
        // Points from the run-in would pull the fitted radius away.
        drive.run(6.0);
        std::vector<Vec2> track;
        drive.run(8.0, 60, [&](double) {
            Vec3 p = drive.rearAxle(kSaloon);
            track.push_back({p.x, p.z});
        });
        EXPECT_NEAR(fitRadius(track), expected, 0.02f * expected) << "side " << side;
    }
}

/// A short lesson's worth of inputs by game time: off, a turn, straight again, a stop.
void scriptedDrive(DriveWorld& drive, double t) {
    auto* c = drive.controller;
    if (t >= 0.2) c->gear(GearEnum::Gear1), c->handBreak = 0, c->clutch(1);
    if (t >= 1.0 && t < 3.0)
        c->gas(1);
    else
        c->gas(0);
    c->steerAngle(t >= 3.0 && t < 6.0 ? 0.6f : 0.0f);
    c->breaking(t >= 8.0 ? 1.0f : 0.0f);
}

TEST(VehicleTuningTest, TheSameInputsEndInTheSamePlaceAtAnyFrameRate) {
    std::vector<Vec3> ends;
    for (double fps : {30.0, 60.0, 144.0}) {
        DriveWorld drive(kSaloon, onFlat());
        drive.run(10.0, fps, [&](double t) { scriptedDrive(drive, t); });
        ends.push_back(drive.position());
    }
    // Without this a car that stayed at its start would end in the same place at every rate and
    // pass the two comparisons below.
    EXPECT_GT(glm::distance(ends[0], onFlat().position), 5.0f) << "the car went somewhere";
    // The 60 fps run is the reference for both others, so the 30 and 144 fps ends may lie up to 10
    // cm from one another.
    EXPECT_LT(glm::distance(ends[0], ends[1]), 0.05f);
    EXPECT_LT(glm::distance(ends[2], ends[1]), 0.05f);
}

}  // namespace
}  // namespace vesk::testing
