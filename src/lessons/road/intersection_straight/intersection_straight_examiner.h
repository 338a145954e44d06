#pragma once
/// Straight through an intersection (264): before the front crosses the approach road's stop line the learner
/// brakes, looks both ways, stays above the speed limit for at most 2 s, and does not enter on red. A car whose
/// front was never recognised at the line is checked as its rear leaves the end zone, where the item ends.

#include "lessons/road/base/item_examiner.h"

namespace vesk {

class IntersectionStraightExaminer : public ItemExaminer {
public:
    static constexpr float kLimitSeconds = 2;  ///< s above the speed limit that the item allows

    IntersectionStraightExaminer(VehicleInterface* vehicle, const RoadData* envData, bool isExam);
    void Update() override;
    void ReStart() override;
    void OnBreakPressed(bool pressed) override;

    K3StepTable GetCheckSteps() const override;
    bool isEnterInteraction() const { return isEnterInteraction_; }

private:
    void check();

    bool isEnterInteraction_ = false;
};

}  // namespace vesk
