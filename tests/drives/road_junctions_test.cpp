// The junction items end to end in the town: the crosswalk, the school area, straight through, the left and right
// turns and the turn-around. The model learner drives each exam with nothing but fingers on the screen, with the
// manual car of C1 and the automatic car of C2, and scores full marks with every checklist step ticked; a learner
// who drives on at a red light is caught, and one who waits for green is not. Each demonstration keeps to the
// asphalt and ends in its finish view.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "drive/driver.h"
#include "engine/core/enum_names.h"
#include "foundation/data/context.h"
#include "foundation/data/lesson_type.h"
#include "lessons/framework/steps/k3_steps.h"
#include "lessons/framework/steps/k3_steps_view.h"
#include "lessons/road/base/k3.h"
#include "lessons/road/network/road_data.h"
#include "vehicle/car/vesk_vehicle.h"

namespace vesk {
namespace {

constexpr LessonType kItems[] = {
    LessonType::CrossWalk,      LessonType::SchoolArea,      LessonType::IntersectionStraight,
    LessonType::StreetTurnLeft, LessonType::StreetTurnRight, LessonType::TurnAround};
constexpr float kJunctionHalf = 9.4f;  // m from a junction's centre to its square's edge
constexpr float kRoadHalf = 7.4f;      // m from a street's centre line to its edge

app::LaunchOptions seeded(unsigned long long seed) {
    app::LaunchOptions options;
    options.seed = seed;
    return options;
}

std::string launch(LessonType lesson, const char* mode, const char* licence) {
    return fmt::format("lesson {} {} {}", static_cast<int>(lesson), mode, licence);
}

/// Every step of the checklist's rows, "label:status", in order; status 1 is ticked.
std::string steps() {
    std::string out;
    auto* panel = K3Steps::instance();
    auto* view = panel ? panel->stepsView() : nullptr;
    if (!view) return "no checklist";
    for (const auto& h : view->items())
        if (auto* row = h.get()) out += fmt::format("{}:{} ", row->stepName(), row->status());
    return out;
}

bool allTicked() {
    auto* panel = K3Steps::instance();
    auto* view = panel ? panel->stepsView() : nullptr;
    if (!view || view->items().empty()) return false;
    for (const auto& h : view->items())
        if (!h.get() || h->status() != K3StepItemView::Right) return false;
    return true;
}

struct ExamRun {
    LessonType item;
    const char* licence;
};

void PrintTo(const ExamRun& run, std::ostream* os) {
    *os << enumName(run.item) << " " << run.licence;
}

class RoadJunctionExams : public ::testing::TestWithParam<ExamRun> {};

TEST_P(RoadJunctionExams, TheModelLearnerScoresFullMarksWithEveryStepTicked) {
    const ExamRun& run = GetParam();
    drive::Driver driver{seeded(1)};
    auto launched = driver.run(launch(run.item, "Exam", run.licence));
    ASSERT_TRUE(launched.value("ok", false)) << launched.dump();
    auto drove = driver.run("autodrive");
    EXPECT_TRUE(drove.value("ok", false)) << drove.dump();
    auto after = driver.run("state");
    EXPECT_EQ(after["finished"], true);
    EXPECT_EQ(after["score"], 100) << after["deductions"].dump();
    EXPECT_TRUE(allTicked()) << steps();
    EXPECT_TRUE(after["errors"].empty()) << after["errors"].dump();
}

std::vector<ExamRun> examRuns() {
    std::vector<ExamRun> runs;
    for (const char* licence : {"C1", "C2"})
        for (LessonType item : kItems) runs.push_back({item, licence});
    return runs;
}

INSTANTIATE_TEST_SUITE_P(ItemsAndGearboxes, RoadJunctionExams, ::testing::ValuesIn(examRuns()),
                         [](const ::testing::TestParamInfo<ExamRun>& info) {
                             return std::string(enumName(info.param.item)) + info.param.licence;
                         });

TEST(RoadJunctionLights, ARedLightRunIsCaughtAndOneWaitedForIsNot) {
    // With this seed the light ahead of the straight-through item is against the car as it arrives.
    drive::Driver driver{seeded(1)};
    for (bool runs : {false, true}) {
        SCOPED_TRACE(runs ? "runs the red light" : "waits for green");
        ASSERT_TRUE(driver.run(launch(LessonType::IntersectionStraight, "Exam", "C1")).value("ok", false));
        auto drove = driver.run(runs ? "autodrive redlight" : "autodrive");
        ASSERT_TRUE(drove.value("ok", false)) << drove.dump();
        auto after = driver.run("state");
        if (runs) {
            ASSERT_EQ(after["deductions"].size(), 1u) << after["deductions"].dump();
            EXPECT_EQ(after["deductions"][0]["code"], 15) << "not obeying the signal";
            EXPECT_EQ(after["score"], 0);
        } else {
            EXPECT_EQ(drove["waitedAtLight"], true);
            EXPECT_EQ(after["score"], 100) << after["deductions"].dump();
        }
    }
}

TEST(RoadJunctionDemonstrations, EachKeepsToTheAsphaltAndEndsInItsFinishView) {
    drive::Driver driver{app::LaunchOptions{}};
    for (LessonType item : kItems) {
        SCOPED_TRACE(enumName(item));
        ASSERT_TRUE(driver.run(launch(item, "Education", "C1")).value("ok", false));
        driver.step(10);
        ASSERT_TRUE(driver.run("tap #EduBeginTip").value("ok", false));
        auto* lesson = dynamic_cast<K3*>(driver.lesson());
        ASSERT_TRUE(lesson && lesson->roadData);
        const RoadData& map = *lesson->roadData;
        const Vec3 junctions[] = {{0, 0, 214.6f}, {-272, 0, 214.6f}, {0, 0, -340}, {0, 0, -220}};
        bool finished = false;
        float worst = 0;
        for (int frame = 0; frame < 60 * 120 && !finished; frame += 10) {
            driver.step(10);
            finished = driver.findVisible({"LessonFinishEducation"}) != nullptr;
            // The car's four wheels on a street's carriageway or a junction's square.
            for (auto* wheel : Context::vehicle->wheels()) {
                const Vec3 p = wheel->position();
                bool inJunction = false;
                for (Vec3 j : junctions)
                    inJunction |= std::abs(p.x - j.x) < kJunctionHalf && std::abs(p.z - j.z) < kJunctionHalf;
                float nearest = 1e9f;
                for (const auto& street : map.worldSplines()) nearest = std::min(nearest, street.nearest(p).distance);
                if (!inJunction) worst = std::max(worst, nearest);
            }
        }
        EXPECT_TRUE(finished) << "the finish view shows";
        EXPECT_LT(worst, kRoadHalf) << "a wheel left the road";
        EXPECT_TRUE(driver.run("state")["errors"].empty());
    }
}

}  // namespace
}  // namespace vesk
