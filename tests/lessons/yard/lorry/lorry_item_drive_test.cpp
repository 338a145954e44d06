// Each of the lorry's own yard items, examined on the real lorry and ground: standing at the start costs nothing,
// and the model learner, with nothing but fingers on the driving screen, passes with full marks having done what the
// item asks (the wheels up on both decks, the stop and the hazard lights, each garage in turn), and puts out the lamps
// an item asked for as it leaves.

#include <functional>
#include <ostream>

#include "lessons/yard/emergencystop/emergency_stop.h"
#include "lessons/yard/highway/highway.h"
#include "lessons/yard/narrowgate/narrow_gate.h"
#include "lessons/yard/poletest/pole_test.h"
#include "lessons/yard/rainfog/rain_fog.h"
#include "lessons/yard/sharpbend/sharp_bend.h"
#include "lessons/yard/singlesidebridge/single_side_bridge.h"
#include "lorry_lesson_fixture.h"
#include "vehicle/input/vehicle_state_shadow.h"

namespace vesk::testing {
namespace {

struct Item {
    LessonType lesson;
    /// What the item's own part shows after the run, beyond the score.
    std::function<void(LorryLesson&)> check;
};

void PrintTo(const Item& item, std::ostream* os) {
    *os << enumName(item.lesson);
}

using Bridge = SingleSideBridgeExaminer::WheelStatus;

const Item kItems[] = {
    {LessonType::EmergencyStop,
     [](LorryLesson& l) {
         auto* part = l.part<EmergencyStopExam>();
         ASSERT_NE(part, nullptr);
         EXPECT_EQ(part->phaseDetection()->phase(), EmergencyStopPhase::Finish);
         EXPECT_TRUE(part->examer()->isObstacleStopped());
         // Full marks say the hazard lights were on after the stop; the learner puts them off as it leaves.
         EXPECT_FALSE(VehicleStateShadow::Instance().emergencyLightState()) << "the hazard lights blink on";
     }},
    {LessonType::Highway,
     [](LorryLesson& l) {
         auto* part = l.part<HighwayExam>();
         ASSERT_NE(part, nullptr);
         EXPECT_EQ(part->phaseDetection()->phase(), HighwayPhase::Finish);
     }},
    {LessonType::RainFog,
     [](LorryLesson& l) {
         auto* part = l.part<RainFogExam>();
         ASSERT_NE(part, nullptr);
         EXPECT_EQ(part->phaseDetection()->phase(), RainFogPhase::Finish);
         EXPECT_FALSE(VehicleStateShadow::Instance().shiDengYiGuaState()) << "the lamps and wiper were left on";
     }},
    {LessonType::NarrowGate,
     [](LorryLesson& l) {
         auto* part = l.part<NarrowGateExam>();
         ASSERT_NE(part, nullptr);
         EXPECT_EQ(part->phaseDetection()->phase(), NarrowGatePhase::Finish);
     }},
    {LessonType::PoleTest,
     [](LorryLesson& l) {
         auto* part = l.part<PoleTestExam>();
         ASSERT_NE(part, nullptr);
         EXPECT_EQ(part->phaseDetection()->phase(), PoleTestPhase::Finish);
         EXPECT_EQ(part->phaseDetection()->movingBackGearCount(), 2);
     }},
    {LessonType::SharpBend,
     [](LorryLesson& l) {
         auto* part = l.part<SharpBendExam>();
         ASSERT_NE(part, nullptr);
         EXPECT_EQ(part->phaseDetection()->phase(), SharpBendPhase::Finish);
     }},
    {LessonType::SingleSideBridge,
     [](LorryLesson& l) {
         auto* part = l.part<SingleSideBridgeExam>();
         ASSERT_NE(part, nullptr);
         auto* examer = part->examer();
         EXPECT_EQ(examer->currentPhase(), SingleSideBridgePhase::Finish);
         // Each wheel was judged up on its deck.
         EXPECT_EQ(examer->firstBridgeFrontWheelStatus(), Bridge::OnBridge);
         EXPECT_EQ(examer->fristBridgeBackWheelStatus(), Bridge::OnBridge);
         EXPECT_EQ(examer->secondBridgeFrontWheelStatus(), Bridge::OnBridge);
         EXPECT_EQ(examer->secondBridgeBackWheelStatus(), Bridge::OnBridge);
     }},
};

class LorryItemExam : public ::testing::TestWithParam<Item> {};

TEST_P(LorryItemExam, StandingAtTheStartCostsNothingAndTheModelLearnerScoresFullMarks) {
    LorryLesson l(GetParam().lesson, LessonMode::Exam);
    ASSERT_TRUE(l.started());
    l.expectFullMarksDriven();
    GetParam().check(l);
}

INSTANTIATE_TEST_SUITE_P(LorryItems, LorryItemExam, ::testing::ValuesIn(kItems),
                         [](const ::testing::TestParamInfo<Item>& info) {
                             return std::string(enumName(info.param.lesson));
                         });

}  // namespace
}  // namespace vesk::testing
