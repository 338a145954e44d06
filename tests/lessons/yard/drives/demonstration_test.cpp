// Each demonstration of reverse parking, on both garages and for both gearboxes, at the slowest and fastest speeds:
// the car goes through every phase of the item, touches no boundary line and the demonstration ends.

#include "vehicle/physics/vehicle_controller.h"
#include "yard_lesson_fixture.h"

namespace vesk::testing {
namespace {

struct DemoCase {
    YardRun run;
    float speed = 1;
};

void PrintTo(const DemoCase& c, std::ostream* out) {
    *out << describe(c.run) << " at " << c.speed << "x";
}

class ReverseParkingDemonstration : public ::testing::TestWithParam<DemoCase> {};

TEST_P(ReverseParkingDemonstration, ParksWithoutTouchingALineAndEnds) {
    DemoCase c = GetParam();
    c.run.mode = LessonMode::Education;
    YardLesson yard(c.run);
    ASSERT_TRUE(yard.started()) << describe(c.run);
    int lineTouches = 0;
    yard.car()->controller()->wheelHitEdgeCallback = [&](WheelType) { ++lineTouches; };
    yard.lesson()->SetEduPlaySpeed(c.speed);
    ASSERT_TRUE(yard.touchStartTip());
    std::vector<DaoChePhase> phases;
    bool played = false;
    int framesOnGround = 0;  // the wheels feel the ground, so that a line under one would be told
    auto* frontLeft = yard.car()->controller()->wheels[0].get();
    bool ended = yard.driver().stepUntil(
        [&] {
            auto* edu = yard.part<DaoCheEducation>();
            if (!edu || !edu->phaseDetection()) return false;
            auto phase = edu->phaseDetection()->phase();
            if (phase != DaoChePhase::Invalid && (phases.empty() || phases.back() != phase)) phases.push_back(phase);
            auto* d = edu->timeline();
            if (d && d->state() == animation::PlayState::Playing) played = true;
            if (frontLeft && frontLeft->Collider() && frontLeft->Collider()->hit()) ++framesOnGround;
            return played && d->state() == animation::PlayState::Stopped;
        },
        static_cast<int>(200 / c.speed) * kFramesASecond);
    EXPECT_TRUE(ended) << describe(c.run) << " at " << c.speed;
    // Every phase, each once, in the item's order.
    std::vector<DaoChePhase> all;
    for (int p = 0; p <= static_cast<int>(DaoChePhase::Finish); ++p) all.push_back(static_cast<DaoChePhase>(p));
    EXPECT_EQ(phases, all) << describe(c.run) << " at " << c.speed;
    EXPECT_EQ(lineTouches, 0) << describe(c.run) << " at " << c.speed;
    EXPECT_GT(framesOnGround, 60 * kFramesASecond / c.speed);
    auto errors = yard.errors();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(BothGaragesBothGearboxes, ReverseParkingDemonstration,
                         ::testing::Values(DemoCase{{LessonMode::Education, LicenseType::C1, 0}, 0.75f},
                                           DemoCase{{LessonMode::Education, LicenseType::C1, 1}, 2.0f},
                                           DemoCase{{LessonMode::Education, LicenseType::C2, 0}, 2.0f},
                                           DemoCase{{LessonMode::Education, LicenseType::C2, 1}, 0.75f}));

}  // namespace
}  // namespace vesk::testing
