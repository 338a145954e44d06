#pragma once
/// Stop and start on the slope as the demonstrator drives it: over to the right edge on the flat, up the ramp with
/// the right side 30 cm off the edge line, the bumper on the stop line, the handbrake pulled, then a hill start and
/// on until the rear is 2 m past the line.

#include <vector>

#include "content/planner/manoeuvre.h"
#include "foundation/data/yard_env_data.h"

namespace vesk::planner {

enum class SlopePhase : std::int32_t { Begin, In, ToStop, StopAndToStart, ToFinish, Finish };

/// The right side's gap to the edge line's middle that the demonstrator keeps, m.
inline constexpr float kSlopeSideGap = 0.3f;

Plan planSlope(const PoDaoEnvData& env, const CarShape& car);

/// The phases along the plan; the stop passes when the bumper is within 0.25 m of the line, the side within 0.4 m
/// of the edge, and the handbrake pulled before the car moves off again.
std::vector<PhaseReached> traceSlopePhases(const Plan& plan, const PoDaoEnvData& env);

}  // namespace vesk::planner
