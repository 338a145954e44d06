// The whole yard test driven by the model learner in the real program: from the test's start round the ring road
// to each item of the licence, through it and on to the next, with fingers on the controls alone. Every item it
// drives is examined as in its own exam and finished without a fault, and once every item of the licence is done
// the run ends with full marks. C1's five items in the way round the ring and against it, and C2's four.

#include "engine/scene/world.h"
#include "item_lesson.h"
#include "lessons/yard/wuxiang/wu_xiang.h"

namespace vesk::testing {
namespace {

constexpr float kLongestRun = 2400;  // s

struct WholeRun {
    LicenseType licence;
    bool reversed;  ///< the items against the way round the ring
};

void PrintTo(const WholeRun& run, std::ostream* out) {
    *out << enumName(run.licence) << (run.reversed ? " reversed" : "");
}

class WholeYardTest : public ::testing::TestWithParam<WholeRun> {};

TEST_P(WholeYardTest, EveryItemIsExaminedAndPassedInOneDrive) {
    const WholeRun& run = GetParam();
    ItemLesson item({LessonType::WuXiang, 0, run.licence}, LessonMode::Exam);
    ASSERT_TRUE(item.started()) << item.failure();
    auto* test = dynamic_cast<WuXiang*>(item.lesson());
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(test->examFinishStatus.size(), WuXiang::Items(run.licence).size());

    // The items the whole test and the learner both know, round the ring from the start or against it.
    std::vector<std::pair<float, LessonType>> known;
    for (const auto& info : test->envInfos)
        if (WuXiang::Supports(info.lesson) && !info.envData.empty())
            known.push_back({info.envData.front()->pivot.position.x, info.lesson});
    ASSERT_FALSE(known.empty());
    std::sort(known.begin(), known.end());
    if (run.reversed) std::reverse(known.begin(), known.end());
    DriverScreen screen(item.driver());
    learner::ModelLearner learner(screen);
    for (auto [x, lesson] : known) learner.order.push_back(lesson);
    auto why = learner.begin(*test, *item.car());
    ASSERT_FALSE(why) << *why;
    int frames = 0;
    for (; frames < static_cast<int>(kLongestRun * kFramesASecond) && !learner.arrived() && !test->isFinished;
         ++frames) {
        learner.update(1.0f / kFramesASecond);
        item.driver().step(1);
    }
    learner.letGo();

    for (auto [x, lesson] : known) EXPECT_TRUE(test->IsFinished(lesson)) << enumName(lesson);
    auto state = item.state();
    EXPECT_EQ(state["score"], 100) << state["deductions"].dump();
    for (const auto& d : state["deductions"]) EXPECT_EQ(d["points"], 0) << d.dump();
    EXPECT_TRUE(state["errors"].empty()) << state["errors"].dump();
    // The run ends exactly when every item of the licence is done.
    const bool all = known.size() == test->examFinishStatus.size();
    EXPECT_EQ(test->allExamsFinished, all);
    EXPECT_EQ(test->isFinished, all);
    if (all) EXPECT_EQ(test->examData().currentPoint, 100);

    // A restart after the run begins a fresh one: every item to do again, and the whole test's go announcement.
    item.state();
    test->ReStart();
    item.seconds(1.5f);
    for (const auto& [lesson, done] : test->examFinishStatus) EXPECT_FALSE(done) << enumName(lesson);
    EXPECT_FALSE(test->allExamsFinished);
    EXPECT_FALSE(test->isFinished);
    EXPECT_EQ(test->subLesson, nullptr);
    auto spoken = item.state()["spoken"];
    EXPECT_NE(std::find(spoken.begin(), spoken.end(), "科目二考试开始，请按顺序完成各个项目"), spoken.end())
        << spoken.dump();

    // A route picked in the run is the whole test's, whatever item ran last.
    auto& settings = LocalData::Instance();
    auto gear = run.licence == LicenseType::C2 ? GearType::Auto : GearType::Manual;
    const auto site = settings.K2SelectedRealEnv().envId;
    test->SetRoute(1);
    EXPECT_EQ(settings.GetSelectedRoute(site, LessonType::WuXiang, gear), 1);
    EXPECT_EQ(settings.GetSelectedRoute(site, LessonType::Invalid, gear), 0);
    settings.SetSelectedRoute(site, LessonType::WuXiang, gear, 0);
}

INSTANTIATE_TEST_SUITE_P(Licences, WholeYardTest,
                         ::testing::Values(WholeRun{LicenseType::C1, false}, WholeRun{LicenseType::C1, true},
                                           WholeRun{LicenseType::C2, false}),
                         [](const auto& info) {
                             return std::string(enumName(info.param.licence)) + (info.param.reversed ? "Reversed" : "");
                         });

}  // namespace
}  // namespace vesk::testing

namespace vesk::testing {
namespace {

int guiderCount() {
    auto* root = scene::World::current()->find("Guiders");
    if (!root) return -1;
    int n = 0;
    for (const auto& child : root->children())
        if (!child->destroying() && child->name() == "RoadGuiders") ++n;
    return n;
}

TEST(WholeYardTestGuiders, OneRoutesArrowsLieOnTheGroundWhateverTheRouteChanges) {
    ItemLesson item({LessonType::WuXiang, 0, LicenseType::C1}, LessonMode::Exam);
    ASSERT_TRUE(item.started()) << item.failure();
    item.seconds(0.5f);
    EXPECT_EQ(guiderCount(), 1);
    // Two changes before either guider has arrived, then one after: the earlier ones are not kept.
    auto* test = dynamic_cast<WuXiang*>(item.lesson());
    test->SetRoute(0);
    test->SetRoute(0);
    item.seconds(0.5f);
    EXPECT_EQ(guiderCount(), 1);
    test->SetRoute(0);
    item.seconds(0.5f);
    EXPECT_EQ(guiderCount(), 1);
    // A restart keeps the route's guider, and a released lesson takes its guider with it.
    test->ReStart();
    item.seconds(0.5f);
    EXPECT_EQ(guiderCount(), 1);
    test->Release();
    item.seconds(0.5f);
    EXPECT_EQ(guiderCount(), 0);
}

}  // namespace
}  // namespace vesk::testing
