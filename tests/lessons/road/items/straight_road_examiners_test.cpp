// The examiners of the items along a straight road, judged on the town's road map with a fake car: a correct run
// of each, and the faults each raises, one table a rule.

#include <functional>
#include <string>

#include "lessons/road/busstation/bus_station.h"
#include "lessons/road/gearupdown/gear_up_down.h"
#include "lessons/road/meeting/meeting_car.h"
#include "lessons/road/pullover/pull_over.h"
#include "lessons/road/startgo/start_to_go.h"
#include "lessons/road/straight/straight_driving.h"
#include "road_item_fixture.h"

namespace vesk::testing {
namespace {

using Codes = std::vector<K3KouFen>;
using K = K3KouFen;

// --- Starting off ---

struct StartCase {
    const char* name;
    // Prepares the bus before the throttle press. The last argument runs the examiner for that
    // many seconds, so each case decides how long a signal has been on.
    std::function<void(RoadItemTest&, VehicleStateShadow&, const std::function<void(double)>&)> before;
    Codes codes;
};

class StartToGoTest : public RoadItemTest, public ::testing::WithParamInterface<StartCase> {};

// The press must raise the faults by itself: no time is run between it and the first comparison.
// The preparation comes after the examiner is made, so that the examiner is there to see each
// signal and look.
TEST_P(StartToGoTest, ChecksAtTheFirstThrottlePress) {
    place(LessonType::StartToGo, -2, kOuterLane, 0);
    auto examiner = make<StartToGoExaminer>();
    auto wait = [&](double s) { run(*examiner, s); };
    GetParam().before(*this, bus(), wait);
    bus().SetThrottlePressed(true);
    EXPECT_EQ(codes, GetParam().codes);
    // Nothing later is judged again.
    wait(4);
    // The list adds up over the whole test, so a second judgement would show as repeated codes.
    bus().SetThrottlePressed(true);
    EXPECT_EQ(codes, GetParam().codes);
}

const StartCase kStartCases[] = {
    {"signal 3 s, look, first gear, handbrake off",
     [](RoadItemTest&, VehicleStateShadow& b, auto wait) {
         b.lightState(TurnLightState::Left);
         b.LookLeft();
         b.gear(GearEnum::Gear1);
         b.handBreak(false);
         wait(3.1);
     },
     {}},
    {"no signal and no look",
     [](RoadItemTest&, VehicleStateShadow&, auto wait) { wait(4); },
     {K::NotUseOrMisuseTurnLight, K::NotLookaroundBeforeStarting}},
    {"signal only 2 s",
     [](RoadItemTest&, VehicleStateShadow& b, auto wait) {
         b.LookLeft();
         b.lightState(TurnLightState::Left);
         wait(2);
     },
     {K::TurnLightLessThan3S}},
    {"signal off after 2 s, on again for 3 s",
     [](RoadItemTest&, VehicleStateShadow& b, auto wait) {
         b.LookLeft();
         b.lightState(TurnLightState::Left);
         // These 2 s alone would be too short, as in the case before. The empty list shows that
         // the first attempt is not held against the driver once the second signal has lasted its
         // 3 s.
         wait(2);
         b.lightState(TurnLightState::Off);
         wait(1);
         b.lightState(TurnLightState::Left);
         wait(3.1);
     },
     {}},
    {"second gear and the handbrake still on are marked, not deducted",
     [](RoadItemTest&, VehicleStateShadow& b, auto wait) {
         b.LookLeft();
         b.lightState(TurnLightState::Left);
         // Neither the gear nor the handbrake, which this case leaves untouched, adds a code; with
         // the signal and the look in order the list stays empty.
         b.gear(GearEnum::Gear2);
         wait(3.1);
     },
     {}},
};

// GoogleTest allows only letters, digits and underscores in a parameter's name, so the index
// stands in for the case's text. A case inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Cases, StartToGoTest, ::testing::ValuesIn(kStartCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(RoadItemTest, StartingOffEndsWhenTheFrontPassesTheEndAndRestartsClean) {
    float along = -2;
    place(LessonType::StartToGo, along, kOuterLane, 0);
    auto examiner = make<StartToGoExaminer>();
    bus().lightState(TurnLightState::Left);
    run(*examiner, 3.1);
    EXPECT_TRUE(examiner->isLeftLightOpened3s);
    // 12 s at 3 m/s is 36 m, from 2 m before the start to about 34 m past it, which takes the
    // front over the item's end.
    run(*examiner, 12, LessonType::StartToGo, &along, kOuterLane, 3);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(codes, Codes{}) << "never checked: no throttle press";
    examiner->ReStart();
    EXPECT_FALSE(examiner->isLeftLightOpened3s || examiner->isChecked || examiner->isFinished);
    // The light still stands at Left from the first run; going through Off makes the second signal
    // a new one with its own count.
    bus().lightState(TurnLightState::Off);
    bus().lightState(TurnLightState::Left);
    run(*examiner, 1);
    bus().SetThrottlePressed(true);
    EXPECT_EQ(codes, (Codes{K::TurnLightLessThan3S, K::NotLookaroundBeforeStarting}));
    // The signal has now been on for 4 s in all, past the 3 s limit, yet the flag must stay false
    // because the check was made after 1 s.
    run(*examiner, 3);
    EXPECT_FALSE(examiner->isLeftLightOpened3s) << "a count still running at the check never ticks afterwards";
}

// --- Straight driving ---

TEST_F(RoadItemTest, StraightDrivingHeldStillWithBothLooksPasses) {
    float along = -3;
    place(LessonType::StraightDriving, along, kOuterLane);
    bus().SetSteerWheel(0.2f);  // before the item: the value at its start is the reference
    auto examiner = make<StraightDrivingExaminer>();
    run(*examiner, 1, LessonType::StraightDriving, &along, kOuterLane, 8);
    ASSERT_TRUE(examiner->isStarted());
    // 0.04 off the reference of 0.2 is tolerated, while the next test has a wheel at 0.06
    // deducted. Measured from zero, 0.24 would be far too much.
    bus().SetSteerWheel(0.24f);
    bus().LookLeft();
    bus().LookRight();
    run(*examiner, 15, LessonType::StraightDriving, &along, kOuterLane, 8);
    EXPECT_EQ(codes, Codes{});
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(examiner->isVehicleStable);
}

TEST_F(RoadItemTest, StraightDrivingDeductsASwerveAtOnceAndMissingLooksAtTheEnd) {
    float along = -3;
    place(LessonType::StraightDriving, along, kOuterLane);
    auto examiner = make<StraightDrivingExaminer>();
    bus().LookRight();  // before the start: does not count
    run(*examiner, 1, LessonType::StraightDriving, &along, kOuterLane, 8);
    bus().SetSteerWheel(0.06f);
    // Compared with no run in between: the fault comes with the steering value itself, not with
    // the next step.
    EXPECT_EQ(codes, Codes{K::NotKeepVehicleStraight});
    // A second, larger swerve. The final list still holds one NotKeepVehicleStraight, so the fault
    // is not repeated within the item.
    bus().SetSteerWheel(-0.3f);
    bus().LookRight();
    run(*examiner, 15, LessonType::StraightDriving, &along, kOuterLane, 8);
    EXPECT_EQ(codes, (Codes{K::NotKeepVehicleStraight, K::NotLookTrafficThroughMirrors}));
    EXPECT_TRUE(examiner->lookedRight() && !examiner->lookedLeft());
}

// --- Meeting, bus stop, gears ---

struct PassCase {
    const char* name;
    LessonType lesson;
    float across;
    float kmh;
    GearEnum startGear;
    std::function<std::unique_ptr<K3Examer>(RoadItemTest&)> make;
    /// Done 1 s into the item.
    std::function<void(VehicleStateShadow&)> inside;
    Codes codes;
};

class PassTest : public RoadItemTest, public ::testing::WithParamInterface<PassCase> {};

// The speed belongs to the case and is kept throughout: pressing the brake in `inside` changes the
// bus, not the movement. That is how a case can brake and still go through the bus stop at 45
// km/h.
TEST_P(PassTest, JudgesAtTheEnd) {
    const auto& c = GetParam();
    float along = -3;
    place(c.lesson, along, c.across, c.kmh);
    bus().gear(c.startGear);
    auto examiner = c.make(*this);
    // 1 s is enough to pass the start from 3 m before it: 20 km/h is 5.56 m/s, so the car is about
    // 2.6 m into the item when `inside` acts.
    run(*examiner, 1, c.lesson, &along, c.across, c.kmh / 3.6f);
    c.inside(bus());
    run(*examiner, 40, c.lesson, &along, c.across, c.kmh / 3.6f);
    EXPECT_EQ(codes, c.codes);
    EXPECT_EQ(finished, 1);
}

// Gives the table a plain function for each examiner type, because `make` takes the type as a
// template argument and a row can hold only a value.
template <class E>
std::unique_ptr<K3Examer> examinerOf(RoadItemTest& t) {
    return t.make<E>();
}

const PassCase kPassCases[] = {
    {"meeting: brake and keep right",
     LessonType::MeetingCar,
     kInnerLane,
     20,
     GearEnum::Gear2,
     examinerOf<MeetingCarExaminer>,
     [](VehicleStateShadow& b) {
         b.SetBreakPressed(true);
         b.SetSteerWheel(0.1f);
     },
     {}},
    {"meeting: neither",
     LessonType::MeetingCar,
     kInnerLane,
     20,
     GearEnum::Gear2,
     examinerOf<MeetingCarExaminer>,
     [](VehicleStateShadow& b) { b.SetSteerWheel(-0.2f); },
     {K::NotSlowDownAndKeepRight, K::NotSlowDownAsRequired}},
    {"bus stop: brake, both looks, slow",
     LessonType::BusStation,
     kOuterLane,
     25,
     GearEnum::Gear2,
     examinerOf<BusStationExaminer>,
     [](VehicleStateShadow& b) {
         b.SetBreakPressed(true);
         b.LookLeft();
         b.LookRight();
     },
     {}},
    {"bus stop: through at 45 km/h",
     LessonType::BusStation,
     kOuterLane,
     45,
     GearEnum::Gear2,
     examinerOf<BusStationExaminer>,
     [](VehicleStateShadow& b) {
         b.SetBreakPressed(true);
         b.LookLeft();
         b.LookRight();
     },
     {K::NotSlowDownAsRequired}},
    {"bus stop: no brake, a look left only",
     LessonType::BusStation,
     kOuterLane,
     25,
     GearEnum::Gear2,
     examinerOf<BusStationExaminer>,
     [](VehicleStateShadow& b) { b.LookLeft(); },
     {K::NotSlowDownAsRequired, K::NoLookLeftRight}},
    {"gears: up and down",
     LessonType::GearUpDown,
     kOuterLane,
     20,
     GearEnum::Gear2,
     examinerOf<GearUpDownExaminer>,
     [](VehicleStateShadow& b) {
         // From second gear this is one shift up and one down, and both are needed: the cases
         // below without a shift up, 2 to 1 and D to N, are faulted.
         b.gear(GearEnum::Gear3);
         b.gear(GearEnum::Gear2);
     },
     {}},
    {"gears: down only",
     LessonType::GearUpDown,
     kOuterLane,
     20,
     GearEnum::Gear2,
     examinerOf<GearUpDownExaminer>,
     [](VehicleStateShadow& b) { b.gear(GearEnum::Gear1); },
     {K::NotUpDownGearAsInstructed}},
    {"gears: an automatic car's D",
     LessonType::GearUpDown,
     kOuterLane,
     20,
     GearEnum::GearD,
     examinerOf<GearUpDownExaminer>,
     [](VehicleStateShadow& b) { b.gear(GearEnum::GearN); },
     {K::NotUpDownGearAsInstructed}},
};

INSTANTIATE_TEST_SUITE_P(Cases, PassTest, ::testing::ValuesIn(kPassCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// --- Pulling over ---

struct StopCase {
    const char* name;
    float stopAcross;  ///< m of the car's middle right of the centre line where it stops
    bool handbrake;
    Codes codes;
};

class PullOverTest : public RoadItemTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(PullOverTest, JudgesTwoSecondsAfterTheStop) {
    const auto& c = GetParam();
    float along = -3;
    place(LessonType::PullOver, along, kOuterLane, 15);
    auto examiner = make<PullOverExaminer>();
    run(*examiner, 1, LessonType::PullOver, &along, kOuterLane, 4);
    bus().LookRight();
    bus().lightState(TurnLightState::Right);
    run(*examiner, 3.2, LessonType::PullOver, &along, kOuterLane, 4);
    // The stop is made by placing the car at rest where the drive ended, moved sideways. At 6.05 m
    // its right side is at 6.95 m, which leaves 0.45 m to the edge.
    place(LessonType::PullOver, along, c.stopAcross, 0);
    if (c.handbrake) bus().handBreak(true);
    // Just past the 2 s after which the stop is judged. The item itself ends a little later,
    // between 2.1 and 2.6 s.
    run(*examiner, 2.1);
    EXPECT_EQ(codes, c.codes);
    EXPECT_EQ(finished, 0);
    run(*examiner, 0.5);
    EXPECT_EQ(finished, 1);
}

// The edge lies 7.4 m from the centre line; the fake car's right side 0.9 m from its middle.
const StopCase kStopCases[] = {
    {"0.2 m from the edge, handbrake on", 6.3f, true, {}},
    {"0.45 m", 6.05f, true, {K::MoreThan30cmLess50cmAfterStopping}},
    {"0.6 m", 5.9f, true, {K::MoreThan50cmAfterStopping}},
    {"no handbrake", 6.3f, false, {K::NotHandbreakAfterParking}},
};

INSTANTIATE_TEST_SUITE_P(Cases, PullOverTest, ::testing::ValuesIn(kStopCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(RoadItemTest, PullingOverWithoutAStopIsJudgedAtTheEnd) {
    float along = -3;
    place(LessonType::PullOver, along, kOuterLane, 15);
    auto examiner = make<PullOverExaminer>();
    run(*examiner, 1, LessonType::PullOver, &along, kOuterLane, 4);
    bus().lightState(TurnLightState::Right);
    run(*examiner, 2, LessonType::PullOver, &along, kOuterLane, 4);
    bus().lightState(TurnLightState::Off);  // off before 3 s
    // 120 m at a steady 4 m/s, so no stop triggers the judgement and the item's end must do it,
    // with the gap to the edge and the handbrake included.
    run(*examiner, 30, LessonType::PullOver, &along, kOuterLane, 4);
    EXPECT_EQ(codes, (Codes{K::NotPullOverInPrescribedDistance, K::NotLookAroundTrafficBeforeStop,
                            K::TurnLightLessThan3S, K::MoreThan50cmAfterStopping, K::NotHandbreakAfterParking}));
    EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace vesk::testing
