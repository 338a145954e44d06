// What the learner does around a run of reverse parking: restart, mode switches, a route change and leaving. Each
// must leave the fresh run clean: no count-down of the old run, the kerbs as the mode needs them, no announcement
// from a lesson that has gone.

#include "foundation/scene/scene_misc_data.h"
#include "yard_lesson_fixture.h"

namespace vesk::testing {
namespace {

bool kerbsOn(YardLesson& yard) {
    auto* misc = yard.lesson()->k2SceneMiscData();
    if (!misc || misc->curbColliders.empty()) return false;
    for (auto& kerb : misc->curbColliders)
        if (!kerb || !kerb->enabled()) return false;
    return true;
}
bool kerbsOff(YardLesson& yard) {
    auto* misc = yard.lesson()->k2SceneMiscData();
    if (!misc || misc->curbColliders.empty()) return false;
    for (auto& kerb : misc->curbColliders)
        if (kerb && kerb->enabled()) return false;
    return true;
}

TEST(ReverseParkingLesson, TheKerbsFollowEveryModeChange) {
    YardLesson yard({LessonMode::Education, LicenseType::C1, 0});
    ASSERT_TRUE(yard.started());
    yard.seconds(0.1f);
    EXPECT_TRUE(kerbsOff(yard)) << "the demonstration car passes them";
    yard.lesson()->SwitchToExercise();
    yard.seconds(0.1f);
    EXPECT_TRUE(kerbsOn(yard));
    yard.lesson()->SwitchToEducation();
    yard.seconds(0.1f);
    EXPECT_TRUE(kerbsOff(yard));
    yard.lesson()->SwitchToExam();
    yard.seconds(0.1f);
    EXPECT_TRUE(kerbsOn(yard));
}

TEST(ReverseParkingLesson, ARestartStopsTheOldRunsCountDownAndAnnouncesTheGoAgain) {
    YardLesson yard({LessonMode::Exam, LicenseType::C1, 0});
    ASSERT_TRUE(yard.started());
    yard.seconds(0.1f);
    auto* exam = yard.part<DaoCheExam>();
    ASSERT_NE(exam, nullptr);
    // As if stopped past the control line: reverse starts the item's 210 s.
    exam->phaseDetection()->SetPhase(DaoChePhase::StopAndToBackR);
    exam->examer()->SetPhase(DaoChePhase::StopAndToBackR);
    yard.window()->OnGearChanged(GearEnum::GearR);
    ASSERT_TRUE(yard.lesson()->timmer()->IsTiming());
    yard.seconds(3);
    yard.spoken();
    yard.lesson()->ReStart();
    yard.seconds(0.1f);
    EXPECT_FALSE(yard.lesson()->timmer()->IsTiming()) << "the fresh run is not charged the old run's time";
    EXPECT_EQ(yard.part<DaoCheExam>()->phaseDetection()->phase(), DaoChePhase::Begin) << "found again from the start";
    yard.seconds(0.7f);
    auto spoken = yard.spoken();
    const auto* table = yard.lesson()->k2ExamTextAudio();
    EXPECT_NE(std::find(spoken.begin(), spoken.end(), table->GetGoAudio(LessonType::DaoChe).key), spoken.end());
}

TEST(ReverseParkingLesson, LeavingDuringTheGoWaitSaysNothingMore) {
    YardLesson yard({LessonMode::Exercise, LicenseType::C1, 0});
    ASSERT_TRUE(yard.started());
    yard.seconds(6);  // the first go announcement has been said
    yard.lesson()->ReStart();
    yard.spoken();
    yard.lesson()->Exit();
    yard.seconds(1);
    EXPECT_TRUE(yard.spoken().empty());
}

TEST(ReverseParkingLesson, AnExamChangesRouteWithoutGuideMarks) {
    YardLesson yard({LessonMode::Exam, LicenseType::C2, 0});
    ASSERT_TRUE(yard.started());
    yard.seconds(0.1f);
    ASSERT_EQ(yard.lesson()->indicatorManager, nullptr);
    yard.lesson()->SetRoute(1);
    yard.seconds(0.1f);
    const auto* garage = dynamic_cast<const DaoCheEnvData*>(yard.lesson()->curEnv);
    ASSERT_NE(garage, nullptr);
    EXPECT_EQ(garage->type, DaoCheType::Left);
    // The car waits at the Left garage's start: on the lane side, which is +x there.
    Vec3 at = garage->ToLocalPos(yard.car()->object().position());
    EXPECT_NEAR(at.x, -garage->spawnPoint.position.x, 0.3f);
    EXPECT_NEAR(at.z, garage->spawnPoint.position.z, 0.3f);
    EXPECT_EQ(yard.lesson()->curRoute(), 1);
    auto errors = yard.errors();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace vesk::testing

namespace vesk::testing {
namespace {

TEST(ReverseParkingLesson, TheExamEndsBelowThePassMarkAndOnlyAPassIsCalledFinished) {
    YardLesson yard({LessonMode::Exam, LicenseType::C1, 0});
    ASSERT_TRUE(yard.started());
    auto* lesson = yard.lesson();
    const auto* table = lesson->k2ExamTextAudio();
    ASSERT_EQ(table->GetPoint(C1C2KouFen::Stay2Secends5), 5);
    for (int i = 0; i < 4; ++i) lesson->OnKouFen(C1C2KouFen::Stay2Secends5);
    EXPECT_EQ(lesson->examData().currentPoint, kPassMark);
    EXPECT_FALSE(lesson->isFinished) << "80 still passes";
    lesson->OnKouFen(C1C2KouFen::DaoCheStopRight);
    EXPECT_EQ(lesson->examData().kouFenRecord().records().size(), 1u) << "a right stop costs nothing and is not listed";
    lesson->OnKouFen(C1C2KouFen::Stay2Secends5);
    EXPECT_TRUE(lesson->isFinished);
    lesson->OnKouFen(C1C2KouFen::WheelOnRoadLine);
    EXPECT_EQ(lesson->examData().currentPoint, kPassMark - 5) << "a fault after the end is ignored";
    // Five deductions and the end wait their turn behind one another.
    const auto spoken = spokenUntilQuiet(yard, 30);
    auto said = [&](const AssetRef& line) { return std::count(spoken.begin(), spoken.end(), line.key); };
    EXPECT_EQ(said(table->GetFinishAudio(LessonType::DaoChe)), 0) << "a failed exam is not announced as finished";
    EXPECT_EQ(said(table->GetAudio(C1C2KouFen::DaoCheStopRight)), 1);
    EXPECT_EQ(said(table->GetAudio(C1C2KouFen::WheelOnRoadLine)), 0);
}

}  // namespace
}  // namespace vesk::testing
