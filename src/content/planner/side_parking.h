#pragma once
/// Side parking as the demonstrator drives it: along the lane until the left mirror passes the stop line, back at
/// full right lock into the bay and full left lock to straighten, stop with the whole body in, then the left signal
/// and out at full left lock and full right lock, on until the rear is a metre past the stop line.

#include <vector>

#include "content/planner/manoeuvre.h"
#include "foundation/data/yard_env_data.h"

namespace vesk::planner {

enum class SideParkingPhase : std::int32_t {
    Begin,
    In,
    ToStopForBack,
    StopAndToBack,
    ToSteeringBack,
    ToSteerFullLeft,
    ToParkStop,
    ParkStopAndToOut,
    ToWheelRightOneCircle,
    ToFinish,
    Finish
};

/// Worked out from the record's bay and lane from its spawn point. Throws `std::runtime_error` when every plan
/// touches a line.
Plan planSideParking(const CheFangEnvData& env, const CarShape& car);

/// The phases along the plan; the stops pass with both front wheels past the stop line and with the body in the
/// bay, and leaving passes with a forward gear and the left signal on as the car moves off.
std::vector<PhaseReached> traceSideParkingPhases(const Plan& plan, const CheFangEnvData& env);

}  // namespace vesk::planner
