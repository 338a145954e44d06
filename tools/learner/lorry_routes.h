#pragma once
/// The routes an instructor teaches for the lorry's own yard items, worked out from each item's area record and
/// the lorry's shape, from where the lorry stands: the emergency stop, the highway, rain and fog, the narrow gate,
/// the pole test, the sharp bend and the single-side bridge. Some items also want a switch on the screen pressed
/// as a point of the lorry passes a line.

#include <optional>
#include <string>
#include <vector>

#include "content/planner/manoeuvre.h"
#include "foundation/data/yard_env_data.h"

namespace vesk::learner {

/// A button pressed once, when a point of the car first passes a line of the area towards larger values.
struct ButtonPress {
    planner::CarPoint point = planner::CarPoint::Front;
    bool alongX = false;  ///< the line is x = value; else z = value
    float value = 0;      ///< m
    std::string button;   ///< the element's name
};

struct ItemDrive {
    planner::Plan plan;
    std::vector<ButtonPress> presses;
};

/// The drive of `lesson` in `area` from `from` (the car's pose in the area), or none when the lesson is not one of
/// the lorry's own items or the area is not its record.
std::optional<ItemDrive> planLorryItem(LessonType lesson, const EnvData& area, const planner::CarShape& car,
                                       float lockDegrees, planner::CarPose from);

}  // namespace vesk::learner
