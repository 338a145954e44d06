#pragma once
/// Where the learner is on the slope: up the lane to near the stop line, the first stop there, and, after the first
/// press of the throttle, on until the rear is 2 m past the line. The phase moves on from the car's front and back in
/// the lane's frame each frame, at the stop and at the throttle press.

#include <cstdint>

#include "engine/core/signal.h"
#include "foundation/data/yard_env_data.h"
#include "lessons/yard/base/yard_phase_detection.h"

namespace vesk {

enum class PoDaoPhase : std::int32_t {
    Begin = 0,
    In = 1,
    ToStop = 2,
    StopAndToStart = 3,
    ToFinish = 4,
    Finish = 5,
    Invalid = 6,
};

class PoDaoPhaseDetection : public YardPhaseDetection<PoDaoEnvData, PoDaoPhase> {
public:
    // Thresholds in the lane's frame, m.
    static constexpr float kBeginFrontZ = -16.5f;
    static constexpr float kInFrontZ = -7.5f;
    static constexpr float kToStopFrontZ = 8.5f;
    static constexpr float kFinishBeyondStop = 2.0f;  ///< of the back past the stop line

    PoDaoPhaseDetection(VehicleInterface* vehicle, const PoDaoEnvData* envData,
                        StopTimingComponent* stopTimingComponent);

    void Update() override;
    void Release() override;
    /// A press (true) moves a stopped car on; a release does nothing.
    void OnThrottlePressed(bool pressed);

protected:
    void OnStopped(float seconds, int stopId) override;

private:
    Connection throttle_;
};

}  // namespace vesk
