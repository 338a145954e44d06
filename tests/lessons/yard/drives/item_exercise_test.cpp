// Side parking, the slope and the curves run whole in the helped run, as the demonstrator drives them: the item
// finishes with full points, the top view frames the item, and the guide marks light the lines the instructor
// names, phase by phase.

#include "foundation/audio/start_end_audio.h"
#include "item_drive_fixture.h"

namespace vesk::testing {
namespace {

struct HelpedRun {
    const char* name;
    YardRun run;
    /// Marks that must each be lit at some moment of the run.
    std::vector<K2Indicator> marks;
};

void PrintTo(const HelpedRun& r, std::ostream* out) {
    *out << r.name;
}

class YardItemHelpedRun : public ::testing::TestWithParam<HelpedRun> {};

TEST_P(YardItemHelpedRun, FinishesWithFullPointsAndLightsTheNamedMarks) {
    const HelpedRun& c = GetParam();
    ItemDrive drive(c.run);
    ASSERT_TRUE(drive.ready()) << c.name;
    auto& lesson = drive.lesson();
    std::vector<int> lit(c.marks.size(), 0);
    auto look = [&] {
        if (auto* marks = lesson.indicatorManager.get())
            for (std::size_t i = 0; i < c.marks.size(); ++i)
                if (marks->IsActive(c.marks[i])) ++lit[i];
    };
    if (c.run.lesson == LessonType::PoDao) {
        // The hill start is driven for real, by the model learner's fingers.
        ASSERT_TRUE(drive.learn(drive.plan(), [&] {
            look();
            return lesson.isFinished;
        }));
    } else {
        drive.glide([&](const GlidePoint&) {
            look();
            return lesson.isFinished;
        });
    }
    drive.yard().driver().stepUntil([&] { return lesson.isFinished; }, 5 * kFramesASecond);
    EXPECT_TRUE(lesson.isFinished) << c.name;
    EXPECT_EQ(lesson.examData().currentPoint, ExamData::kFullPoints) << c.name;
    for (std::size_t i = 0; i < c.marks.size(); ++i)
        EXPECT_GT(lit[i], 0) << c.name << ": mark " << enumName(c.marks[i]) << " never lit";
    auto* top = lesson.cameraViews().topViewManager();
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->visible()) << "the top view frames the item";
    auto errors = drive.yard().errors();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

using K = K2Indicator;
INSTANTIATE_TEST_SUITE_P(
    EveryItem, YardItemHelpedRun,
    ::testing::Values(HelpedRun{"SideParkingC1",
                                {LessonMode::Exercise, LicenseType::C1, 0, LessonType::CheFang},
                                {K::CheFangRightLine, K::CheFangFrontLeftCorner, K::CheFangBackRightCorner,
                                 K::CarBackLeftWheel, K::CheFangLeftLine}},
                      HelpedRun{"SlopeC2",
                                {LessonMode::Exercise, LicenseType::C2, 0, LessonType::PoDao},
                                {K::CarRightWipeRoot, K::PoDaoRightEdge, K::LeftRealMirrorBottom, K::PoDaoStop}},
                      HelpedRun{"LeftCurveC1",
                                {LessonMode::Exercise, LicenseType::C1, 0, LessonType::QuXian},
                                {K::QuXianEnter, K::QuXianRoadRight, K::HeadLightLeft, K::CarEngineCoverLeftEdge,
                                 K::QuXianRoadLeft, K::HeadLightRight}},
                      HelpedRun{"RightCurveC2",
                                {LessonMode::Exercise, LicenseType::C2, 1, LessonType::QuXian},
                                {K::QuXianEnter, K::QuXianRoadRight, K::HeadLightRight, K::CarFrontMiddle,
                                 K::QuXianRoadLeft, K::HeadLightLeft}}),
    [](const ::testing::TestParamInfo<HelpedRun>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vesk::testing
