#pragma once
/// Where the learner is in reverse parking: along the lane to the upper control line, back into the garage, out to
/// the lower control line, back in again, and out to leave. The phase moves on from the car's front, back and
/// wheels in the garage's frame each frame, and at stops for the phases that end with one.

#include <cstdint>
#include <functional>

#include "engine/core/signal.h"
#include "foundation/data/yard_env_data.h"
#include "lessons/framework/components/stop_timing_component.h"
#include "vehicle/car/vehicle_interface.h"

namespace vesk {

/// The phases ending in R belong to the first reversal, those ending in L to the second.
enum class DaoChePhase : std::int32_t {
    Begin = 0,
    In = 1,
    ToStopForRPark = 2,
    StopAndToBackR = 3,
    ToCheckIfNeedSteelBackR = 4,
    ToSteelRightForRPark = 5,
    ToParkStopR = 6,
    StopAndToOutForLPark = 7,
    ToStopForLPark = 8,
    StopAndToBackL = 9,
    ToCheckIfNeedSteelBackL = 10,
    ToSteelRightForLPark = 11,
    ToParkStopL = 12,
    StopAndToOutForFinish = 13,
    ToFinish = 14,
    Finish = 15,
    Invalid = 16,
};

class DaoChePhaseDetection {
public:
    // Thresholds in the garage's frame, m.
    static constexpr float kBeginFrontZ = -9.5f;
    static constexpr float kInFrontZ = -8.0f;
    static constexpr float kPastGarageFrontZ = 2.0f;
    static constexpr float kBackIntoMouthZR = 1.17f;   ///< the back has come level with the mouth, first reversal
    static constexpr float kBackIntoMouthZL = -2.47f;  ///< the same, second reversal
    static constexpr float kBackAtMouthX = 0.9f;       ///< the back nears the mouth line
    static constexpr float kBackInGarageX = 2.0f;      ///< the back is well inside
    static constexpr float kOutFrontZL = -3.0f;
    static constexpr float kOutFrontZFinish = 6.0f;

    DaoChePhaseDetection(VehicleInterface* vehicle, const DaoCheEnvData* envData,
                         StopTimingComponent* stopTimingComponent);
    ~DaoChePhaseDetection() = default;
    DaoChePhaseDetection(const DaoChePhaseDetection&) = delete;
    DaoChePhaseDetection& operator=(const DaoChePhaseDetection&) = delete;

    void Update();
    /// Unsubscribes and forgets car, area and callback.
    void Release();
    void SetEnvData(const DaoCheEnvData* envData) { envData_ = envData; }
    void SetPhase(DaoChePhase phase);
    /// Back to no phase, without telling anyone.
    void Reset() { SetPhase(DaoChePhase::Invalid); }
    DaoChePhase phase() const { return phase_; }
    void OnStopped(float seconds, int stopId);

    std::function<void(DaoChePhase)> phaseChangeCallback;

    /// Whether all four wheels stand inside the garage.
    static bool WheelsInGarage(VehicleInterface& vehicle, const DaoCheEnvData& env);

private:
    void switchTo(DaoChePhase phase);
    Vec3 front() const;
    Vec3 back() const;
    bool backAtMouth(float backX) const;
    bool backInGarage(float backX) const;

    VehicleInterface* vehicle_;
    const DaoCheEnvData* envData_;
    DaoChePhase phase_ = DaoChePhase::Invalid;
    StopTimingComponent* stopTimingComponent_;
    Connection stopped_;
};

}  // namespace vesk
