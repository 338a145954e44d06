#pragma once
/// Where the learner is in the narrow-road turn-around: on the road, past the turn line, and turned round with the
/// tail back short of it.

#include <cstdint>
#include <functional>

#include "foundation/data/yard_env_data.h"
#include "lessons/yard/base/yard_phase_detection.h"

namespace vesk {

enum class NarrowRoadTurnAroundPhase : std::int32_t { Begin = 0, ToTurnAround = 1, Finish = 2, Invalid = 3 };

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

}  // namespace vesk
