#pragma once
/// Changing lanes (lesson 253): from the outer lane, once inside the item, the learner looks back to the left,
/// signals left for 3 s and moves one lane to the left. A phase tracker follows the car front's lane, shows the
/// left arrow while the change is due, and ends the run 20 m after the car has reached another lane, or where the
/// front passes the item's end.

#include <memory>
#include <vector>

#include "engine/core/task.h"
#include "lessons/road/base/phased_item_part.h"

namespace vesk {

enum class ChangeLanePhase : std::int32_t { Init = 0, Begin = 1, ToChange = 2, ToFinish = 3, Finish = 4 };

class ChangeLanePhaseDetection {
public:
    static constexpr float kBeginDistance = 2;    ///< m from where the item began to where the lane is taken
    static constexpr float kFinishDistance = 20;  ///< m on the new lane before the end

    ChangeLanePhaseDetection(VehicleInterface* vehicle, const RoadData* envData)
        : vehicle_(vehicle), envData_(envData) {}

    void Update();
    void SetPhase(ChangeLanePhase phase);
    void ReStart();
    void Release() {}
    /// The lane counted from the lane-change area's axis, by the car front's local x; 0 without either.
    static int GetCurrentLane(const ChangeLanesEnvData* envData, VehicleInterface* vehicle);

    ChangeLanePhase phase = ChangeLanePhase::Init;
    int initialLane = -1;
    Vec3 initPos{0};
    Vec3 toFinishPos{0};
    std::function<void(ChangeLanePhase)> phaseChangeCallback;

private:
    Vec3 front() const;

    VehicleInterface* vehicle_;
    const RoadData* envData_;
};

/// Shows the left arrow while the change is due.
class ChangeLaneIndicator {
public:
    ChangeLaneIndicator(K3IndicatorManager* indicatorManager, VehicleInterface*, const RoadData*)
        : indicatorManager_(indicatorManager) {}
    void SetPhase(ChangeLanePhase phase);
    void ReStart() {
        if (indicatorManager_) indicatorManager_->HideAll();
    }
    void Release() {
        if (indicatorManager_) indicatorManager_->Release();
        indicatorManager_ = nullptr;
    }

private:
    K3IndicatorManager* indicatorManager_;
};

class ChangeLanesExaminer : public K3Examer {
public:
    ChangeLanesExaminer(VehicleInterface* vehicle, const RoadData* envData, bool isExam);

    void Update() override;
    void Release() override;
    void ReStart() override;
    void SetPhase(ChangeLanePhase phase);
    static K3StepTable GetCheckSteps();
    void SetFinish();

    bool isStarted = false, isFinished = false, isChecked = false;
    bool lookedLeft = false, isLeftLightOpened = false, isLeftLightOpend3s = false;
    int initialLane = -1;
    bool isLaneChanged = false;
    /// The 3 s counts still running, one a switching-on.
    std::size_t runningCounts() const;

private:
    void OnLightStateChanged(TurnLightState state);
    void CheckStatus();
    Task<> checkLeftlight3s();
    void stopCounts();

    const RoadData* envData_;
    std::vector<Task<>> leftlight3sCheckers_;
};

class ChangeLanesEducation : public K3Education {
public:
    ChangeLanesEducation(scene::SceneObject* eduRoot, SpawnPoint spawnPoint, VehicleInterface* vehicle,
                         const RoadData* envData, K3IndicatorManager* indicatorManager);
    void Update() override;
    void Release() override;
    void ReStart() override;

    ChangeLanePhaseDetection* phaseDetection() const { return phaseDetection_.get(); }

private:
    std::unique_ptr<ChangeLanePhaseDetection> phaseDetection_;
    std::unique_ptr<ChangeLaneIndicator> indicator_;
};

/// The exercise and the exam: the same pieces, updated phase first in the exercise and examiner first in the exam.
struct ChangeLanesItem {
    using Phase = ChangeLanePhase;
    using Examiner = ChangeLanesExaminer;
    using Tracker = ChangeLanePhaseDetection;
    using Indicator = ChangeLaneIndicator;
    static constexpr PhasedOrder exerciseOrder = PhasedOrder::TrackerFirst;
    static constexpr PhasedOrder examOrder = PhasedOrder::ExaminerFirst;
    static constexpr bool examShowsMarks = true;
    static constexpr auto phaseCallback = &ChangeLanePhaseDetection::phaseChangeCallback;
    static std::unique_ptr<ChangeLaneIndicator> makeIndicator(VeskVehicle* vehicle, const RoadData* envData,
                                                              K3IndicatorManager* marks);
};

using ChangeLanesExercise = PhasedItemPart<K3Exercise, ChangeLanesItem>;
using ChangeLanesExam = PhasedItemPart<K3Exam, ChangeLanesItem>;

class ChangeLanes : public K3 {
public:
    explicit ChangeLanes(const LaunchData& launchData) : K3(launchData, LessonType::ChangeLanes) {}
    void Update() override;
    SubLessonPtr CreateEducation(const EnvData* area) override;
    SubLessonPtr CreateExercise(const EnvData* area) override;
    SubLessonPtr CreateExam(const EnvData* area) override;
};

}  // namespace vesk
