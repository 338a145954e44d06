#pragma once
/// Where the learner is in side parking: along the lane past the bay on its right, a stop once the front is past the
/// stop line, back into the bay at full right lock and full left lock, a stop with every wheel in the bay, then out
/// to the left and on until the rear is a metre past the stop line. The phase moves on from the car's front, back and
/// rear left wheel in the bay's frame each frame, and at the two stops.

#include <cstdint>

#include "foundation/data/yard_env_data.h"
#include "lessons/yard/base/yard_phase_detection.h"

namespace vesk {

enum class CheFangPhase : std::int32_t {
    Begin = 0,
    In = 1,
    ToStopForBack = 2,
    StopAndToBack = 3,
    ToSteeringBack = 4,
    ToSteerFullLeft = 5,
    ToParkStop = 6,
    ParkStopAndToOut = 7,
    ToWheelRightOneCircle = 8,
    ToFinish = 9,
    Finish = 10,
    Invalid = 11,
};

class CheFangPhaseDetection : public YardPhaseDetection<CheFangEnvData, CheFangPhase> {
public:
    // Thresholds in the bay's frame, m.
    static constexpr float kBeginFrontZ = -11.5f;
    static constexpr float kInFrontZ = -7.79f;
    static constexpr float kToStopFrontZ = 3.0f;
    static constexpr float kSteerBackX = -0.94f;      ///< the back nears the bay's mouth
    static constexpr float kFullLeftWheelX = -0.8f;   ///< the rear left wheel nears the mouth
    static constexpr float kParkWheelX = 0.1f;        ///< the rear left wheel is in the bay
    static constexpr float kOutFrontX = -0.5f;        ///< the front is out in the lane again
    static constexpr float kFinishBeyondStop = 1.0f;  ///< of the back past the stop line

    CheFangPhaseDetection(VehicleInterface* vehicle, const CheFangEnvData* envData,
                          StopTimingComponent* stopTimingComponent);

    void Update() override;
    /// The stop line's z, 0 without an area.
    float GetStopLine() const { return envData_ ? envData_->stopLine : 0.0f; }

    /// Whether every wheel centre stands inside the bay (a point on an edge counts as inside).
    static bool WheelsInBay(VehicleInterface& vehicle, const CheFangEnvData& env);

protected:
    void OnStopped(float seconds, int stopId) override;
};

}  // namespace vesk
