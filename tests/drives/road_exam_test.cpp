// The whole road test driven end to end by the model learner through the town: fourteen items with the manual car
// of C1, thirteen without the gear item with the automatic car of C2, for more than one seed of the lights. Each
// run passes with full marks.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "drive/driver.h"
#include "lessons/road/exam_all/k3_exam_all.h"

namespace vesk {
namespace {

struct RoadTestRun {
    const char* licence;
    unsigned long long seed;
    std::size_t items;
};

void PrintTo(const RoadTestRun& run, std::ostream* os) {
    *os << run.licence << " seed " << run.seed;
}

class WholeRoadTest : public ::testing::TestWithParam<RoadTestRun> {};

TEST_P(WholeRoadTest, TheModelLearnerPassesEveryItemWithFullMarks) {
    const RoadTestRun& run = GetParam();
    app::LaunchOptions options;
    options.seed = run.seed;
    drive::Driver driver{options};
    auto launched = driver.run(std::string("lesson 266 Exam ") + run.licence);
    ASSERT_TRUE(launched.value("ok", false)) << launched.dump();
    auto* test = dynamic_cast<K3ExamAll*>(driver.lesson());
    ASSERT_TRUE(test);
    EXPECT_EQ(test->examFinishStatus.size(), run.items);
    auto drove = driver.run("autodrive");
    EXPECT_TRUE(drove.value("ok", false)) << drove.dump();
    auto after = driver.run("state");
    EXPECT_EQ(after["finished"], true);
    EXPECT_EQ(after["score"], 100) << after["deductions"].dump();
    EXPECT_TRUE(test->allExamsFinished);
    for (const auto& [item, done] : test->examFinishStatus) EXPECT_TRUE(done) << static_cast<int>(item);
    EXPECT_TRUE(after["errors"].empty()) << after["errors"].dump();
}

INSTANTIATE_TEST_SUITE_P(GearboxesAndLights, WholeRoadTest,
                         ::testing::Values(RoadTestRun{"C1", 1, 14}, RoadTestRun{"C1", 5, 14}, RoadTestRun{"C2", 3, 13},
                                           RoadTestRun{"C2", 4, 13}),
                         [](const ::testing::TestParamInfo<RoadTestRun>& info) {
                             return std::string(info.param.licence) + "Seed" + std::to_string(info.param.seed);
                         });

}  // namespace
}  // namespace vesk
