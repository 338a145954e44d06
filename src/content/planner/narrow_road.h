#pragma once
/// The narrow-road turn-around as the demonstrator drives it: up the right half past the turn line, full left lock
/// towards the far edge, back at full right lock, forward again at full left lock, and straight back the way the
/// car came: three moves forward and one back.

#include <vector>

#include "content/planner/manoeuvre.h"
#include "foundation/data/yard_env_data.h"

namespace vesk::planner {

enum class NarrowRoadPhase : std::int32_t { Begin, ToTurnAround, Finish };

/// Worked out from the road's sizes from its spawn point. Throws `std::runtime_error` when every plan touches a
/// line.
Plan planNarrowRoad(const NarrowRoadTurnAroundEnvData& env, const CarShape& car);

/// The phases along the plan; turning passes when the car reversed only after the turn line and at most twice.
std::vector<PhaseReached> traceNarrowRoadPhases(const Plan& plan, const NarrowRoadTurnAroundEnvData& env);

}  // namespace vesk::planner
