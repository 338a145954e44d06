#pragma once
/// The routes an instructor teaches for the yard items, worked out from an item's area record and from where the
/// car stands in it: what the model learner drives.

#include <optional>

#include "content/planner/manoeuvre.h"
#include "foundation/data/env_data.h"

namespace vesk::learner {

/// The plan of the item of `area` from `from` (the car's pose in the area frame); none for an item the learner has
/// no route for. Throws `std::runtime_error` when no route from there avoids the lines.
std::optional<planner::Plan> planItem(const EnvData& area, const planner::CarPose& from, const planner::CarShape& car);

}  // namespace vesk::learner
