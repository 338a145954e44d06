#pragma once
/// Where the learner is in tunnel driving: on the road, the front past the entrance, the front past the exit, and the
/// tail 2 m beyond it.

#include <cstdint>
#include <functional>

#include "foundation/data/yard_env_data.h"
#include "lessons/yard/base/yard_phase_detection.h"

namespace vesk {

enum class TunnelDrivingPhase : std::int32_t { Begin = 0, InTunnel = 1, OutTunnel = 2, Finish = 3, Invalid = 4 };

class TunnelDrivingPhaseDetection : public YardPhaseDetection<TunnelDrivingEnvData, TunnelDrivingPhase> {
public:
    static constexpr float kFinishBeyondExit = 2;  ///< m of the tail past the exit

    /// The item takes no stops, so the stop timer is not heard.
    TunnelDrivingPhaseDetection(VehicleInterface* vehicle, const TunnelDrivingEnvData* envData,
                                StopTimingComponent* stopTimingComponent = nullptr)
        : YardPhaseDetection(vehicle, envData, stopTimingComponent, "TunnelDriving Phase: {}") {}

    void Update() override;
};

}  // namespace vesk
