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

}  // namespace
}  // namespace vesk::testing
