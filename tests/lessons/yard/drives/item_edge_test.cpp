// The moments of side parking, the slope and the curve where a learner might be judged wrongly: a throttle let go
// on the slope's line is not a start, only the first touch after the parking stop is judged, and a short stop in
// the curve is free.

#include "item_drive_fixture.h"

namespace vesk::testing {
namespace {

TEST(SlopeStart, ALetGoThrottleIsNoStart) {
    ItemDrive drive({LessonMode::Exam, LicenseType::C1, 0, LessonType::PoDao});
    ASSERT_TRUE(drive.ready());
    ASSERT_TRUE(drive.learn(drive.plan(), [&] { return drive.in(PoDaoPhase::StopAndToStart); }));
    drive.brake();
    drive.handbrake(true);
    // A release alone, as when a foot comes off a pedal it never pressed.
    drive.yard().window()->OnButtonClicked(LessonMainWindow::ElementType::Throttle, EventType::PointerUp);
    drive.stand(0.5f);
    EXPECT_TRUE(drive.in(PoDaoPhase::StopAndToStart));
    drive.throttle(true);
    drive.yard().seconds(0.1f);
    drive.throttle(false);
    EXPECT_TRUE(drive.in(PoDaoPhase::ToFinish)) << "a press is the start";
    EXPECT_TRUE(drive.lesson().examData().kouFenRecord().records().empty());
}

TEST(SideParkingExit, OnlyTheFirstTouchAfterTheStopIsJudged) {
    ItemDrive drive({LessonMode::Exam, LicenseType::C1, 0, LessonType::CheFang});
    ASSERT_TRUE(drive.ready());
    ASSERT_TRUE(drive.glide([&](const GlidePoint&) { return drive.in(CheFangPhase::ParkStopAndToOut); }));
    drive.signal(TurnLightState::Left);
    drive.gear(GearEnum::Gear1);
    for (bool pressed : {true, false}) drive.throttle(pressed);
    drive.signal(TurnLightState::Off);
    for (bool pressed : {true, false}) drive.throttle(pressed);
    drive.stand(0.5f);
    EXPECT_TRUE(drive.lesson().examData().kouFenRecord().records().empty());
}

TEST(CurveStop, ASecondsStopInTheBendIsFree) {
    ItemDrive drive({LessonMode::Exam, LicenseType::C1, 0, LessonType::QuXian});
    ASSERT_TRUE(drive.ready());
    bool stood = false;
    ASSERT_TRUE(drive.glide([&](const GlidePoint&) {
        if (drive.in(QuXianPhase::ToAndTurnBack) && !stood) {
            drive.stand(1.2f);
            stood = true;
        }
        return drive.in(QuXianPhase::Finish);
    }));
    drive.stand(0.5f);
    EXPECT_TRUE(drive.lesson().isFinished);
    EXPECT_EQ(drive.lesson().examData().currentPoint, ExamData::kFullPoints);
}

}  // namespace
}  // namespace vesk::testing
