/*
 * Gives the shared turn examiner its right-hand signal, steps and rules; a look to the left is not
 * asked for, and the traffic light plays no part.
 */
#include "lessons/road/street_turn_right/street_turn_right_examiner.h"

namespace vesk {

using Step = K3ExamSteps;

StreetTurnRightExaminer::StreetTurnRightExaminer(VehicleInterface* vehicle, const RoadData* envData, bool isExam)
    : TurnExaminer(vehicle, envData, isExam, LessonType::StreetTurnRight, TurnLightState::Right, Step::RightLight,
                   Step::StreetTurnRight) {}

K3StepTable StreetTurnRightExaminer::GetCheckSteps() const {
    return {{Step::SlowDown, "减速"},
            {Step::LookRight, "右回看"},
            {Step::RightLight, "右转灯"},
            {Step::StreetTurnRight, "右转"}};
}

void StreetTurnRightExaminer::CheckRules() {
    if (timeSpeedOver30km_ > kLimitSeconds) KouFen(K3KouFen::NoSlowDownOrStopLookup);
    // Speeding and not braking are tested apart but carry the same fault code.
    if (!isSlowdown_) fail(Step::SlowDown, K3KouFen::NoSlowDownOrStopLookup);
    if (!lookedRight_) fail(Step::LookRight, K3KouFen::NoLookLeftRightBeforeTurn);
    checkSignal();
}

}  // namespace vesk
