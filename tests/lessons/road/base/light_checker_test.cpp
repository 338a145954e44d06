// The turn light's 3 s count on frame time, and the road examiner base's hold on the driver-input bus.

#include "lessons/road/base/light_checker.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "lessons/road/base/k3_examer.h"
#include "vehicle/input/vehicle_state_shadow.h"

namespace vesk {
namespace {

constexpr double kFrame = 1.0 / 60;  // s

struct Frames : ::testing::Test {
    // The main scheduler is shared, so its time goes back to 0 to agree with `now`, and the
    // destructor clears it so that a count still pending cannot run on into the next test.
    Frames() { Scheduler::main().setNow(0); }
    ~Frames() override { Scheduler::main().clear(); }
    void run(double seconds) {
        // The 1e-9 keeps rounding in the summed t from adding a frame: 0.1 s is six frames, t from
        // 0 to 5/60, even if the next sum falls just short of 0.1.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) {
            now += kFrame;
            Scheduler::main().setNow(now);
            Scheduler::main().runFrame();
        }
    }
    double now = 0;
};

using LightCheckerTest = Frames;

TEST_F(LightCheckerTest, FiresOnceAfterThreeSecondsOn) {
    int fired = 0;
    LightChecker checker([&] { ++fired; });
    // 177 frames bring the time to 2.95 s, just short of the limit; the next six bring it to 3.05
    // s, just past it.
    run(2.95);
    EXPECT_EQ(fired, 0);
    run(0.1);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(checker.running());
    run(5);
    EXPECT_EQ(fired, 1);
}

TEST_F(LightCheckerTest, SwitchedOffEarlyNeverFiresAndAFreshOneCountsFromZero) {
    int fired = 0;
    auto checker = std::make_unique<LightChecker>([&] { ++fired; });
    run(2.9);
    checker->Cancel();  // off before 3 s
    run(1);
    EXPECT_EQ(fired, 0);
    checker = std::make_unique<LightChecker>([&] { ++fired; });  // on again
    // The scheduler's time already stands at 3.9 s here, so a count tied to it rather than to the
    // new checker's start would fire at once.
    run(2.9);
    EXPECT_EQ(fired, 0) << "the count must start again, not go on from 2.9 s";
    run(0.2);
    EXPECT_EQ(fired, 1);
}

TEST_F(LightCheckerTest, DestroyingItCancelsTheCount) {
    int fired = 0;
    {
        LightChecker checker([&] { ++fired; });
    }
    run(4);
    EXPECT_EQ(fired, 0);
}

TEST_F(LightCheckerTest, TheCallbackMayDropItsOwnChecker) {
    std::unique_ptr<LightChecker> checker;
    int fired = 0;
    checker = std::make_unique<LightChecker>([&] {
        // Counted before the reset, because the reset destroys the checker whose callback is still
        // running, and nothing captured may be used after that.
        ++fired;
        checker.reset();
    });
    run(4);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(checker, nullptr);
}

/// An examiner that records what the bus tells it.
struct RecordingExamer : K3Examer {
    RecordingExamer() : K3Examer(nullptr, nullptr, true) {}
    void OnThrottlePressed(bool pressed) override { seen.push_back(pressed ? "throttle" : "throttle up"); }
    void OnBreakPressed(bool pressed) override { seen.push_back(pressed ? "brake" : "brake up"); }
    void OnGearChanged(GearEnum) override { seen.push_back("gear"); }
    void fault(K3KouFen code) { KouFen(code); }
    std::vector<std::string> seen;
};

TEST(K3ExamerTest, HearsTheBusUntilReleasedAndReportsEveryFaultAtAHundred) {
    auto& bus = VehicleStateShadow::Instance();
    RecordingExamer examer;
    std::vector<std::pair<K3KouFen, int>> faults;
    examer.kouFenCallback = [&](K3KouFen code, int points) { faults.emplace_back(code, points); };
    bus.throttlePresseCallback(true);
    bus.breakPressedCallback(true);
    bus.gearChangeCallback(GearEnum::Gear1);
    examer.fault(K3KouFen::TurnLightLessThan3S);
    EXPECT_EQ(examer.seen, (std::vector<std::string>{"throttle", "brake", "gear"}));
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0], std::pair(K3KouFen::TurnLightLessThan3S, 100));
    examer.Release();
    // The same bus call that was recorded above must now leave `seen` at its three entries, and
    // the second fault must not reach the callback.
    bus.throttlePresseCallback(false);
    examer.fault(K3KouFen::NotUseOrMisuseTurnLight);
    EXPECT_EQ(examer.seen.size(), 3u);
    EXPECT_EQ(faults.size(), 1u);
}

}  // namespace
}  // namespace vesk
