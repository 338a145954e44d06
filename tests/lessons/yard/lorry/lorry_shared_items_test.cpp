// The items the lorry shares with the car, on the lorry's own ground: standing at the start costs nothing, and the
// model learner, with fingers on the driving screen alone, drives each with full marks. The lorry's idle does not
// climb the slope by itself and its long wheelbase cuts inside the curve's bends, so each needs what a learner
// gives it: the throttle on the ramp, a route that keeps the tyres off the lines.

#include <algorithm>
#include <ostream>

#include "lorry_lesson_fixture.h"

namespace vesk::testing {
namespace {

struct Shared {
    LessonType lesson;
    int route = 0;
    const char* name;
};

void PrintTo(const Shared& item, std::ostream* os) {
    *os << item.name;
}

const Shared kShared[] = {
    {LessonType::CheFang, 0, "SideParking"},    {LessonType::PoDao, 0, "Slope"},
    {LessonType::QuXian, 0, "LeftCurve"},       {LessonType::QuXian, 1, "RightCurve"},
    {LessonType::ZhiJiao, 0, "RightAngleTurn"}, {LessonType::NarrowRoad, 0, "NarrowRoad"},
    {LessonType::TunnelDriving, 0, "Tunnel"},
};

class LorrySharedItem : public ::testing::TestWithParam<Shared> {};

TEST_P(LorrySharedItem, StandingAtTheStartCostsNothingAndTheModelLearnerScoresFullMarks) {
    LorryLesson l(GetParam().lesson, LessonMode::Exam, GetParam().route);
    ASSERT_TRUE(l.started());
    auto after = l.expectFullMarksDriven();
    if (GetParam().lesson == LessonType::PoDao) {
        // Stopped with the bumper on the line, not short of it on the ramp.
        const auto& spoken = after["spoken"];
        EXPECT_NE(std::find(spoken.begin(), spoken.end(), "停车到位，做得很好"), spoken.end()) << spoken.dump();
    }
}

INSTANTIATE_TEST_SUITE_P(LorryYard, LorrySharedItem, ::testing::ValuesIn(kShared),
                         [](const ::testing::TestParamInfo<Shared>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vesk::testing
