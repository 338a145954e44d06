#pragma once
/// The narrow-road turn-around (lesson 213): onto a narrow road, past the turn line, round within the road's width in
/// at most three moves forward and two back, and back the way the car came, within 120 s of the turn line. A
/// reverse outside the turn is a wrong route.

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/signal.h"
#include "lessons/framework/components/exam_timer.h"
#include "lessons/yard/base/k2_examer.h"
#include "lessons/yard/base/yard_indicator_chooser.h"
#include "lessons/yard/base/yard_item.h"
#include "lessons/yard/base/yard_phase_detection.h"

namespace vesk {

enum class NarrowRoadTurnAroundPhase : std::int32_t { Begin = 0, ToTurnAround = 1, Finish = 2, Invalid = 3 };

/// Where the learner is: on the road, past the turn line, turned round and back short of it.
class NarrowRoadTurnAroundPhaseDetection
    : public YardPhaseDetection<NarrowRoadTurnAroundEnvData, NarrowRoadTurnAroundPhase> {
public:
    static constexpr float kFacingBackWithin = 30;  ///< degrees either side of the way back, exclusive
    static constexpr float kBackShortOfLine = 3;    ///< m of the tail before the turn line that end the turn

    /// The item takes no stops, so the stop timer is not heard.
    NarrowRoadTurnAroundPhaseDetection(VehicleInterface* vehicle, const NarrowRoadTurnAroundEnvData* envData,
                                       StopTimingComponent* stopTimingComponent = nullptr)
        : YardPhaseDetection(vehicle, envData, stopTimingComponent, "NarrowRoadTurnAround Phase: {}") {}

    void Update() override;

    /// The angle between two directions, degrees, negative when their cross product points down; 0 when either has
    /// no length.
    static float SignedAngle(Vec3 from, Vec3 to);
};

/// Counts the backward starts of the turn and times it.
class NarrowRoadTurnAroundExamer : public K2Examer {
public:
    static constexpr float kTurnTime = 120;  ///< s from the turn line
    static constexpr int kMostReverses = 2;

    NarrowRoadTurnAroundExamer(VehicleInterface* vehicle, const NarrowRoadTurnAroundEnvData* envData,
                               StopTimingComponent* stopTimingComponent, ExamTimer* examTimer, bool isExam);

    void Release() override;
    void Reset() override;
    void ReStart() override;
    void SetEnvData(const NarrowRoadTurnAroundEnvData* envData) { envData_ = envData; }
    void SetPhase(NarrowRoadTurnAroundPhase phase);
    void OnTimeup(float countTime);
    void OnStartMoveBackward();
    int backwardTimes() const { return backwardTimes_; }
    NarrowRoadTurnAroundPhase curPhase() const { return curPhase_; }

private:
    const NarrowRoadTurnAroundEnvData* envData_;
    ExamTimer* examTimer_;
    NarrowRoadTurnAroundPhase curPhase_ = NarrowRoadTurnAroundPhase::Invalid;
    int backwardTimes_ = 0;
    Connection timeUp_, backward_;
};

/// The item shows no marks of its own; it only clears the manager's at each restart.
class NarrowRoadTurnAroundIndicator : public YardIndicatorChooser<NarrowRoadTurnAroundEnvData> {
public:
    using YardIndicatorChooser::YardIndicatorChooser;
    void SetPhase(NarrowRoadTurnAroundPhase) {}
};

struct NarrowRoadTurnAroundItem {
    using Env = NarrowRoadTurnAroundEnvData;
    using Phase = NarrowRoadTurnAroundPhase;
    using Detection = NarrowRoadTurnAroundPhaseDetection;
    using Examer = NarrowRoadTurnAroundExamer;
    using Indicator = NarrowRoadTurnAroundIndicator;
    static constexpr LessonType kLesson = LessonType::NarrowRoad;
    static constexpr bool kItemTimer = true;
    static constexpr std::optional<Phase> kRealStartPhase = std::nullopt;
    static const std::vector<Env>* Areas(const K2EnvData& yard, LicenseType licence) {
        return yard.NarrowRoad(licence);
    }
};

using NarrowRoadTurnAroundEducation = YardItemEducation<NarrowRoadTurnAroundItem>;
using NarrowRoadTurnAroundExercise = YardItemExercise<NarrowRoadTurnAroundItem>;
using NarrowRoadTurnAroundExam = YardItemExam<NarrowRoadTurnAroundItem>;

class NarrowRoadTurnAround : public YardItemLesson<NarrowRoadTurnAroundItem> {
public:
    using YardItemLesson::YardItemLesson;

protected:
    void OnCreated() override;
    /// The record's own start, with no offset.
    SpawnPoint localSpawn(const NarrowRoadTurnAroundEnvData& at) override { return at.spawnPoint; }
};

}  // namespace vesk
