#pragma once
/// The crosswalk item (262): before the front crosses its approach road's stop line the learner brakes and looks
/// both ways, and does not cross on red. Leaving the end zone marks the speed step; the item ends 1 m further on.

#include "lessons/road/base/item_examiner.h"

namespace vesk {

class CrossWalkExaminer : public ItemExaminer {
public:
    static constexpr float kLimitSeconds = 1;  ///< s above the speed limit that the speed step allows
    static constexpr float kFinishAfter = 1;   ///< m past the end zone

    CrossWalkExaminer(VehicleInterface* vehicle, const RoadData* envData, bool isExam);
    void Update() override;
    void ReStart() override;
    void OnBreakPressed(bool pressed) override;

    K3StepTable GetCheckSteps() const override;
    /// Marks the speed step from the time above the limit.
    void CheckLimit30KM();

private:
    void CheckStatus();

    bool isCheckedLimit30_ = false;
    Vec3 finishPos_{0};
};

}  // namespace vesk
