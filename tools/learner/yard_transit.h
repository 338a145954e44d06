#pragma once
/// The way between the yard's items, as the model learner drives it in the whole yard test: along the lanes that
/// join the items to the ring road, round the ring, and up the next item's approach to its start, with quarter
/// turns where two lanes meet. Everything is in world metres, heading north along the approaches.

#include <optional>
#include <vector>

#include "content/grounds/yard_layout.h"
#include "content/planner/manoeuvre.h"

namespace vesk::learner {

/// A plan in the world frame from `from` (an item's end, or the start of the test) to `to` (the next item's
/// start, heading north up its approach): out along the lane the car is in, round the ring the shorter way, and
/// up the approach. `exitX`, when the car heads east or west out of an item, is the lane it turns north into.
planner::Plan planTransit(const content::YardLayout& yard, const planner::CarPose& from, const planner::CarPose& to,
                          const planner::CarShape& car, std::optional<float> exitX = std::nullopt);

}  // namespace vesk::learner
