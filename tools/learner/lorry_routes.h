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

/// Lays a plan leg by leg from where the car stands, keeping track of where it will be.
class RouteBuilder {
public:
    static constexpr float kShortStand = 0.8f;  ///< s at a stop the item asks for

    RouteBuilder(const planner::CarShape& car, float lockDegrees, planner::CarPose from);

    /// The rear axle's middle and the car's points, in the area, where the plan has got to.
    Vec2 rear() const { return pose_.toArea({0, plan_.car.rearAxleZ()}); }
    Vec2 point(planner::CarPoint p) const { return pose_.toArea(plan_.car.point(p)); }
    const planner::CarShape& car() const { return plan_.car; }

    /// Nothing for a length of 0 or less.
    void drive(planner::Direction direction, float length, float steering = 0);
    void arc(planner::Direction direction, float steering, float degrees);
    /// A stop, and the gear for what follows.
    void stop(std::optional<planner::GearIntent> gear = {}, float seconds = kShortStand);
    /// The steering that drives the rear axle round a circle of `radius`, to the right when positive.
    float steeringFor(float radius) const;
    /// Two equal arcs that move the car `across` m to the side (to the right when positive) over `along` m of the
    /// way, ending on the heading it started with.
    void sideStep(float across, float along);

    planner::Plan take() { return std::move(plan_); }

private:
    planner::Plan plan_;
    planner::CarPose pose_;
};

struct ItemDrive {
    planner::Plan plan;
    std::vector<ButtonPress> presses;
};

/// Whether `lesson` is one of the lorry's own items.
bool isLorryItem(LessonType lesson);

/// The drive of `lesson` in `area` from `from` (the car's pose in the area), or none when the lesson is not one of
/// the lorry's own items or the area is not its record.
std::optional<ItemDrive> planLorryItem(LessonType lesson, const EnvData& area, const planner::CarShape& car,
                                       float lockDegrees, planner::CarPose from);

}  // namespace vesk::learner
