#include "learner/item_routes.h"

#include "content/planner/narrow_road.h"
#include "content/planner/reverse_parking.h"
#include "content/planner/right_angle_turn.h"
#include "content/planner/tunnel.h"
#include "foundation/data/yard_env_data.h"

namespace vesk::learner {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;

template <class Env>
Env startingAt(const Env& area, const planner::CarPose& from, bool mirrored = false) {
    Env copy = area;
    float s = mirrored ? -1.0f : 1.0f;
    copy.spawnPoint.position = {s * from.position.x, 0, from.position.y};
    copy.spawnPoint.rotation = {0, s * from.heading * kDegreesPerRadian, 0};
    return copy;
}
}  // namespace

std::optional<planner::Plan> planItem(LessonType lesson, const EnvData& area, const planner::CarPose& from,
                                      const planner::CarShape& car) {
    switch (lesson) {
        case LessonType::DaoChe: {
            auto* garage = dynamic_cast<const DaoCheEnvData*>(&area);
            if (!garage) return std::nullopt;
            // The planner takes the start as for a garage on the right; the start over the line is the record's.
            if (garage->enterOverQimiLine) return planner::planReverseParking(*garage, car);
            return planner::planReverseParking(startingAt(*garage, from, garage->type == DaoCheType::Left), car);
        }
        case LessonType::ZhiJiao: {
            auto* corner = dynamic_cast<const ZhiJiaoEnvData*>(&area);
            if (!corner) return std::nullopt;
            // Planned as a left turn and mirrored for a right one, so a right turn's start is given mirrored.
            return planner::planRightAngleTurn(startingAt(*corner, from, corner->type == ZhiJiaoType::Right), car);
        }
        case LessonType::NarrowRoad: {
            auto* road = dynamic_cast<const NarrowRoadTurnAroundEnvData*>(&area);
            if (!road) return std::nullopt;
            return planner::planNarrowRoad(startingAt(*road, from), car);
        }
        case LessonType::TunnelDriving: {
            auto* tunnel = dynamic_cast<const TunnelDrivingEnvData*>(&area);
            if (!tunnel) return std::nullopt;
            return planner::planTunnel(startingAt(*tunnel, from), car);
        }
        default: return std::nullopt;
    }
}

}  // namespace vesk::learner
