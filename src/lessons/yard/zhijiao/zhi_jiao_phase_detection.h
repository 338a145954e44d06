#pragma once
/// Where the learner is in the right-angle turn: up the approach, into the corner, turning, turned to within 45° of
/// the exit road, and out with the tail past the corner. The phase moves on from the car's front, back and heading
/// in the corner's frame, one step a frame.

#include <cstdint>
#include <functional>

#include "foundation/data/yard_env_data.h"
#include "lessons/yard/base/yard_phase_detection.h"

namespace vesk {

enum class ZhiJiaoPhase : std::int32_t { Begin = 0, In = 1, ToSteelLeft = 2, ToSteelBack = 3, Finish = 4, Invalid = 5 };

class ZhiJiaoPhaseDetection : public YardPhaseDetection<ZhiJiaoEnvData, ZhiJiaoPhase> {
public:
    // Thresholds in the corner's frame.
    static constexpr float kBeginFrontZ = -14.5f;   ///< m
    static constexpr float kInFrontZ = -10.5f;      ///< m
    static constexpr float kToSteerFrontZ = -5.0f;  ///< m
    static constexpr float kTurnedWithin = 45;      ///< degrees of the exit road's direction

    /// The turn takes no stops, so the stop timer is not heard.
    ZhiJiaoPhaseDetection(VehicleInterface* vehicle, const ZhiJiaoEnvData* envData,
                          StopTimingComponent* /*stopTimingComponent*/ = nullptr)
        : YardPhaseDetection(vehicle, envData, nullptr, "ZhiJiao Phase: {}") {}

    void Update() override;

    /// The unsigned angle between two directions, degrees.
    static float AngleBetween(Vec3 a, Vec3 b);
};

}  // namespace vesk
