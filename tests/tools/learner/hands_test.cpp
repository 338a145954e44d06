// The model learner's fingers on the driving developer scene, whose controls drive the car: it moves off, holds its
// creep, turns the wheel to a given angle, stops, and follows a reverse-parking route on open ground.

#include <gtest/gtest.h>

#include "content/cars/car_rig.h"
#include "content/planner/reverse_parking.h"
#include "drive/driver.h"
#include "drive/driver_screen.h"
#include "engine/scene/scene_object.h"
#include "learner/model_learner.h"
#include "vehicle/car/vesk_vehicle.h"
#include "vehicle/physics/vehicle_controller.h"

namespace vesk {
namespace {

constexpr int kFramesASecond = 60;
constexpr float kFrame = 1.0f / kFramesASecond;
constexpr float kKmhPerMs = 3.6f;

class VehicleScene : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(driver.run("scene vehicle").value("ok", false));
        driver.step(10);
    }
    /// The car the controls drive after `taps` more presses of the vehicle button, found by its name.
    scene::SceneObject& car(const char* name, int taps = 0) {
        for (int i = 0; i < taps; ++i) driver.run("tap #Vehicle");
        driver.step(2);
        return *driver.app().world().activeScene().find(name);
    }
    /// Runs `seconds` with the hands turning the wheel each frame.
    void drive(learner::Hands& hands, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * kFramesASecond); ++i) {
            hands.update(kFrame);
            driver.step(1);
        }
    }

    drive::Driver driver{app::LaunchOptions{}};
    drive::DriverScreen screen{driver};
};

TEST_F(VehicleScene, FingersMoveOffHoldTheCreepSteerAndStop) {
    struct Car {
        const char* name;
        int taps;  ///< presses of the vehicle button from the one before
        bool automatic;
    };
    for (const auto& c : {Car{"CarSaloonH", 0, false}, Car{"CarSaloonAuto", 2, true}}) {
        auto& body = car(c.name, c.taps);
        auto* controller = body.getComponent<VehicleController>();
        learner::Hands hands(screen);
        ASSERT_TRUE(hands.controlsInView()) << c.name;
        ASSERT_EQ(hands.automatic(), c.automatic) << c.name;
        ASSERT_EQ(hands.hasClutch(), !c.automatic) << c.name;
        EXPECT_TRUE(hands.handbrakePulled()) << c.name;

        // Brake or clutch down, first gear or drive, handbrake off.
        GearEnum forward = c.automatic ? GearEnum::GearD : GearEnum::Gear1;
        if (c.automatic) {
            hands.brake(1);
            EXPECT_NEAR(controller->breaking(), 1, 0.02f) << c.name;
        } else {
            hands.clutch(0);
            EXPECT_NEAR(controller->clutch(), 0, 0.02f) << c.name;
        }
        hands.shift(forward);
        drive(hands, 0.5f);
        EXPECT_EQ(hands.gear(), forward) << c.name;
        EXPECT_EQ(controller->gear(), forward) << c.name;
        hands.handbrake(false);
        EXPECT_FALSE(hands.handbrakePulled()) << c.name;
        EXPECT_EQ(controller->handBreak, 0) << c.name;
        Vec3 start = body.position();

        // Brake off or clutch up: the car creeps off and holds its pace, by the clutch's bite or a touch of the
        // brake, where the idle alone would run on faster.
        learner::Creep creep(hands);
        creep.start();
        EXPECT_NEAR(c.automatic ? controller->breaking() : controller->clutch(), c.automatic ? 0 : 1, 0.02f);
        auto creepFor = [&](float seconds) {
            for (int i = 0; i < static_cast<int>(seconds * kFramesASecond); ++i) {
                creep.update(glm::dot(controller->rigidbody()->body().velocity(), body.forward()), kFrame);
                drive(hands, kFrame);
            }
        };
        creepFor(6);
        EXPECT_GT(glm::dot(body.position() - start, body.forward()), 1.5f) << c.name;
        float lowest = 100, highest = 0;
        for (int i = 0; i < 3 * kFramesASecond; ++i) {
            creepFor(kFrame);
            lowest = std::min(lowest, controller->Speed());
            highest = std::max(highest, controller->Speed());
        }
        float pace = learner::Creep::kSpeed * kKmhPerMs;
        EXPECT_GT(lowest, pace - 0.3f) << c.name;
        EXPECT_LT(highest, pace + 0.3f) << c.name;

        // The wheel goes where it is asked, and the road wheels with it.
        for (float wanted : {0.5f, -1.0f, 0.25f}) {
            hands.steer(wanted);
            creepFor(2);
            EXPECT_TRUE(hands.wheelThere()) << c.name << " " << wanted;
            EXPECT_NEAR(hands.wheel(), wanted, 0.01f) << c.name;
            EXPECT_NEAR(controller->steerAngle(), wanted, 0.01f) << c.name;
        }

        // The brake stops it, and it stays.
        hands.brake(1);
        if (!c.automatic) hands.clutch(0);
        drive(hands, 2);
        EXPECT_LT(controller->Speed(), 0.05f) << c.name;
        Vec3 stopped = body.position();
        drive(hands, 1);
        EXPECT_LT(glm::distance(body.position(), stopped), 0.01f) << c.name;
        hands.letGo();
        driver.step(kFramesASecond);  // the wheel's return to centre ends with this program
        EXPECT_EQ(controller->steerAngle(), 0) << "let go, the wheel returns";
        EXPECT_TRUE(hands.problem().empty()) << hands.problem();
    }
    auto errors = driver.run("state")["errors"];
    EXPECT_TRUE(errors.empty()) << errors.dump();
}

TEST_F(VehicleScene, FollowsTheReverseParkingRouteOnOpenGround) {
    // The T-gate saloon, clear of the ramp, with a garage on its right laid out round where it stands.
    auto& body = car("CarSaloonT", 1);
    auto* vehicle = body.getComponent<VeskVehicle>();
    ASSERT_NE(vehicle, nullptr);
    DaoCheEnvData area;
    area.parkLength = 5.2f;
    area.parkWidth = 2.3f;
    area.laneWidht = 6.7f;
    area.controlLineH = 6.7f;
    area.type = DaoCheType::Right;
    area.spawnPoint.position = {-4.3f, 0, -11};
    Vec3 at = body.position();
    area.pivot.position = Vec3(at.x, 0, at.z) - area.spawnPoint.position;
    auto plan = planner::planReverseParking(area, planner::CarShape::of(content::CarDimensions::saloon()));

    learner::ModelLearner learner(screen);
    learner.follow(plan, area, *vehicle);
    int frames = 0;
    for (; frames < 200 * kFramesASecond && !learner.arrived(); ++frames) {
        learner.update(kFrame);
        driver.step(1);
    }
    ASSERT_TRUE(learner.arrived()) << learner.where();
    EXPECT_LT(learner.pilot()->worstOffset(), 0.2f) << learner.where();
    auto end = learner.look();
    EXPECT_LT(glm::distance(end.pose.position, plan.end().position), 0.3f) << learner.where();
    EXPECT_LT(std::abs(end.speed) * kKmhPerMs, 0.07f);
    EXPECT_TRUE(learner.hands().problem().empty()) << learner.hands().problem();
    learner.letGo();
    driver.step(kFramesASecond);
}

}  // namespace
}  // namespace vesk
