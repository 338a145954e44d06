// The reverse-parking plan against its record: the body's outline keeps clear of every boundary line, the item's
// phases come in order with the examiner's checks passed, and the instructor's marks are where the car is.

#include <gtest/gtest.h>

#include "content/cars/car_rig.h"
#include "content/planner/reverse_parking.h"
#include "parking_records.h"

namespace vesk::testing {
namespace {

using namespace planner;

const CarShape kSaloon = CarShape::of(content::CarDimensions::saloon());

std::string nameOf(const DaoCheEnvData& env) {
    return env.enterOverQimiLine ? "over the line" : env.type == DaoCheType::Right ? "right" : "left";
}

/// The lines the plan is checked against; a start outside the lane crosses the far edge until the first stop.
std::vector<BoundaryLine> linesFor(const Plan& plan, const DaoCheEnvData& env) {
    auto lines = boundaryLines(env);
    if (!env.enterOverQimiLine) return lines;
    for (std::size_t i = 0; i < plan.steps.size(); ++i)
        if (plan.steps[i].kind == Step::Kind::Hold && plan.steps[i].hold.required) {
            for (auto& line : lines)
                if (line.name == "lane far edge") line.fromStep = static_cast<int>(i);
            break;
        }
    return lines;
}

TEST(ReverseParkingTest, TheBodyKeepsClearOfEveryLine) {
    for (const auto& env : parkingRecords()) {
        Plan plan = planReverseParking(env, kSaloon);
        for (const auto& a : sweepFootprint(plan, linesFor(plan, env)))
            EXPECT_GE(a.gap, kLineClearance) << nameOf(env) << ": " << a.line << " at step " << a.step;
    }
}

TEST(ReverseParkingTest, TheSweepSeesABodyOverALine) {
    // Straight down the lane, but hard against the garage side: the right flank runs over the lane edge and the
    // garage's side lines, and nowhere near the far edge or the garage's back.
    auto env = nationalGarage(DaoCheType::Right);
    Plan plan;
    plan.car = kSaloon;
    plan.start.position = {-kSaloon.halfWidth + 0.02f, -12.0f};
    plan.add(Step::drive({Direction::Forward, 0, 20}));
    auto approaches = sweepFootprint(plan, boundaryLines(env));
    for (const auto& a : approaches) {
        bool crossed = a.line != "lane far edge" && a.line != "garage back";
        EXPECT_EQ(a.gap < 0, crossed) << a.line << " " << a.gap;
    }
}

TEST(ReverseParkingTest, PhasesComeInOrderAndEveryStopPasses) {
    for (const auto& env : parkingRecords()) {
        Plan plan = planReverseParking(env, kSaloon);
        auto reached = tracePhases(plan, env);
        ASSERT_EQ(reached.size(), 16u) << nameOf(env);
        for (std::size_t i = 0; i < reached.size(); ++i) {
            EXPECT_EQ(static_cast<int>(reached[i].stage), static_cast<int>(i)) << nameOf(env);
            EXPECT_TRUE(reached[i].checkPassed) << nameOf(env) << " phase " << i;
        }
        // The stops that the stop phases wait for are stops the item asks for, held long enough.
        for (auto stage : {ParkingStage::StopAndToBackR, ParkingStage::StopAndToOutForLPark,
                           ParkingStage::StopAndToBackL, ParkingStage::StopAndToOutForFinish}) {
            const auto& step = plan.steps[static_cast<std::size_t>(reached[static_cast<std::size_t>(stage)].step)];
            ASSERT_EQ(step.kind, Step::Kind::Hold);
            EXPECT_TRUE(step.hold.required);
            EXPECT_GE(step.hold.seconds, 0.6f);
        }
    }
}

TEST(ReverseParkingTest, EveryMarkedLineIsMetWhereTheCueSaysAndTheCarEndsHeadingOut) {
    for (const auto& env : parkingRecords()) {
        Plan plan = planReverseParking(env, kSaloon);
        auto poses = plan.poses();
        for (const auto& cue : plan.cues) {
            if (cue.event.kind != CueEvent::Kind::PointCrosses) continue;
            auto d = plan.eventDistance(cue);
            ASSERT_TRUE(d.has_value()) << nameOf(env) << ": " << cue.text;
            Vec2 p =
                plan.advance(poses[cue.step], plan.steps[cue.step].move, *d).toArea(plan.car.point(cue.event.point));
            EXPECT_NEAR(cue.event.alongX ? p.x : p.y, cue.event.value, 1e-3f) << cue.text;
        }
        CarPose end = plan.end();
        EXPECT_NEAR(std::remainder(end.heading, 2 * kPi), 0.0f, 1e-3f) << "leaves along the lane";
    }
}

TEST(ReverseParkingTest, AGarageTooShortForTheCarIsRefused) {
    auto env = nationalGarage(DaoCheType::Right);
    env.parkLength = 4.0f;
    EXPECT_THROW(planReverseParking(env, kSaloon), std::runtime_error);
}

TEST(ReverseParkingTest, InstructorsSayMetresInWords) {
    struct Case {
        float metres;
        const char* said;
    };
    for (auto c : {Case{0.88f, "零点九米"}, Case{1.96f, "两米"}, Case{1.3f, "一米三"}, Case{12.0f, "十二米"}})
        EXPECT_EQ(sayMetres(c.metres), c.said);
}

}  // namespace
}  // namespace vesk::testing
