#pragma once
/// Turning around at an intersection (259), from the inner lane: before the approach road's stop line the learner
/// looks left, signals left for 3 s and brakes; the turn is never made straddling a road's centre line between its
/// stop lines. The turn counts once the heading is more than 60 degrees off the start's and the front has crossed
/// the exit road's entry line; the item ends as the rear crosses it. The looks, signal and brake are judged at the
/// approach line, or, for a car never seen crossing it along the road, as the turn is recognised.

#include "lessons/road/base/item_examiner.h"
#include "lessons/road/base/turn_signal_rule.h"

namespace vesk {

class TurnAroundExaminer : public ItemExaminer {
public:
    static constexpr float kTurnedAngle = 60;  ///< degrees off the start heading

    TurnAroundExaminer(VehicleInterface* vehicle, const RoadData* envData, bool isExam);
    void Update() override;
    void Release() override;
    void ReStart() override;
    void OnBreakPressed(bool pressed) override;

    K3StepTable GetCheckSteps() const override;
    bool isTurnAround() const { return isTurnAround_; }
    bool overlapMidLaneChecked() const { return overlapMidLaneChecked_; }
    /// Degrees between two headings; 0 when either has no length.
    static float angleBetween(Vec3 a, Vec3 b);

private:
    void check();

    TurnSignalRule signal_;
    bool isTurnAround_ = false;
    Vec3 initDir_{0};
    bool overlapMidLaneChecked_ = false;
};

}  // namespace vesk
