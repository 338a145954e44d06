#pragma once
/// The area records of the road items, laid on the road map: each item's frame starts at its start on the right
/// kerb of its direction, +z along the road, so that its nominal section (x from -roadWidth to 0, z from 0 to length)
/// is its carriageway from the start to its end (or to the end of its start road, where it ends on another).

#include "foundation/data/road_env_data.h"
#include "lessons/road/network/road_data.h"

namespace vesk::content {

/// m of a junction's square, where an item ends past one.
inline constexpr float kJunctionSize = 18.0f;

K3EnvData roadItemAreas(const RoadData& map);

}  // namespace vesk::content
