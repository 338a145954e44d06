#pragma once
/// Where the learner is in the curve: up to the entrance, round the first bend, across where the bends meet, round
/// the second, and out until the rear has left the area. The phase moves on from the car's front and back in the
/// curve's frame each frame; a right curve is the left one mirrored, with the lateral thresholds negated.

#include <cstdint>

#include "foundation/data/yard_env_data.h"
#include "lessons/yard/base/yard_phase_detection.h"

namespace vesk {

enum class QuXianPhase : std::int32_t {
    Begin = 0,
    In = 1,
    ToAndTurnLeft = 2,
    ToAndTurnBack = 3,
    ToAndTurnRight = 4,
    TurnRightTip = 5,
    ToFinish = 6,
    Finish = 7,
    Invalid = 8,
};

class QuXianPhaseDetection : public YardPhaseDetection<QuXianEnvData, QuXianPhase> {
public:
    // Thresholds in the curve's frame, m; the lateral ones are those of a left curve.
    static constexpr float kBeginFrontX = -3.7f;
    static constexpr float kInFrontX = -3.6f;
    static constexpr float kTurnBackZ = 10.8f;
    static constexpr float kTurnRightZ = 13.78f;
    static constexpr float kRightTipZ = 17.3f;
    static constexpr float kLeftFinishFrontX = 4.1f;
    static constexpr float kRightFinishFrontX = 5.2f;

    /// The stop timer is not heard: the curve moves on by place alone.
    QuXianPhaseDetection(VehicleInterface* vehicle, const QuXianEnvData* envData, StopTimingComponent* = nullptr);

    void Update() override;
};

}  // namespace vesk
