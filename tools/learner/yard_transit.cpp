#include "learner/yard_transit.h"

#include <algorithm>
#include <cmath>

namespace vesk::learner {

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kWidestTurn = 5.0f;    // m of the rear axle's radius in a quarter turn, where there is room
constexpr float kLockToSpare = 1.25f;  // times the tightest radius, so that the wheel is never held at full lock
constexpr float kStand = 1.0f;         // s at the end

/// The heading of the nearest compass direction: 0 north (+z), pi/2 east (+x).
float square(float heading) {
    return std::round(heading / (kPi / 2)) * (kPi / 2);
}

class Builder {
public:
    Builder(const planner::CarShape& car, const planner::CarPose& from) {
        plan.car = car;
        plan.start = from;
        plan.add(planner::Step::stand({kStand, 0, {}, true}));
        pose_ = from;
    }

    /// Drives on to the line x = value (`alongX`) or z = value, and turns onto it towards `towards` (+1 up that
    /// axis, -1 down it).
    void turnOnto(bool alongX, float value, float towards) {
        const float h = square(pose_.heading);
        const Vec2 f{std::sin(h), std::cos(h)};
        const Vec2 rear = pose_.toArea({0, plan.car.rearAxleZ()});
        float dist = alongX ? (value - rear.x) * f.x : (value - rear.y) * f.y;
        // A long wheelbase turns wider than a car at full lock: it takes the room that leaves the wheel some lock
        // to spare, where a car takes the room there is.
        const float tightest = plan.turningRadius(1);
        const float widest = std::max(kWidestTurn, kLockToSpare * tightest);
        float radius = std::clamp(dist, tightest, widest);
        straight(dist - radius);
        // Left or right: the new direction against the present one.
        Vec2 to = alongX ? Vec2{0, towards} : Vec2{towards, 0};
        float cross = f.x * to.y - f.y * to.x;  // > 0: the new way is anticlockwise seen from above, a left turn
        float s = steeringFor(radius) * (cross > 0 ? -1.0f : 1.0f);
        drive(plan.arc(planner::Direction::Forward, s, 90));
    }
    /// Drives on until the car's origin is level with `to` along the heading, and stands.
    void arrive(const planner::CarPose& to) {
        const float h = square(pose_.heading);
        const Vec2 f{std::sin(h), std::cos(h)};
        straight(glm::dot(to.position - pose_.position, f));
        plan.add(planner::Step::stand({kStand, 0, {}, true}));
    }
    const planner::CarPose& pose() const { return pose_; }

    planner::Plan plan;

private:
    float steeringFor(float radius) const {
        float angle = std::atan(plan.car.wheelbase / radius) * 57.29578f;
        return std::clamp(angle / plan.lockDegrees, 0.0f, 1.0f);
    }
    void straight(float length) {
        if (length > 0.01f) drive({planner::Direction::Forward, 0, length});
    }
    void drive(planner::Move m) {
        plan.add(planner::Step::drive(m));
        pose_ = plan.advance(pose_, m, m.length);
    }

    planner::CarPose pose_;
};

}  // namespace

planner::Plan planTransit(const content::YardLayout& yard, const planner::CarPose& from, const planner::CarPose& to,
                          const planner::CarShape& car, std::optional<float> exitX) {
    const auto& ring = yard.ring;
    const float w = yard.ringWidth;
    const float south = ring.minZ + w / 2, north = ring.maxZ - w / 2;
    const float west = ring.minX + w / 2, east = ring.maxX - w / 2;
    Builder b(car, from);
    const float h = square(from.heading);
    const bool northbound = std::abs(std::sin(h)) < 0.5f && std::cos(h) > 0;
    const bool southbound = std::abs(std::sin(h)) < 0.5f && std::cos(h) < 0;
    const bool onSouthSide = std::abs(from.position.y - south) < w / 2 && !northbound;
    if (southbound && !onSouthSide) {
        // Back down the approach, as after the turn-around: onto the south side towards the next item.
        b.turnOnto(false, south, to.position.x >= from.position.x ? 1.0f : -1.0f);
    } else if (!onSouthSide) {
        if (!northbound) {
            // Out of an item sideways: north up the lane beyond it.
            b.turnOnto(true, exitX.value_or(from.position.x), 1);
        }
        // North to the ring, round its nearer end and back along the south side.
        float x = b.pose().position.x;
        bool viaWest =
            std::abs(x - west) + std::abs(to.position.x - west) <= std::abs(x - east) + std::abs(to.position.x - east);
        float side = viaWest ? west : east;
        b.turnOnto(false, north, viaWest ? -1.0f : 1.0f);
        b.turnOnto(true, side, -1);
        b.turnOnto(false, south, viaWest ? 1.0f : -1.0f);
    }
    b.turnOnto(true, to.position.x, 1);
    b.arrive(to);
    return b.plan;
}

}  // namespace vesk::learner
