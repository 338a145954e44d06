#pragma once
/// The curve as the demonstrator drives it: in with the driver's seat over the lane's middle, the first bend at a
/// steady wheel, the wheel across to the other side where the bends meet, the second bend, and straight out.

#include <vector>

#include "content/planner/manoeuvre.h"
#include "foundation/data/yard_env_data.h"

namespace vesk::planner {

enum class CurvePhase : std::int32_t {
    Begin,
    In,
    ToAndTurnLeft,
    ToAndTurnBack,
    ToAndTurnRight,
    TurnRightTip,
    ToFinish,
    Finish
};

/// The spawn point as the lesson places it: the driver's seat (`steeringWheelX` m across the car, left negative)
/// over the lane's middle.
CarPose curveStart(const QuXianEnvData& env, float steeringWheelX);

/// Worked out for the record's type from `curveStart`. Throws `std::runtime_error` when every plan touches a line.
Plan planCurve(const QuXianEnvData& env, const CarShape& car, float steeringWheelX);

std::vector<PhaseReached> traceCurvePhases(const Plan& plan, const QuXianEnvData& env);

}  // namespace vesk::planner
