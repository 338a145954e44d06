// What a restart and a change of route leave behind in side parking, the slope and the curve: a fresh run is judged
// afresh as it leaves the bay, is not charged for the old run's clock or handbrake watch, and a change to the other
// curve takes that curve's demonstration with it.

#include "foundation/audio/start_end_audio.h"
#include "item_drive_fixture.h"

namespace vesk::testing {
namespace {

// Scans the score sheet for a record whose id equals the code's number and stops at the first
// match. An empty sheet gives false. It tells only that the rule was charged, not how often or for
// how many points.
bool charged(K2& lesson, C1C2KouFen code) {
    for (const auto& r : lesson.examData().kouFenRecord().records())
        if (r.id == static_cast<int>(code)) return true;
    return false;
}

// Signal and gear are set before the throttle because the first touch of the throttle after the
// parking stop is the one judged. A failed assertion returns from this helper alone, so callers
// wrap it in ASSERT_NO_FATAL_FAILURE to end the test too.
void leaveTheBay(ItemDrive& d, TurnLightState signal) {
    ASSERT_TRUE(d.glide([&](const GlidePoint&) { return d.in(CheFangPhase::ParkStopAndToOut); }));
    d.signal(signal);
    d.readyToDrive(GearEnum::Gear1);
    d.throttle(true);
    d.yard().seconds(0.3f);
    d.throttle(false);
    d.brake();
    d.stand(0.5f);
}

// Leaves the bay twice in one lesson: first with the left signal, which costs nothing, then after
// a restart with no signal, which must be charged.
TEST(SideParkingRestart, JudgesTheSignalAgainAsTheFreshRunLeavesTheBay) {
    ItemDrive drive({LessonMode::Exam, LicenseType::C1, 0, LessonType::CheFang});
    ASSERT_TRUE(drive.ready());
    ASSERT_NO_FATAL_FAILURE(leaveTheBay(drive, TurnLightState::Left));
    auto* exam = drive.yard().part<CheFangExam>();
    ASSERT_NE(exam, nullptr);
    EXPECT_TRUE(exam->examer()->outParkChecked());
    EXPECT_EQ(drive.lesson().examData().currentPoint, ExamData::kFullPoints);

    drive.lesson().ReStart();
    drive.signal(TurnLightState::Off);
    // Steps the restarted run for a few frames before the examiner's flag is read.
    drive.yard().seconds(0.2f);
    EXPECT_FALSE(exam->examer()->outParkChecked());
    ASSERT_NO_FATAL_FAILURE(leaveTheBay(drive, TurnLightState::Off));
    EXPECT_TRUE(charged(drive.lesson(), C1C2KouFen::SteerLightNo)) << "the fresh run leaves with no signal";
}

TEST(SideParkingRestart, StopsTheOldRunsCountDown) {
    ItemDrive drive({LessonMode::Exam, LicenseType::C1, 0, LessonType::CheFang});
    ASSERT_TRUE(drive.ready());
    ASSERT_TRUE(drive.glide([&](const GlidePoint&) { return drive.in(CheFangPhase::StopAndToBack); }));
    // Reverse gear in this phase starts the item's clock, so the restart has a running countdown
    // to stop.
    drive.gear(GearEnum::GearR);
    ASSERT_TRUE(drive.lesson().timmer() && drive.lesson().timmer()->IsTiming());

    drive.lesson().ReStart();
    drive.yard().seconds(1);
    ASSERT_NE(drive.lesson().timmer(), nullptr);
    EXPECT_FALSE(drive.lesson().timmer()->IsTiming());
    // Stands one second longer than the whole item time, so a countdown that survived the restart
    // would run out here and be charged.
    drive.stand(CheFangExamer::kItemTime + 1);
    EXPECT_FALSE(charged(drive.lesson(), C1C2KouFen::ExamOutTime90));
    EXPECT_EQ(drive.lesson().examData().currentPoint, ExamData::kFullPoints);
}

TEST(SlopeRestart, EndsTheOldRunsHandbrakeWatchAndCountDown) {
    ItemDrive drive({LessonMode::Exam, LicenseType::C1, 0, LessonType::PoDao});
    ASSERT_TRUE(drive.ready());
    ASSERT_TRUE(drive.learn(drive.plan(), [&] { return drive.in(PoDaoPhase::StopAndToStart); }));
    drive.brake();
    auto* exam = drive.yard().part<PoDaoExam>();
    ASSERT_NE(exam, nullptr);
    // Both the watch and the clock must be running before the restart, or the checks after it
    // would pass without proving anything.
    ASSERT_TRUE(exam->examer()->handbreakWatched());
    ASSERT_TRUE(drive.lesson().timmer() && drive.lesson().timmer()->IsTiming()) << "the 30 s to start";

    drive.lesson().ReStart();
    // No frame is stepped since ReStart, so the call itself has to end the watch and the clock.
    EXPECT_FALSE(exam->examer()->handbreakWatched());
    EXPECT_FALSE(drive.lesson().timmer()->IsTiming());
    // Outlasts both the 3 s handbrake watch and the 30 s start clock. The empty sheet then rules
    // out any other charge as well.
    drive.stand(PoDaoExamer::kStartTime + 1);
    EXPECT_TRUE(drive.lesson().examData().kouFenRecord().records().empty());
}

TEST(CurveRouteChange, TakesTheOtherCurvesDemonstration) {
    YardLesson yard({LessonMode::Exercise, LicenseType::C1, 0, LessonType::QuXian});
    ASSERT_TRUE(yard.started());
    auto* curve = dynamic_cast<QuXian*>(yard.k2());
    ASSERT_NE(curve, nullptr);
    yard.seconds(0.1f);
    ASSERT_EQ(curve->quxianType(), QuXianType::Left);
    // Kept by value, so the left curve's key is still there to compare after the route changes.
    const AssetRef left = curve->timelineAsset();

    curve->SetRoute(1);
    EXPECT_EQ(curve->quxianType(), QuXianType::Right);
    EXPECT_NE(curve->timelineAsset().key, left.key);
    // A key that merely differs could belong to any asset, so it is also matched to the right
    // curve's entry in the lesson data.
    EXPECT_EQ(curve->timelineAsset().key, curve->curLessonData->timeline[QuXian::kRightDemonstrations].key);
    auto* spawns = yard.driver().app().world().find("Environment/SpawnPoints/QuXian");
    ASSERT_NE(spawns, nullptr);
    EXPECT_EQ(spawns->local().scale.z, -1) << "the opening flight is mirrored onto the right curve";

    // The demonstration entered from there drives the right curve to its end.
    curve->SwitchToEducation();
    // The education part appears while the program steps, within 10 frames here, not 10 seconds.
    ASSERT_TRUE(yard.driver().stepUntil([&] { return yard.part<QuXianEducation>() != nullptr; }, 10));
    yard.driver().run("tap 教学模式车辆自动行驶，点击任意位置继续");
    int lineTouches = 0;
    yard.car()->controller()->wheelHitEdgeCallback = [&](WheelType) { ++lineTouches; };
    curve->SetEduPlaySpeed(2);
    bool finished = yard.driver().stepUntil(
        [&] {
            // Fetched afresh each frame and checked for null. The wait ends after 120 simulated
            // seconds, which at double speed covers 240 s of demonstration.
            auto* edu = yard.part<QuXianEducation>();
            return edu && edu->phaseDetection()->phase() == QuXianPhase::Finish;
        },
        120 * kFramesASecond);
    EXPECT_TRUE(finished);
    EXPECT_EQ(lineTouches, 0);
}

}  // namespace
}  // namespace vesk::testing
