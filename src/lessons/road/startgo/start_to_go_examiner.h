#pragma once
/// The examiner of starting off (lesson 252): before the first press of the throttle the learner looks back to the
/// left, signals left for 3 s, puts in first gear (D on an automatic car) and lets the handbrake off. The check is
/// made once, at that press; the item ends when the car front has passed its end.

#include "engine/core/task.h"
#include "lessons/road/base/k3_examer.h"
#include "lessons/road/network/road_data.h"

namespace vesk {

class StartToGoExaminer : public K3Examer {
public:
    static constexpr float kPedalLetUp = 0.8f;  ///< brake or clutch below this has been let up

    StartToGoExaminer(VehicleInterface* vehicle, const RoadData* roadData, bool isExam);

    void Update() override;
    void Release() override;
    void ReStart() override;
    void OnThrottlePressed(bool pressed) override;
    void OnGearChanged(GearEnum gear) override;

    static K3StepTable GetCheckSteps();
    void ShowSteps();
    void SetFinish();

    bool isFinished = false;
    bool isChecked = false;
    bool lookedLeft = false, isGearOne = false, isHandbreakDown = false;
    bool isLeftLightOpened = false, isLeftLightOpened3s = false;
    bool isBreakRemoved = false, isClutchRemoved = false;

private:
    void OnLightStateChanged(TurnLightState state);
    void OnLookLeft();
    void OnHandbreakChanged(bool pulled);
    void OnBreakChanged(float value);
    void OnClutchChanged(float value);
    void CheckStatus();
    Task<> leftLight3s();

    const RoadData* roadData_;
    Task<> leftLight3sWait_;
};

}  // namespace vesk
