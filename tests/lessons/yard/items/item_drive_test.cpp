// Each item of the right-angle turn, the narrow road and the tunnel, on every route and for both gearboxes, driven in
// the real program: standing at the start costs nothing, the model learner passes the exam with full marks by its
// fingers on the controls alone, and the demonstration, at the slowest and the fastest play speed, touches no line
// and ends in its finish view.

#include "item_lesson.h"

namespace vesk::testing {
namespace {

constexpr float kLongestDrive = 240;  // s

class ItemExam : public ::testing::TestWithParam<ItemRun> {};

TEST_P(ItemExam, StandingIsFreeAndTheModelLearnerScoresFullMarks) {
    const ItemRun& run = GetParam();
    ItemLesson item(run, LessonMode::Exam);
    ASSERT_TRUE(item.started()) << item.failure();
    item.seconds(5);
    auto standing = item.state();
    EXPECT_EQ(standing["score"], 100) << standing["deductions"].dump();
    EXPECT_TRUE(standing["deductions"].empty()) << standing["deductions"].dump();

    auto drove = item.driver().run("autodrive");
    EXPECT_TRUE(drove.value("ok", false)) << drove.dump();
    auto after = item.state();
    EXPECT_EQ(after["finished"], true);
    EXPECT_EQ(after["score"], 100) << after["deductions"].dump();
    EXPECT_TRUE(after["errors"].empty()) << after["errors"].dump();
}

INSTANTIATE_TEST_SUITE_P(RoutesAndGearboxes, ItemExam, ::testing::ValuesIn(allItemRuns()),
                         [](const auto& info) { return testName(info.param); });

/// A demonstration at one of the play speeds the learner can choose.
struct DemonstrationRun {
    ItemRun item;
    float speed = 1;
};

std::vector<DemonstrationRun> demonstrationRuns() {
    std::vector<DemonstrationRun> out;
    for (const auto& run : allItemRuns())
        for (float speed : {0.75f, 2.0f}) out.push_back({run, speed});
    return out;
}

class ItemDemonstration : public ::testing::TestWithParam<DemonstrationRun> {};

TEST_P(ItemDemonstration, TouchesNoLineAndEndsInItsFinishView) {
    const auto& [run, speed] = GetParam();
    ItemLesson item(run, LessonMode::Education);
    ASSERT_TRUE(item.started()) << item.failure();
    int lineTouches = 0;
    item.car()->controller()->wheelHitEdgeCallback = [&](WheelType) { ++lineTouches; };
    item.touchStartTip();
    auto* lesson = item.lesson();
    lesson->SetEduPlaySpeed(speed);
    bool played = false;
    bool ended = item.driver().stepUntil(
        [&] {
            auto* edu = dynamic_cast<Education*>(lesson->subLesson.get());
            auto* d = edu ? edu->timeline() : nullptr;
            if (d && d->state() == animation::PlayState::Playing) played = true;
            return played && d && d->state() == animation::PlayState::Stopped;
        },
        static_cast<int>(kLongestDrive / speed) * kFramesASecond);
    EXPECT_TRUE(ended);
    item.seconds(0.5f);
    EXPECT_EQ(lineTouches, 0);
    EXPECT_NE(item.driver().findVisible({"LessonFinishEducation"}), nullptr) << "the finish view is up";
    auto after = item.state();
    EXPECT_TRUE(after["errors"].empty()) << after["errors"].dump();
}

INSTANTIATE_TEST_SUITE_P(RoutesGearboxesAndSpeeds, ItemDemonstration, ::testing::ValuesIn(demonstrationRuns()),
                         [](const auto& info) {
                             return fmt::format("{}At{}x", testName(info.param.item),
                                                static_cast<int>(info.param.speed * 100));
                         });

}  // namespace
}  // namespace vesk::testing
