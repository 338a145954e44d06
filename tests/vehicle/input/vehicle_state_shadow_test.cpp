/*
 * Checks the shared vehicle state that controls write to and listeners subscribe to, and the gear
 * and steering arithmetic beside it. The state is a single instance for the process, so each bus
 * test begins by resetting it. The tests then set inputs in a fixed order and compare what was
 * heard, since whether a call notifies depends on the calls before it.
 */
#include "vehicle/input/vehicle_state_shadow.h"

#include <gtest/gtest.h>

#include "vehicle/input/car_utils.h"

namespace vesk {
namespace {

class BusTest : public ::testing::Test {
protected:
    void SetUp() override {
        bus.Reset();
        // A reset does not empty every signal, so this one is cleared by hand to keep listeners
        // from leaking between tests.
        bus.emergencyLightStateChangeCallback.clear();
    }
    VehicleStateShadow& bus = VehicleStateShadow::Instance();
    std::vector<std::string> heard;
};

TEST_F(BusTest, ValuesNotifyOnlyOnChangeWhilePressesAndSteeringAlwaysDo) {
    Connections c;
    c += bus.gearChangeCallback.connect([&](GearEnum) { heard.push_back("gear"); });
    c += bus.clutchChangeCallback.connect([&](float) { heard.push_back("clutch"); });
    c += bus.steerWheelCallback.connect([&](float) { heard.push_back("steer"); });
    c += bus.handBreakChangeCallback.connect([&](bool) { heard.push_back("handbrake"); });
    // Seven calls give four notices: the repeated gear and clutch values and the unchanged
    // handbrake are silent, while both steering calls get through.
    bus.gear(GearEnum::Gear1);
    bus.gear(GearEnum::Gear1);
    bus.clutch(0.5f);
    bus.clutch(0.5f);
    bus.handBreak(false);  // already released after a reset
    bus.SetSteerWheel(0.2f);
    bus.SetSteerWheel(0.2f);
    EXPECT_EQ(heard, (std::vector<std::string>{"gear", "clutch", "steer", "steer"}));
}

TEST_F(BusTest, TheStartMoveEventFiresOncePerChangeOfDirection) {
    Connections c;
    c += bus.startMoveForwardCallback.connect([&] { heard.push_back("forward"); });
    c += bus.startMoveBackCallback.connect([&] { heard.push_back("back"); });
    // Engaging a gear of a new direction arms one start event, and the next throttle press fires
    // and disarms it. Releasing the throttle fires nothing.
    bus.gear(GearEnum::GearR);
    bus.SetThrottlePressed(true);
    bus.SetThrottlePressed(false);
    bus.gear(GearEnum::Gear1);
    bus.gear(GearEnum::Gear2);  // same direction: stays disarmed once fired
    bus.SetThrottlePressed(true);
    bus.gear(GearEnum::GearN);
    bus.SetThrottlePressed(true);  // neutral disarms without a word
    // After neutral even the same direction counts as new, so this arms a second forward start.
    bus.gear(GearEnum::Gear1);
    bus.SetThrottlePressed(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"back", "forward", "forward"}));
}

TEST_F(BusTest, MovingOffWithoutTheThrottleIsAStartToo) {
    Connections c;
    c += bus.startMoveForwardCallback.connect([&] { heard.push_back("forward"); });
    c += bus.startMoveBackCallback.connect([&] { heard.push_back("back"); });
    // A speed below zero is backwards. A start needs a speed that agrees with the gear and is more
    // than a slight drift: in reverse -0.02 and 0.5 are ignored, and -0.5 fires.
    bus.gear(GearEnum::GearR);
    bus.CarMoving(-0.02f);  // settling, not moving
    bus.CarMoving(0.5f);    // rolling forwards in reverse is no start
    bus.CarMoving(-0.5f);   // creeping back on the clutch
    bus.CarMoving(-0.8f);
    bus.SetThrottlePressed(true);  // already started
    bus.gear(GearEnum::Gear1);
    bus.CarMoving(-0.5f);  // rolling back in first
    bus.SetThrottlePressed(true);
    bus.CarMoving(0.5f);  // the throttle has started it
    EXPECT_EQ(heard, (std::vector<std::string>{"back", "forward"}));
}

TEST_F(BusTest, ResetDropsLessonSubscribersAndKeepsTheScreenOnes) {
    int gears = 0, headlights = 0;
    auto lesson = bus.gearChangeCallback.connect([&](GearEnum) { ++gears; });
    auto screen = bus.headlightChangeCallback.connect([&](bool) { ++headlights; });
    // These are set away from their rest values so that the checks below prove the reset cleared
    // them.
    bus.emergencyLightState(true);
    bus.SetSteerWheel(0.7f);
    bus.Reset();
    bus.gear(GearEnum::GearR);
    bus.ToggleHeadlight();
    bus.ToggleHeadlight();
    EXPECT_EQ(gears, 0);
    EXPECT_EQ(headlights, 2);
    EXPECT_FALSE(bus.emergencyLightState());  // the new screen's hazard button starts off
    EXPECT_EQ(bus.SteerWheelValue, 0);
    EXPECT_FALSE(bus.handBreak());
    lesson.disconnect();  // harmless after the reset dropped it
}

TEST_F(BusTest, RestartKeepsSubscribersAndClearsTheInputs) {
    int gears = 0;
    auto c = bus.gearChangeCallback.connect([&](GearEnum) { ++gears; });
    bus.gear(GearEnum::Gear3);
    bus.clutch(1);
    bus.SetSteerWheel(-0.4f);
    bus.ReStart();
    // Count stands for no gear. The restart does not announce it, so only Gear3 and the later
    // Gear1 are heard, which makes two.
    EXPECT_EQ(bus.gear(), GearEnum::Count);
    EXPECT_EQ(bus.clutch(), 0);
    EXPECT_EQ(bus.SteerWheelValue, 0);
    bus.gear(GearEnum::Gear1);
    EXPECT_EQ(gears, 2);
    UIConfig config;
    // A default config pulls the handbrake, which a plain reset leaves released.
    bus.ProcessUIConfig(&config);
    EXPECT_TRUE(bus.handBreak());
}

TEST(CarUtils, GearNumbersBothWays) {
    struct Case {
        int number;
        GearEnum gear;
    };
    for (auto [n, g] :
         {Case{-1, GearEnum::GearR}, Case{0, GearEnum::GearN}, Case{3, GearEnum::Gear3}, Case{8, GearEnum::GearD},
          Case{6, GearEnum::Count}, Case{7, GearEnum::Count}, Case{-2, GearEnum::Count}, Case{9, GearEnum::Count}})
        EXPECT_EQ(CarUtils::GetGear(n), g) << n;
    // The two conversions are not inverses for drive: 8 reads as GearD, yet GearD gives 1. No gear
    // gives 999.
    EXPECT_EQ(CarUtils::GetGearNum(GearEnum::Gear5), 5);
    EXPECT_EQ(CarUtils::GetGearNum(GearEnum::GearD), 1);
    EXPECT_EQ(CarUtils::GetGearNum(GearEnum::Count), 999);
    EXPECT_TRUE(CarUtils::IsDifferentDir(GearEnum::Gear1, GearEnum::Count));
    EXPECT_FALSE(CarUtils::IsDifferentDir(GearEnum::Gear1, GearEnum::GearD));
    // The radius is the wheelbase over the tangent of the steering angle, 2.6236 / 0.7002 = 3.747,
    // and the next line goes back from it to 35 degrees.
    EXPECT_NEAR(CarUtils::GetTurningRadius(2.6236f, 35), 3.747f, 0.001f);
    EXPECT_NEAR(CarUtils::GetAngleFromRadius(2.6236f, 3.747f), 35, 0.01f);
}

}  // namespace
}  // namespace vesk
