// Reverse parking run whole, as the demonstrator drives it, in the helped run and in the exam, on both garages and
// for both licences: the item finishes with full points, the guide marks follow the phases in the helped run, and
// the finish is announced.

#include "foundation/audio/start_end_audio.h"
#include "yard_lesson_fixture.h"

namespace vesk::testing {
namespace {

class ReverseParkingWholeRun : public ::testing::TestWithParam<YardRun> {};

// The car is placed along the demonstrator's plan frame by frame, so this checks how the lesson
// judges an ideal path, not the pedals or the steering input.
TEST_P(ReverseParkingWholeRun, FinishesWithFullPoints) {
    const YardRun run = GetParam();
    PlannedDrive drive(run);
    // glide() dereferences the plan, so a run without one has to stop here.
    ASSERT_TRUE(drive.ready()) << describe(run);
    auto* lesson = drive.yard().lesson();
    std::vector<std::string> spoken;
    // Counts of glide samples, checked only for being above zero, so a change in plan length or
    // stand times does not matter.
    int topLineLit = 0, cornerLit = 0, sideViewOn = 0, sideViewOffInGarage = 0;
    // Called after each 0.02 m step (1.2 m/s at 60 frames a second) and once at the end of each
    // stand. Returning false throughout carries the car to the end of the plan.
    drive.glide([&](const GlidePoint&) {
        // spoken() hands over only the lines since its last call, so they are gathered here for
        // the search at the end.
        for (auto& line : drive.yard().spoken()) spoken.push_back(line);
        // Null in an exam, which leaves both mark counts at zero.
        if (auto* marks = lesson->indicatorManager.get()) {
            if (marks->IsActive(K2Indicator::DaoCheTopStopLine)) ++topLineLit;
            if (marks->IsActive(run.route == 0 ? K2Indicator::DaoCheBackLeftCorner
                                               : K2Indicator::DaoCheBackRightCorner))
                ++cornerLit;
        }
        auto* side = lesson->cameraViews().sideCamera();
        auto phase = drive.phase();
        bool nearingLine = phase == DaoChePhase::ToStopForRPark || phase == DaoChePhase::ToStopForLPark;
        if (nearingLine && side && side->enabled()) ++sideViewOn;
        // A missing side camera counts as off here, but never as on above.
        if (phase == DaoChePhase::ToParkStopR && (!side || !side->enabled())) ++sideViewOffInGarage;
        return false;
    });
    drive.yard().driver().stepUntil(
        [&] {
            // Drained before the check, so that lines from the last step are kept when the wait
            // ends. The finish line may still be queued when the glide is over.
            for (auto& line : drive.yard().spoken()) spoken.push_back(line);
            auto* audio = StartEndAudio::Instance();
            return lesson->isFinished && audio && !audio->IsPlaying() && audio->WaitingCount() == 0;
        },
        10 * kFramesASecond);
    EXPECT_TRUE(lesson->isFinished) << describe(run);
    EXPECT_EQ(lesson->examData().currentPoint, ExamData::kFullPoints) << describe(run);
    EXPECT_TRUE(lesson->examData().kouFenRecord().records().empty()) << describe(run);
    const auto* table = lesson->k2ExamTextAudio();
    for (const auto& line : {table->GetStartAudio(LessonType::DaoChe), table->GetFinishAudio(LessonType::DaoChe)})
        EXPECT_NE(std::find(spoken.begin(), spoken.end(), line.key), spoken.end()) << describe(run) << line.key;
    EXPECT_GT(sideViewOn, 0) << "the side view shows the front wheel nearing each control line";
    EXPECT_GT(sideViewOffInGarage, 0) << "and goes once the car stops at the line";
    auto* top = lesson->cameraViews().topViewManager();
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->visible()) << "the top view frames the garage";
    if (run.mode == LessonMode::Exercise) {
        EXPECT_GT(topLineLit, 0) << "the upper control line is lit on the way to it";
        EXPECT_GT(cornerLit, 0) << "the garage's far corner is marked while backing in";
    } else {
        EXPECT_EQ(lesson->indicatorManager, nullptr) << "an exam shows no marks";
    }
    auto errors = drive.yard().errors();
    // The message is built only when the check fails, so front() is not reached on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Four of the eight combinations, chosen so that every pairing of mode with licence, mode with
// garage and licence with garage occurs once.
INSTANTIATE_TEST_SUITE_P(BothModesGaragesAndLicences, ReverseParkingWholeRun,
                         ::testing::Values(YardRun{LessonMode::Exercise, LicenseType::C1, 0},
                                           YardRun{LessonMode::Exam, LicenseType::C1, 1},
                                           YardRun{LessonMode::Exercise, LicenseType::C2, 1},
                                           YardRun{LessonMode::Exam, LicenseType::C2, 0}),
                         [](const ::testing::TestParamInfo<YardRun>& info) {
                             // Gives names such as ExerciseC1Right. describe() would not do, as
                             // its space is not allowed in a test name.
                             return std::string(info.param.mode == LessonMode::Exam ? "Exam" : "Exercise") +
                                    (info.param.licence == LicenseType::C1 ? "C1" : "C2") +
                                    (info.param.route == 0 ? "Right" : "Left");
                         });

}  // namespace
}  // namespace vesk::testing
