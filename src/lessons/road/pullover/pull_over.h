#pragma once
/// Pulling over (lesson 265): inside the item the learner looks back to the right, signals right for 3 s, stops
/// with the car's right side within 35 cm of the road edge and pulls the handbrake. Everything is judged once the
/// car has stood for 2 s, and the run ends half a second later; a car that passes the end without such a stop is
/// judged there. The demonstration ends by pulling the handbrake and taking the gear out.

#include <memory>

#include "lessons/road/base/k3_item.h"
#include "lessons/road/base/light_checker.h"

namespace vesk {

class PullOverExaminer : public K3Examer {
public:
    static constexpr float kMovedSpeed = 1;       ///< km/h: faster, the car has moved since the start
    static constexpr float kCheckAfter = 2;       ///< s standing before the check
    static constexpr float kFinishAfter = 2.5f;   ///< s standing before the end
    static constexpr float kCloseToEdge = 0.35f;  ///< m from the right side to the edge that passes
    static constexpr float kNearToEdge = 0.55f;   ///< m beyond which the stop is far from the edge
    static constexpr const char* kRollingHandbrake = "车辆停稳后再拉手刹!";

    PullOverExaminer(VehicleInterface* vehicle, const RoadData* envData, bool isExam);

    void Update() override;
    void Release() override;
    void ReStart() override;
    static K3StepTable GetCheckSteps();
    void SetFinish();

    bool isStarted = false, isFinish = false, isChecked = false;
    bool isLookedRight = false, isRightLightOpend = false, isRightLightOpend3s = false;
    bool isPullOver = false, isHandbreakUp = false, isVehicleStarted = false;
    float vehicleStoppedTime = 0;  ///< s

private:
    void OnLightStateChanged(TurnLightState state);
    void OnHandbreakChanged(bool pulled);
    void CheckStatus();

    const RoadData* envData_;
    std::unique_ptr<LightChecker> rightLightChecker_;
};

class PullOverEducation : public K3Education {
public:
    static constexpr float kHandbrakeToNeutral = 1.0f;  ///< s
    static constexpr float kNeutralToFinish = 1.5f;     ///< s

    using K3Education::K3Education;
    void PostUpdate(std::function<void()> callback) override;
    /// Both stop the closing step of a run that is over.
    void ReStart() override;
    void Release() override;

private:
    Task<> closing(std::function<void()> callback);

    Task<> closing_;
};

using PullOverExercise = K3ItemPart<K3Exercise, PullOverExaminer>;
using PullOverExam = K3ItemPart<K3Exam, PullOverExaminer>;

class PullOver : public K3Item<PullOverEducation, PullOverExercise, PullOverExam> {
public:
    explicit PullOver(const LaunchData& launchData) : K3Item(launchData, LessonType::PullOver) {}
    void CreateUIConfig() override;
};

}  // namespace vesk
