#pragma once
/// The flow of a turn at an intersection (left 260, right 257): started once the rear is in the start zone (a
/// signal already on the turn's side counts as switched on then), checked as the front crosses the approach road's
/// stop line, turned as the front crosses the exit road's entry line, finished as the rear does. Looks, the brake
/// press and the signal count from the start to the check; the speed limit counts from the examiner's making.

#include "lessons/road/base/item_examiner.h"
#include "lessons/road/base/turn_signal_rule.h"

namespace vesk {

class TurnExaminer : public ItemExaminer {
public:
    static constexpr float kLimitSeconds = 2;  ///< s above the speed limit that a turn allows

    TurnExaminer(VehicleInterface* vehicle, const RoadData* envData, bool isExam, LessonType lesson,
                 TurnLightState side, K3ExamSteps lightStep, K3ExamSteps turnStep);
    void Update() override;
    void Release() override;
    void ReStart() override;
    void OnBreakPressed(bool pressed) override;

    bool isEnterInteraction() const { return isEnterInteraction_; }
    bool isTurned() const { return isTurned_; }
    const TurnSignalRule& signal() const { return signal_; }

protected:
    /// The item's rules at the stop line, in its order.
    virtual void CheckRules() = 0;
    /// The signal's fault with its step marked wrong; nothing when it was on for 3 s.
    void checkSignal(K3KouFen neverOn = K3KouFen::NotUseOrMisuseTurnLight);

private:
    void check();

    K3ExamSteps lightStep_, turnStep_;
    TurnSignalRule signal_;
    bool isEnterInteraction_ = false;
    bool isTurned_ = false;
};

}  // namespace vesk
