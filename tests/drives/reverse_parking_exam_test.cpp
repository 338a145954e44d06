// The reverse-parking exam driven end to end by the model learner, with nothing but fingers on the driving screen:
// both routes, the manual car of C1 and the automatic car of C2. Each run must pass with full marks.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "drive/driver.h"
#include "foundation/data/lesson_type.h"
#include "foundation/data/vehicle_enums.h"
#include "foundation/settings/local_data.h"

namespace vesk {
namespace {

struct Drive {
    const char* licence;
    GearType gear;
    int route;
};

void PrintTo(const Drive& d, std::ostream* os) {
    *os << d.licence << " route " << d.route;
}

class ReverseParkingExam : public ::testing::TestWithParam<Drive> {};

TEST_P(ReverseParkingExam, TheModelLearnerScoresFullMarks) {
    const Drive& run = GetParam();
    drive::Driver driver{app::LaunchOptions{}};
    // The route the lesson reads, as the route picker stores it for the built-in site.
    auto& settings = LocalData::Instance();
    settings.SetSelectedRoute(settings.K2SelectedRealEnv().envId, LessonType::DaoChe, run.gear, run.route);

    auto launched = driver.run(std::string("lesson 206 Exam ") + run.licence);
    if (launched.value("error", std::string()).find("has no scene") != std::string::npos)
        GTEST_SKIP() << "this build has no yard lesson scene";
    ASSERT_TRUE(launched.value("ok", false)) << launched.dump();
    auto before = driver.run("state");
    ASSERT_EQ(before["mode"], "Exam");
    EXPECT_EQ(before["area"]["type"], run.route == 0 ? "Right" : "Left");

    auto drove = driver.run("autodrive");
    EXPECT_TRUE(drove.value("ok", false)) << drove.dump();
    auto after = driver.run("state");
    EXPECT_EQ(after["finished"], true);
    EXPECT_EQ(after["score"], 100) << after["deductions"].dump();
    EXPECT_EQ(after["car"]["gear"], run.gear == GearType::Auto ? "GearD" : "Gear1");
    EXPECT_LT(std::abs(after["car"]["speed"].get<float>()), 0.07f) << "the learner stands still at the end";
    // A correct stop is announced with its code, and costs nothing.
    for (const auto& d : after["deductions"]) EXPECT_EQ(d["points"], 0) << d.dump();
    EXPECT_TRUE(after["errors"].empty()) << after["errors"].dump();
}

INSTANTIATE_TEST_SUITE_P(RoutesAndGearboxes, ReverseParkingExam,
                         ::testing::Values(Drive{"C1", GearType::Manual, 0}, Drive{"C1", GearType::Manual, 1},
                                           Drive{"C2", GearType::Auto, 0}, Drive{"C2", GearType::Auto, 1}),
                         [](const ::testing::TestParamInfo<Drive>& info) {
                             return std::string(info.param.licence) + "Route" + std::to_string(info.param.route);
                         });

}  // namespace
}  // namespace vesk
