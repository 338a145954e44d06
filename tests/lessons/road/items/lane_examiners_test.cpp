// The lane-change and overtaking items on the town's road map with a fake car: their phases, the 3 s signal rule
// at the change, the looks, and the run that never changes lane.

#include "lessons/road/changelanes/change_lanes.h"
#include "lessons/road/overtake/overtake.h"
#include "road_item_fixture.h"

namespace vesk::testing {
namespace {

using Codes = std::vector<K3KouFen>;
using K = K3KouFen;

/// A lane change driven with the fake car: the examiner and tracker of the exam, updated examiner first.
struct LaneChangeRun {
    // `along` already holds -3 here, as member initialisers run before the body, so the car begins
    // 3 m before the item's start. The phase callback captures `this`: a run must not be copied or
    // moved once built.
    explicit LaneChangeRun(RoadItemTest& t) : t(t) {
        examiner = t.make<ChangeLanesExaminer>();
        tracker = std::make_unique<ChangeLanePhaseDetection>(&t.car, &t.map);
        tracker->phaseChangeCallback = [this](ChangeLanePhase p) { examiner->SetPhase(p); };
        t.place(LessonType::ChangeLanes, along, kOuterLane);
    }
    /// Drives `seconds` at 5 m/s at `across`, the examiner and tracker updated each frame.
    void drive(double seconds, float across) {
        // The fixture's `run` updates one object a frame, so this joins the two. With the examiner
        // first, a phase the tracker finds in its update is acted on by the examiner's `Update`
        // only in the next frame.
        struct Both {
            LaneChangeRun& r;
            void Update() {
                r.examiner->Update();
                r.tracker->Update();
            }
        } both{*this};
        // `along` is passed by address, so successive drives carry on from where the last one
        // ended. `across` takes effect at once: a change of lane is a sidestep from 5.65 to 2.0 m
        // within one frame. The car still reports the 20 km/h set by `place`, whatever the slide
        // speed.
        t.run(both, seconds, LessonType::ChangeLanes, &along, across, 5);
    }
    RoadItemTest& t;
    float along = -3;
    std::unique_ptr<ChangeLanesExaminer> examiner;
    std::unique_ptr<ChangeLanePhaseDetection> tracker;
};

// At 5 m/s the first second takes the car from -3 to 2 m, past the start. The signal then burns
// 3.2 s before the sidestep at about 18 m. After 0.5 + 3.3 s in the new lane it has gone 19 m,
// short of the 20; another 0.4 s makes 21 m and ends the item.
TEST_F(RoadItemTest, LaneChangeWithLookAndThreeSecondSignalPassesAndEnds20mOn) {
    LaneChangeRun r(*this);
    r.drive(1, kOuterLane);
    ASSERT_EQ(r.tracker->phase, ChangeLanePhase::ToChange);
    bus().LookLeft();
    bus().lightState(TurnLightState::Left);
    r.drive(3.2, kOuterLane);
    r.drive(0.5, kInnerLane);
    EXPECT_EQ(r.tracker->phase, ChangeLanePhase::ToFinish);
    EXPECT_EQ(codes, Codes{});
    r.drive(3.3, kInnerLane);
    EXPECT_EQ(finished, 0);
    r.drive(0.4, kInnerLane);
    EXPECT_EQ(finished, 1) << "20 m after reaching the new lane";
}

// The signal is only 2 s old at the sidestep. The last two seconds bring it to 4.5 s, so a count
// left running by the check would have set the flag by then.
TEST_F(RoadItemTest, LaneChangeTooSoonAfterTheSignalAndWithoutALook) {
    LaneChangeRun r(*this);
    r.drive(1, kOuterLane);
    bus().lightState(TurnLightState::Left);
    r.drive(2, kOuterLane);
    r.drive(0.5, kInnerLane);
    EXPECT_EQ(codes, (Codes{K::TurnLightLessThan3S, K::NotLookBeforeChangeLane}));
    EXPECT_EQ(r.examiner->runningCounts(), 0u) << "the check stops the count";
    r.drive(2, kInnerLane);
    EXPECT_FALSE(r.examiner->isLeftLightOpend3s);
}

// The count runs from switching on, and switching off does not cancel it: 0.5 + 3 s have passed at
// the change, though the light is dark by then.
TEST_F(RoadItemTest, LaneChangeSignalOnAndOffEarlierStillCountsItsThreeSeconds) {
    LaneChangeRun r(*this);
    r.drive(1, kOuterLane);
    bus().LookLeft();
    bus().lightState(TurnLightState::Left);
    r.drive(0.5, kOuterLane);
    bus().lightState(TurnLightState::Off);
    r.drive(3, kOuterLane);
    r.drive(0.5, kInnerLane);
    EXPECT_EQ(codes, Codes{});
}

// Switching on twice starts two counts, about 1 s and 0.5 s old at the restart. The 4 s drive
// afterwards outlasts what either had left, so a survivor would set the flag.
TEST_F(RoadItemTest, LaneChangeRestartStopsEveryCountStillRunning) {
    LaneChangeRun r(*this);
    r.drive(1, kOuterLane);
    for (int i = 0; i < 2; ++i) {
        bus().lightState(TurnLightState::Left);
        r.drive(0.5, kOuterLane);
        bus().lightState(TurnLightState::Off);
    }
    EXPECT_EQ(r.examiner->runningCounts(), 2u);
    r.examiner->ReStart();
    EXPECT_EQ(r.examiner->runningCounts(), 0u);
    r.drive(4, kOuterLane);
    EXPECT_FALSE(r.examiner->isLeftLightOpend3s) << "no count of the old run may tick the new one";
}

// 25 s at 5 m/s slides the car 125 m, to about 122 m past the start. Signal and look go unjudged
// because no change took place, and the single finish shows that later frames do not report it
// again.
TEST_F(RoadItemTest, LaneChangeNeverMadeEndsAtTheItemsEndWithCodeOneAlone) {
    LaneChangeRun r(*this);
    r.drive(25, kOuterLane);
    EXPECT_EQ(codes, Codes{K::NotFollowInstructionOfExaminer});
    EXPECT_EQ(finished, 1);
}

/// An overtaking's examiner, told its phases as the tracker would (the tracker follows a lesson car).
struct OvertakeRun {
    // No tracker here: the tests call `SetPhase` themselves, and the car stays 3 m before the
    // start.
    explicit OvertakeRun(RoadItemTest& t) {
        t.place(LessonType::Overtake, -3, kOuterLane);
        examiner = t.make<OvertakeExaminer>();
    }
    std::unique_ptr<OvertakeExaminer> examiner;
};

TEST_F(RoadItemTest, OvertakingChecksEachChangeByTheRearAndRaisesCodeOneForNoReturn) {
    OvertakeRun r(*this);
    r.examiner->SetPhase(OvertakePhase::Begin);
    bus().LookLeft();
    bus().lightState(TurnLightState::Left);
    // Called without `along`, this lets time pass and leaves the car in place; 3.1 s is just
    // enough for the 3 s count.
    run(*r.examiner, 3.1);
    EXPECT_TRUE(r.examiner->isLeftLightOpened3S);
    bus().lightState(TurnLightState::Right);  // before the left lane: not counted
    r.examiner->SetPhase(OvertakePhase::LeftLane);
    EXPECT_EQ(codes, Codes{});
    EXPECT_TRUE(r.examiner->isChangedLane);
    EXPECT_FALSE(r.examiner->isRightLightOpened);
    // The return is judged on its own: the earlier left look and signal do not serve for it, and
    // the right signal given too early was not counted, so both codes are raised.
    r.examiner->SetPhase(OvertakePhase::RightLane);
    EXPECT_EQ(codes, (Codes{K::NoLookTrafficConditionAfterOverTake, K::NotUseOrMisuseTurnLight}));
    r.examiner->SetPhase(OvertakePhase::Finish);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(codes.size(), 2u) << "changed and returned: no code 1";
}

// Skipping both lane phases leaves no change to judge, so neither the look nor the signal adds a
// code to the one raised at the finish.
TEST_F(RoadItemTest, OvertakingWithoutAChangeRaisesOnlyCodeOne) {
    OvertakeRun r(*this);
    r.examiner->SetPhase(OvertakePhase::Begin);
    r.examiner->SetPhase(OvertakePhase::Finish);
    EXPECT_EQ(codes, Codes{K::NotFollowInstructionOfExaminer});
}

}  // namespace
}  // namespace vesk::testing
