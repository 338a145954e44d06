#pragma once
/// The left turn at a signalled intersection (260), from the inner lane: before the approach road's stop line the
/// learner slows down, looks left, signals left for 3 s, and does not enter on red.

#include "lessons/road/base/turn_examiner.h"

namespace vesk {

class StreetTurnLeftExaminer : public TurnExaminer {
public:
    StreetTurnLeftExaminer(VehicleInterface* vehicle, const RoadData* envData, bool isExam);
    K3StepTable GetCheckSteps() const override;

protected:
    void CheckRules() override;
};

}  // namespace vesk
