#pragma once
/// The right turn at an intersection (257), from the outer lane: before the approach road's stop line the learner
/// slows down, looks right and signals right for 3 s. The light is not judged.

#include "lessons/road/base/turn_examiner.h"

namespace vesk {

class StreetTurnRightExaminer : public TurnExaminer {
public:
    StreetTurnRightExaminer(VehicleInterface* vehicle, const RoadData* envData, bool isExam);
    K3StepTable GetCheckSteps() const override;

protected:
    void CheckRules() override;
};

}  // namespace vesk
