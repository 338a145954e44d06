#pragma once
/// The narrow-road turn-around (lesson 213): onto a narrow road, past the turn line, round within the road's width in
/// at most three moves forward and two back, and back the way the car came, within 120 s of the turn line. A
/// reverse outside the turn is a wrong route.

#include <cstdint>
#include <functional>

#include "engine/core/signal.h"
#include "lessons/framework/components/exam_timer.h"
#include "lessons/yard/base/k2_examer.h"
#include "lessons/yard/base/k2_indicator_manager.h"
#include "lessons/yard/base/k2_route_item.h"
#include "lessons/yard/base/yard_item_parts.h"

namespace vesk {

enum class NarrowRoadTurnAroundPhase : std::int32_t { Begin = 0, ToTurnAround = 1, Finish = 2, Invalid = 3 };

/// Where the learner is: on the road, past the turn line, turned round and back short of it.
class NarrowRoadTurnAroundPhaseDetection {
public:
    static constexpr float kFacingBackWithin = 30;  ///< degrees either side of the way back, exclusive
    static constexpr float kBackShortOfLine = 3;    ///< m of the tail before the turn line that end the turn

    NarrowRoadTurnAroundPhaseDetection(VehicleInterface* vehicle, const NarrowRoadTurnAroundEnvData* envData)
        : vehicle_(vehicle), envData_(envData) {}
    NarrowRoadTurnAroundPhaseDetection(const NarrowRoadTurnAroundPhaseDetection&) = delete;
    NarrowRoadTurnAroundPhaseDetection& operator=(const NarrowRoadTurnAroundPhaseDetection&) = delete;

    void Update();
    void SetEnvData(const NarrowRoadTurnAroundEnvData* envData) { envData_ = envData; }
    void Reset() { phase_ = NarrowRoadTurnAroundPhase::Invalid; }
    void ReStart() { phase_ = NarrowRoadTurnAroundPhase::Invalid; }
    void Release();
    NarrowRoadTurnAroundPhase phase() const { return phase_; }

    /// The angle between two directions, degrees, negative when their cross product points down; 0 when either has
    /// no length.
    static float SignedAngle(Vec3 from, Vec3 to);

    std::function<void(NarrowRoadTurnAroundPhase)> phaseChangeCallback;

private:
    void switchTo(NarrowRoadTurnAroundPhase phase);
    Vec3 local(VehicleInterface::Point point) const;

    VehicleInterface* vehicle_;
    const NarrowRoadTurnAroundEnvData* envData_;
    NarrowRoadTurnAroundPhase phase_ = NarrowRoadTurnAroundPhase::Invalid;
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
class NarrowRoadTurnAroundIndicator {
public:
    NarrowRoadTurnAroundIndicator(K2IndicatorManagerPtr indicatorManager, const NarrowRoadTurnAroundEnvData* envData)
        : indicatorManager_(std::move(indicatorManager)), envData_(envData) {}
    void SetPhase(NarrowRoadTurnAroundPhase) {}
    void SetEnvData(const NarrowRoadTurnAroundEnvData* envData) { envData_ = envData; }
    void Reset() {
        if (indicatorManager_) indicatorManager_->HideAll();
    }
    void Release() {
        if (indicatorManager_) indicatorManager_->Release();
        indicatorManager_.reset();
        envData_ = nullptr;
    }

private:
    K2IndicatorManagerPtr indicatorManager_;
    const NarrowRoadTurnAroundEnvData* envData_;
};

struct NarrowRoadTurnAroundItem {
    using Env = NarrowRoadTurnAroundEnvData;
    using Phase = NarrowRoadTurnAroundPhase;
    using Detection = NarrowRoadTurnAroundPhaseDetection;
    using Examer = NarrowRoadTurnAroundExamer;
    using Indicator = NarrowRoadTurnAroundIndicator;
    template <class Part>
    static std::unique_ptr<Examer> MakeExamer(Part& part, VeskVehicle* car, const Env* env, bool isExam) {
        return std::make_unique<Examer>(car, env, &part.stopTimer(), &part.examTimer(), isExam);
    }
};

class NarrowRoadTurnAroundEducation : public YardItemEducation<NarrowRoadTurnAroundItem> {
public:
    using YardItemEducation::YardItemEducation;
};

class NarrowRoadTurnAroundExercise : public YardItemExercise<NarrowRoadTurnAroundItem> {
public:
    using YardItemExercise::YardItemExercise;
};

class NarrowRoadTurnAroundExam : public YardItemExam<NarrowRoadTurnAroundItem> {
public:
    using YardItemExam::YardItemExam;
};

class NarrowRoadTurnAround : public K2RouteItem<NarrowRoadTurnAroundEnvData> {
public:
    explicit NarrowRoadTurnAround(const LaunchData& launchData);

    SubLessonPtr CreateEducation(const EnvData* env) override;
    SubLessonPtr CreateExercise(const EnvData* env) override;
    SubLessonPtr CreateExam(const EnvData* env) override;

protected:
    void OnCreated() override;
};

}  // namespace vesk
