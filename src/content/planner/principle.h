#pragma once
/// The reverse-parking principle as the demonstration shows it: from a stand beside the garage, the car backs along
/// three paths of its rear axle, with the wheel turned by a hand, by half a turn and by a whole turn, each the same
/// length, so that the learner sees how much more the tail swings with more wheel. The paths and the narrated
/// timeline that walks the car along them come from the garage's record.

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/planner/manoeuvre.h"
#include "foundation/data/yard_env_data.h"

namespace vesk::planner {

struct PrinciplePath {
    float wheelDegrees = 0;      ///< the steering wheel's turn, degrees
    std::string name;            ///< as the instructor says it
    std::vector<Vec2> rearAxle;  ///< (x, z) in the garage's frame, from the start backwards
};

/// How far each path goes, m of the rear axle.
inline constexpr float kPrinciplePathLength = 7.0f;
/// The steering wheel's turn at full lock, degrees.
inline constexpr float kPrincipleWheelAtLock = 520.0f;

/// The three paths from the record's spawn point (a car standing in the lane beside a garage on the right).
std::array<PrinciplePath, 3> principlePaths(const DaoCheEnvData& garage, const CarShape& car, float lockDegrees = 35);

/// The demonstration: per path a stretch of the index-value track from 0 to 1, with captions and narration.
nlohmann::json writePrincipleTimeline(const DaoCheEnvData& garage, const CarShape& car);

}  // namespace vesk::planner
