#pragma once
/// The tunnel as the demonstrator drives it: straight down the middle of the road, headlight on and a touch of the
/// horn before the entrance, headlight off and the horn again before the exit, and on until the rear is clear.

#include <vector>

#include "content/planner/manoeuvre.h"
#include "foundation/data/yard_env_data.h"

namespace vesk::planner {

/// The item's phases in the order the car reaches them.
enum class TunnelPhase : std::int32_t { Begin, InTunnel, OutTunnel, Finish };

Plan planTunnel(const TunnelDrivingEnvData& env, const CarShape& car);

/// The phases along the plan; a check passes when the lights and the horn were as the examiner wants them.
std::vector<PhaseReached> traceTunnelPhases(const Plan& plan, const TunnelDrivingEnvData& env);

}  // namespace vesk::planner
