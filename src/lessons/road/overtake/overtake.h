#pragma once
/// Overtaking (lesson 258): from the outer lane the learner looks back to the left, signals left for 3 s, moves into
/// the lane on the left, then looks back to the right, signals right for 3 s and returns. A phase tracker follows
/// the lane of the car's rear point, an arrow on the road points to the lane to take next (not in the exam), and
/// the run ends 10 m after the return, or where the rear passes the item's end.

#include <memory>

#include "lessons/road/base/light_checker.h"
#include "lessons/road/base/phased_item_part.h"
#include "lessons/road/base/road_mark.h"

namespace vesk {

enum class OvertakePhase : std::int32_t { Begin = 0, LeftLane = 1, RightLane = 2, Finish = 3, Invalid = 4 };

class OvertakePhaseDetection : public PhaseDetection<OvertakePhase> {
public:
    static constexpr float kBeginDistanceSq = 0.1f;  ///< m² the front moves before the item begins
    static constexpr float kReturnedDistance = 10;   ///< m on the old lane before the end

    OvertakePhaseDetection(VeskVehicle* vehicle, const RoadData* envData);
    void Update() override;
    void SwtichToPhase(OvertakePhase value);
    void ReStart();

    Vec3 initialZ{0};
    int originalLane = -1;
    Vec3 movedToRightLaneZ{0};

private:
    const RoadData* overtakeEnvData_;
};

/// The arrow that points to the lane to take next: to the left lane in the starting lane, back to the right in the
/// overtaking lane.
class OvertakeIndicator {
public:
    static constexpr const char* kToLeft = "overtake_toleftlane";
    static constexpr const char* kToRight = "overtake_torightlane";

    OvertakeIndicator(VeskVehicle* vehicle, const RoadData* envdata) : vehicle_(vehicle), envdata_(envdata) {}
    void SetPhase(OvertakePhase phase);
    void Update();
    void Release() { arrow_.reset(); }
    void ReStart();

    scene::SceneObject* indicatorObj() const { return arrow_ ? arrow_->object() : nullptr; }
    OvertakePhase phase = OvertakePhase::Invalid;
    int curLane = -1;

private:
    void LoadAsset(OvertakePhase phase);

    Handle<VeskVehicle> vehicle_;
    const RoadData* envdata_;
    /// The arrow's load belongs to it: one replaced or released before it arrives never appears.
    std::unique_ptr<RoadMark> arrow_;
};

class OvertakeExaminer : public K3Examer {
public:
    /// The phases come from the tracker; the map is the tracker's.
    OvertakeExaminer(VehicleInterface* vehicle, const RoadData* envData, bool isExam);

    void Release() override;
    void ReStart() override;
    void SetPhase(OvertakePhase phase);
    static K3StepTable GetCheckSteps();
    void ShowSteps();
    void FinalCheck();
    void SetFinish();

    bool isFinish = false;
    bool isLookedLeft = false, isLookedRight = false;
    bool isLeftLightOpened = false, isLeftLightOpened3S = false;
    bool isRightLightOpened = false, isRightLightOpened3S = false;
    bool isChangedLane = false, isReturnOriLane = false;
    OvertakePhase phase = OvertakePhase::Invalid;

private:
    void OnLightStateChanged(TurnLightState state);

    std::unique_ptr<LightChecker> leftLightChecker_, rightLightChecker_;
};

class OvertakeEducation : public K3Education {
public:
    OvertakeEducation(scene::SceneObject* eduRoot, SpawnPoint spawnPoint, AssetRef timeline);
    void Update() override;
    void Release() override;
    void ReStart() override;
    void OnPhaseChanged(OvertakePhase phase);
    /// The road map the part works on; set by the lesson before `Init`.
    const RoadData* envData = nullptr;
    void Init();

private:
    std::unique_ptr<OvertakeIndicator> indicator_;
    std::unique_ptr<OvertakePhaseDetection> phaseDetection_;
};

/// The exercise (with the arrow) and the exam (without): examiner first in the exercise, phase first in the exam.
struct OvertakeItem {
    using Phase = OvertakePhase;
    using Examiner = OvertakeExaminer;
    using Tracker = OvertakePhaseDetection;
    using Indicator = OvertakeIndicator;
    static constexpr PhasedOrder exerciseOrder = PhasedOrder::ExaminerFirst;
    static constexpr PhasedOrder examOrder = PhasedOrder::TrackerFirst;
    static constexpr bool examShowsMarks = false;
    static constexpr auto phaseCallback = &OvertakePhaseDetection::phaseChangedCallback;
    static std::unique_ptr<OvertakeIndicator> makeIndicator(VeskVehicle* vehicle, const RoadData* envData,
                                                            K3IndicatorManager*) {
        return std::make_unique<OvertakeIndicator>(vehicle, envData);
    }
};

using OvertakeExercise = PhasedItemPart<K3Exercise, OvertakeItem>;
using OvertakeExam = PhasedItemPart<K3Exam, OvertakeItem>;

class Overtake : public K3 {
public:
    explicit Overtake(const LaunchData& launchData) : K3(launchData, LessonType::Overtake) {}
    void Update() override;
    SubLessonPtr CreateEducation(const EnvData* area) override;
    SubLessonPtr CreateExercise(const EnvData* area) override;
    SubLessonPtr CreateExam(const EnvData* area) override;
};

}  // namespace vesk
