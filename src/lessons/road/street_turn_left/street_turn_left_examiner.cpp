/*
 * Supplies what sets the left turn apart from the shared turn examiner: its signal, its steps and
 * its rules, with CheckRules judging speed, look, brake, signal and traffic light one after
 * another.
 */
#include "lessons/road/street_turn_left/street_turn_left_examiner.h"

namespace vesk {

using Step = K3ExamSteps;

StreetTurnLeftExaminer::StreetTurnLeftExaminer(VehicleInterface* vehicle, const RoadData* envData, bool isExam)
    : TurnExaminer(vehicle, envData, isExam, LessonType::StreetTurnLeft, TurnLightState::Left, Step::LeftLight,
                   Step::StreetTurnLeft) {}

K3StepTable StreetTurnLeftExaminer::GetCheckSteps() const {
    return {{Step::SlowDown, "减速"},
            {Step::LookLeft, "左回看"},
            {Step::LeftLight, "左转灯"},
            {Step::StreetTurnLeft, "左转"}};
}

void StreetTurnLeftExaminer::CheckRules() {
    // Too long over the limit takes a fault without marking a step.
    if (timeSpeedOver30km_ > kLimitSeconds) KouFen(K3KouFen::NoSlowDownOrStopLookup);
    if (!lookedLeft_) fail(Step::LookLeft, K3KouFen::NoLookLeftRightBeforeTurn);
    if (!isSlowdown_) fail(Step::SlowDown, K3KouFen::NoSlowDownOrStopLookup);
    checkSignal();
    // Judged by the light state held when the rules run; a state other than red passes.
    if (trafficLightState_ == TrafficLightState::Red) KouFen(K3KouFen::NotObeyTrafficSignalSignsLineMarking);
}

}  // namespace vesk
