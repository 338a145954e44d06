// Side parking, the slope and both curves in the real program, for each route and gearbox, as a learner meets them
// from the lobby: standing at the start costs nothing, the model learner scores full marks with nothing but fingers
// on the driving screen, and the demonstration keeps its wheels off every line, goes through the item's phases and
// ends in its finish view.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "drive/driver.h"
#include "foundation/data/context.h"
#include "foundation/data/lesson_type.h"
#include "foundation/data/vehicle_enums.h"
#include "foundation/settings/local_data.h"
#include "lessons/framework/lesson/lesson.h"
#include "lessons/yard/chefang/che_fang.h"
#include "lessons/yard/podao/po_dao.h"
#include "lessons/yard/quxian/qu_xian.h"
#include "vehicle/car/vesk_vehicle.h"
#include "vehicle/physics/vehicle_controller.h"

namespace vesk {
namespace {

constexpr int kFramesASecond = 60;
constexpr float kStillOnTheRamp = 0.01f;  // m a demonstration car may give back on the ramp, all told

struct ItemRun {
    const char* name;
    LessonType lesson;
    const char* licence;
    int route;
    /// The last phase a demonstration reaches: the slope's waits for a learner's throttle after the stop.
    int lastDemonstratedPhase;
    float speed;  ///< of the demonstration
};

void PrintTo(const ItemRun& r, std::ostream* os) {
    *os << r.name << " at " << r.speed << "x";
}

GearType gearOf(const ItemRun& r) {
    return std::string(r.licence) == "C2" ? GearType::Auto : GearType::Manual;
}

std::string launchLine(const ItemRun& r, const char* mode) {
    return "lesson " + std::to_string(static_cast<int>(r.lesson)) + " " + mode + " " + r.licence;
}

/// The demonstration's phase, as a number; -1 before the first.
int demonstratedPhase(Lesson& lesson) {
    auto* part = lesson.subLesson.get();
    auto number = [](auto phase, auto invalid) { return phase == invalid ? -1 : static_cast<int>(phase); };
    if (auto* e = dynamic_cast<CheFangEducation*>(part))
        return number(e->phaseDetection()->phase(), CheFangPhase::Invalid);
    if (auto* e = dynamic_cast<PoDaoEducation*>(part)) return number(e->phaseDetection()->phase(), PoDaoPhase::Invalid);
    if (auto* e = dynamic_cast<QuXianEducation*>(part))
        return number(e->phaseDetection()->phase(), QuXianPhase::Invalid);
    return -1;
}

class YardItemRun : public ::testing::TestWithParam<ItemRun> {
protected:
    void choose(const ItemRun& r) {
        auto& settings = LocalData::Instance();
        settings.SetSelectedRoute(settings.K2SelectedRealEnv().envId, r.lesson, gearOf(r), r.route);
        settings.SetEduStartTipDisabled(true);
    }
    /// Opened on an empty scene: the lesson command launches from anywhere, as the lobby does.
    static app::LaunchOptions options() {
        app::LaunchOptions o;
        o.scene = "empty";
        return o;
    }
    drive::Driver driver{options()};
};

TEST_P(YardItemRun, StandingAtTheStartIsFreeAndTheModelLearnerScoresFullMarks) {
    const ItemRun& run = GetParam();
    choose(run);
    auto launched = driver.run(launchLine(run, "Exam"));
    ASSERT_TRUE(launched.value("ok", false)) << launched.dump();
    driver.step(5 * kFramesASecond);
    auto stood = driver.run("state");
    EXPECT_EQ(stood["score"], 100) << stood["deductions"].dump();
    EXPECT_TRUE(stood["deductions"].empty()) << stood["deductions"].dump();
    EXPECT_EQ(stood["finished"], false);

    auto drove = driver.run("autodrive");
    EXPECT_TRUE(drove.value("ok", false)) << drove.dump();
    auto after = driver.run("state");
    EXPECT_EQ(after["finished"], true);
    EXPECT_EQ(after["score"], 100) << after["deductions"].dump();
    for (const auto& d : after["deductions"]) EXPECT_EQ(d["points"], 0) << d.dump();
    EXPECT_LT(std::abs(after["car"]["speed"].get<float>()), 0.07f) << "the learner stands still at the end";
    EXPECT_TRUE(after["errors"].empty()) << after["errors"].dump();
}

class YardItemDemonstration : public YardItemRun {};

TEST_P(YardItemDemonstration, KeepsOffTheLinesAndEndsInItsFinishView) {
    const ItemRun& run = GetParam();
    choose(run);
    auto launched = driver.run(launchLine(run, "Education"));
    ASSERT_TRUE(launched.value("ok", false)) << launched.dump();
    auto* lesson = driver.lesson();
    ASSERT_NE(lesson, nullptr);
    // The start tip, as the learner touches it where it shows.
    driver.run("tap 教学模式车辆自动行驶，点击任意位置继续");
    driver.run("state");
    auto* controller = Context::vehicle ? Context::vehicle->controller() : nullptr;
    ASSERT_NE(controller, nullptr);
    int lineTouches = 0;
    controller->wheelHitEdgeCallback = [&](WheelType) { ++lineTouches; };
    lesson->SetEduPlaySpeed(run.speed);

    // The slope's demonstration only ever goes forward: a car that stands on the ramp is held there.
    auto* yard = dynamic_cast<K2*>(lesson);
    const EnvData* area = yard ? yard->curEnv : nullptr;
    ASSERT_NE(area, nullptr);
    float furthest = -1e9f, rolledBack = 0;
    std::vector<int> phases;
    bool ended = driver.stepUntil(
        [&] {
            int phase = demonstratedPhase(*lesson);
            if (phase >= 0 && (phases.empty() || phases.back() != phase)) phases.push_back(phase);
            float along = area->ToLocalPos(Context::vehicle->object().position()).z;
            furthest = std::max(furthest, along);
            rolledBack = std::max(rolledBack, furthest - along);
            return driver.findVisible({"LessonFinishEducation"}) != nullptr;
        },
        static_cast<int>(240 / run.speed) * kFramesASecond);
    EXPECT_TRUE(ended) << "the demonstration ends in its finish view";
    std::vector<int> all;
    for (int p = 0; p <= run.lastDemonstratedPhase; ++p) all.push_back(p);
    EXPECT_EQ(phases, all) << "every phase, each once, in the item's order";
    EXPECT_EQ(lineTouches, 0);
    if (run.lesson == LessonType::PoDao) EXPECT_LT(rolledBack, kStillOnTheRamp) << "m rolled back down the ramp";
    auto state = driver.run("state");
    EXPECT_TRUE(state["errors"].empty()) << state["errors"].dump();
}

const ItemRun kRuns[] = {
    {"SideParkingC1", LessonType::CheFang, "C1", 0, 10, 1}, {"SideParkingC2", LessonType::CheFang, "C2", 0, 10, 1},
    {"SlopeC1", LessonType::PoDao, "C1", 0, 3, 1},          {"SlopeC2", LessonType::PoDao, "C2", 0, 3, 1},
    {"LeftCurveC1", LessonType::QuXian, "C1", 0, 7, 1},     {"RightCurveC1", LessonType::QuXian, "C1", 1, 7, 1},
    {"LeftCurveC2", LessonType::QuXian, "C2", 0, 7, 1},     {"RightCurveC2", LessonType::QuXian, "C2", 1, 7, 1},
};

/// Every run at the slowest and the fastest speed a learner can play a demonstration at.
std::vector<ItemRun> atBothSpeeds() {
    std::vector<ItemRun> out;
    for (const auto& run : kRuns)
        for (float speed : {0.75f, 2.0f}) {
            out.push_back(run);
            out.back().speed = speed;
        }
    return out;
}

INSTANTIATE_TEST_SUITE_P(ItemsRoutesAndGearboxes, YardItemRun, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<ItemRun>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(ItemsRoutesGearboxesAndSpeeds, YardItemDemonstration, ::testing::ValuesIn(atBothSpeeds()),
                         [](const ::testing::TestParamInfo<ItemRun>& info) {
                             return std::string(info.param.name) + "At" +
                                    std::to_string(static_cast<int>(info.param.speed * 100)) + "x";
                         });

}  // namespace
}  // namespace vesk
