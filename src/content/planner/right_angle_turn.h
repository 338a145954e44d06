#pragma once
/// The right-angle turn as the demonstrator drives it: the signal on at the start, up the approach near its outer
/// edge, full lock as the mark on the car reaches the corner, straight out along the exit road.

#include <vector>

#include "content/planner/manoeuvre.h"
#include "foundation/data/yard_env_data.h"

namespace vesk::planner {

enum class RightAngleTurnPhase : std::int32_t { Begin, In, ToSteelLeft, ToSteelBack, Finish };

/// Worked out from the record's lane and road sizes, for its turn's side, from its spawn point as the lesson places
/// it (x negated for a right turn). Throws `std::runtime_error` when no plan keeps the body off the lines.
Plan planRightAngleTurn(const ZhiJiaoEnvData& env, const CarShape& car);

/// The phases along the plan; the check at ToSteelBack passes when the turn's own signal is still on.
std::vector<PhaseReached> traceRightAngleTurnPhases(const Plan& plan, const ZhiJiaoEnvData& env);

}  // namespace vesk::planner
