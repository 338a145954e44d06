#include "learner/item_routes.h"

#include "content/planner/curve.h"
#include "content/planner/narrow_road.h"
#include "content/planner/reverse_parking.h"
#include "content/planner/right_angle_turn.h"
#include "content/planner/side_parking.h"
#include "content/planner/slope.h"
#include "content/planner/tunnel.h"
#include "foundation/data/yard_env_data.h"

namespace vesk::learner {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;

/// A record that starts where the car stands, as the instructor would teach the item from there; mirrored for an
/// item planned the other way round.
template <class Env>
Env startingAt(const Env& area, const planner::CarPose& from, bool mirrored = false) {
    Env copy = area;
    float s = mirrored ? -1.0f : 1.0f;
    copy.spawnPoint.position = {s * from.position.x, 0, from.position.y};
    copy.spawnPoint.rotation = {0, s * from.heading * kDegreesPerRadian, 0};
    return copy;
}
}  // namespace

std::optional<planner::Plan> planItem(const EnvData& area, const planner::CarPose& from, const planner::CarShape& car) {
    if (auto* garage = dynamic_cast<const DaoCheEnvData*>(&area)) {
        // The planner takes the start as for a garage on the right; the start over the line is the record's.
        if (garage->enterOverQimiLine) return planner::planReverseParking(*garage, car);
        return planner::planReverseParking(startingAt(*garage, from, garage->type == DaoCheType::Left), car);
    }
    if (auto* bay = dynamic_cast<const CheFangEnvData*>(&area))
        return planner::planSideParking(startingAt(*bay, from), car);
    if (auto* slope = dynamic_cast<const PoDaoEnvData*>(&area))
        return planner::planSlope(startingAt(*slope, from), car);
    if (auto* curve = dynamic_cast<const QuXianEnvData*>(&area)) {
        // The curve is entered with the driver's seat over the lane's middle, as the lesson places the car.
        return planner::planCurve(*curve, car, car.steeringWheelX);
    }
    if (auto* corner = dynamic_cast<const ZhiJiaoEnvData*>(&area)) {
        // Planned as a left turn and mirrored for a right one, so a right turn's start is given mirrored.
        return planner::planRightAngleTurn(startingAt(*corner, from, corner->type == ZhiJiaoType::Right), car);
    }
    if (auto* road = dynamic_cast<const NarrowRoadTurnAroundEnvData*>(&area))
        return planner::planNarrowRoad(startingAt(*road, from), car);
    if (auto* tunnel = dynamic_cast<const TunnelDrivingEnvData*>(&area))
        return planner::planTunnel(startingAt(*tunnel, from), car);
    return std::nullopt;
}

}  // namespace vesk::learner
