// The lorry's own items inside the whole yard test on the lorry's yard: each is on the licence's list, the run
// builds its exam part when the lorry drives in, and the model learner, coming round the ring road, passes it there
// as in its own lesson.

#include <algorithm>

#include "lessons/yard/wuxiang/wu_xiang.h"
#include "lorry_lesson_fixture.h"

namespace vesk::testing {
namespace {

TEST(LorryWholeTest, HoldsAllThirteenItemsOfTheLicence) {
    auto items = WuXiang::Items(LicenseType::B2);
    EXPECT_EQ(items.size(), 13u);
    for (LessonType item : items) EXPECT_TRUE(WuXiang::Supports(item)) << enumName(item);
    EXPECT_EQ(std::count(items.begin(), items.end(), LessonType::DaoChe), 0) << "the lorry has no reverse parking";
}

TEST(LorryWholeTest, TheSharpBendIsExaminedOnTheWayRoundAndFinishedWithFullMarks) {
    LorryLesson l(LessonType::WuXiang, LessonMode::Exam);
    ASSERT_TRUE(l.started());
    auto* test = dynamic_cast<WuXiang*>(l.driver().lesson());
    ASSERT_NE(test, nullptr);
    // The learner drives the named item only, from the start on the ring road, and then waits for a finish that
    // the other items keep back.
    auto drove = l.driver().run("autodrive SharpBend");
    EXPECT_FALSE(drove.value("ok", true)) << "the run is not over with one item";
    auto after = l.state();
    EXPECT_EQ(after["score"], 100) << after["deductions"].dump();
    bool finished = false;
    for (const auto& [item, done] : test->examFinishStatus)
        if (item == LessonType::SharpBend) finished = done;
    EXPECT_TRUE(finished);
    EXPECT_EQ(test->examFinishStatus.size(), 13u);
    EXPECT_TRUE(after["errors"].empty()) << after["errors"].dump();
}

TEST(LorryWholeTest, EveryItemIsPassedInOneDriveAndStandingAtEachStartCostsNothing) {
    LorryLesson l(LessonType::WuXiang, LessonMode::Exam);
    ASSERT_TRUE(l.started());
    auto* test = dynamic_cast<WuXiang*>(l.driver().lesson());
    ASSERT_NE(test, nullptr);
    auto* car = Context::vehicle.get();
    ASSERT_NE(car, nullptr);
    // Where each item's lesson puts the lorry, short of the item.
    std::vector<Vec3> starts;
    for (const auto& info : test->envInfos)
        if (!info.envData.empty()) {
            const EnvData& area = *info.envData.front();
            starts.push_back(area.ToWorldPos(area.spawnPoint.position));
        }
    ASSERT_EQ(starts.size(), 13u);

    DriverScreen screen(l.driver());
    learner::ModelLearner learner(screen);
    auto why = learner.begin(*test, *car);
    ASSERT_FALSE(why) << *why;
    constexpr float kLongestRun = 5400;  // s: the lanes between the items are long
    constexpr float kNear = 2.5f;        // m from a start at which the learner, arrived there, waits
    std::vector<bool> stoodAt(starts.size(), false);
    int stands = 0;
    for (int frame = 0; frame < static_cast<int>(kLongestRun * kFramesASecond) && !test->isFinished; ++frame) {
        const Vec3 at = car->object().position();
        const float speed = car->controller()->Speed();
        for (std::size_t i = 0; i < starts.size(); ++i)
            if (!stoodAt[i] && speed < 0.05f &&
                glm::distance(Vec2(at.x, at.z), Vec2(starts[i].x, starts[i].z)) < kNear) {
                // The hands stay as they are, on the brake, for 5 s.
                stoodAt[i] = true;
                ++stands;
                l.seconds(5);
            }
        learner.update(kFrame);
        l.driver().step(1);
        ASSERT_TRUE(learner.hands().problem().empty()) << learner.hands().problem();
    }
    learner.letGo();
    EXPECT_EQ(stands, 13) << "stood at every item's start";
    EXPECT_TRUE(test->allExamsFinished);
    for (const auto& [item, done] : test->examFinishStatus) EXPECT_TRUE(done) << enumName(item);
    auto state = l.state();
    EXPECT_EQ(state["score"], 100) << state["deductions"].dump();
    EXPECT_TRUE(state["deductions"].empty()) << state["deductions"].dump();
    EXPECT_TRUE(state["errors"].empty()) << state["errors"].dump();
}

}  // namespace
}  // namespace vesk::testing
