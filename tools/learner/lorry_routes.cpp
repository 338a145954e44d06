#include "learner/lorry_routes.h"

#include <cmath>

#include "lessons/yard/poletest/pole_test_rules.h"

namespace vesk::learner {

RouteBuilder::RouteBuilder(const planner::CarShape& car, float lockDegrees, planner::CarPose from) {
    plan_.car = car;
    plan_.lockDegrees = lockDegrees;
    plan_.start = from;
    pose_ = from;
}

void RouteBuilder::drive(planner::Direction direction, float length, float steering) {
    if (length <= 0) return;
    planner::Move move{direction, steering, length};
    plan_.add(planner::Step::drive(move));
    pose_ = plan_.advance(pose_, move, length);
}

void RouteBuilder::arc(planner::Direction direction, float steering, float degrees) {
    planner::Move move = plan_.arc(direction, steering, degrees);
    plan_.add(planner::Step::drive(move));
    pose_ = plan_.advance(pose_, move, move.length);
}

void RouteBuilder::stop(std::optional<planner::GearIntent> gear, float seconds) {
    plan_.add(planner::Step::stand({seconds, 0, gear, true}));
}

float RouteBuilder::steeringFor(float radius) const {
    constexpr float kDegreesPerRadian = 57.29578f;
    float s = std::atan(plan_.car.wheelbase / std::abs(radius)) * kDegreesPerRadian / plan_.lockDegrees;
    return std::copysign(s, radius);
}

void RouteBuilder::sideStep(float across, float along) {
    constexpr float kDegreesPerRadian = 57.29578f;
    float turn = 2 * std::atan(std::abs(across) / along);
    float radius = along / (2 * std::sin(turn));
    float steering = steeringFor(std::copysign(radius, across));
    float degrees = turn * kDegreesPerRadian;
    arc(planner::Direction::Forward, steering, degrees);
    arc(planner::Direction::Forward, -steering, degrees);
}

namespace {
using planner::Direction;
using planner::GearIntent;
using planner::Move;
using planner::Step;

constexpr float kPastFinish = 1.5f;  // m that the car drives on beyond where an item ends
// m of the item's road still ahead of the back when the lamps an item asked for go off, so that they go off while
// the item runs, whether a whole test goes on or the lesson ends with it
constexpr float kLightsOffBeforeEnd = 0.5f;

using P = planner::CarPoint;

/// Straight along +z until the back is past `z`.
void onUntilBackPast(RouteBuilder& r, float z) {
    r.drive(Direction::Forward, z + kPastFinish - r.point(P::Back).y);
}

ItemDrive emergencyStop(const EmergencyStopEnvData& e, RouteBuilder r) {
    // The obstacle is announced as the front passes 40 % of the road: stop at once, hazard lights on, then on.
    constexpr float kStopAfterObstacle = 1.5f;  // m of the front past the announcement
    constexpr float kLightsAfterObstacle = 0.5f;
    const float obstacle = 0.4f * e.roadLength;
    r.drive(Direction::Forward, obstacle + kStopAfterObstacle - r.point(P::Front).y);
    r.stop({}, 1.2f);
    onUntilBackPast(r, e.roadLength + 0.5f);
    // The hazard lights go off again as the lorry leaves the item's road, as a learner's do.
    return {r.take(),
            {{P::Front, false, obstacle + kLightsAfterObstacle, "EmergencyLight"},
             {P::Back, false, e.roadLength - kLightsOffBeforeEnd, "EmergencyLight"}}};
}

ItemDrive straightThrough(float length, RouteBuilder r, std::vector<ButtonPress> presses = {}) {
    onUntilBackPast(r, length);
    return {r.take(), std::move(presses)};
}

ItemDrive narrowGate(const NarrowGateEnvData& g, RouteBuilder r) {
    // Each gate is passed straight and centred; between them the lorry steps across the road.
    constexpr float kClearBehind = 0.5f;     // m of the back past a gate before turning
    constexpr float kStraightBefore = 1.0f;  // m of the front straight before the next gate
    const float s = g.gateStartEndDistance, d = g.distanceBetweenGate, half = g.roadWidth / 4;
    const float behind = r.rear().y - r.point(P::Back).y;  // rear axle ahead of the back
    const float ahead = r.point(P::Front).y - r.rear().y;  // front ahead of the rear axle
    float side = 1;
    for (int gate = 0; gate < 2; ++gate) {
        const float here = s + d * static_cast<float>(gate);
        r.drive(Direction::Forward, here + kClearBehind + behind - r.rear().y);
        const float next = here + d - kStraightBefore - ahead;
        r.sideStep(-2 * side * half, next - r.rear().y);
        side = -side;
    }
    onUntilBackPast(r, g.Length());
    return {r.take(), {}};
}

ItemDrive singleSideBridge(const SingleSideBridgeEnvData& b, RouteBuilder r) {
    // Left wheels over the first deck, then a step to the right so that the right wheels meet the second.
    constexpr float kOffTheRamp = 0.3f;  // m of the rear wheels past the first down-ramp
    constexpr float kLinedUp = 0.5f;     // m of the front wheels straight before the second up-ramp
    r.drive(Direction::Forward, b.firstBridgeEndZ() + b.slopLength + kOffTheRamp - r.rear().y);
    const float frontAxle = r.car().wheelbase;
    const float end = b.secondBridgeStartZ() - b.slopLength - kLinedUp - frontAxle;
    r.sideStep(b.horizontalSpacing - r.car().track, end - r.rear().y);
    onUntilBackPast(r, b.secondBridgeEndZ() + 2 * b.slopLength);
    return {r.take(), {}};
}

ItemDrive sharpBend(const SharpBendEnvData& b, RouteBuilder r) {
    // The rear axle keeps to the road's centre line: along +x, left round, the diagonal, right round, along +x.
    constexpr float kHalfRootTwo = 0.70710677f;
    const float s = b.straightRoadLength, rad = b.roadRadius, d = b.distanceBetweenCurves;
    r.drive(Direction::Forward, s - r.rear().x);
    const float steering = r.steeringFor(rad);
    r.arc(Direction::Forward, -steering, 135);
    r.drive(Direction::Forward, d);
    r.arc(Direction::Forward, steering, 135);
    const float endX = 2 * s + 2 * kHalfRootTwo * rad - kHalfRootTwo * d;
    r.drive(Direction::Forward, endX + kPastFinish - r.point(P::Back).x);
    return {r.take(), {}};
}

ItemDrive poleTest(const PoleTestEnvData& t, RouteBuilder r) {
    // Along the lane towards -x, back round into garage A, out forward the way it came and on past garage B;
    // back and forth twice at the lane's side, back round into B, and out past the end line.
    constexpr float kRadius = 8.5f;       // m of the rear axle round each quarter turn
    constexpr float kTurnEndsAt = -3.0f;  // m of the rear axle in front of the garages' mouths
    constexpr float kParkedAt = 12.0f;    // m of the rear axle into a garage
    const float w = t.garageWidth;
    const float startA = w / 2 - kRadius;  // where the rear axle starts the turn into A
    const float steering = r.steeringFor(kRadius);
    const float into = kParkedAt - kTurnEndsAt;
    r.drive(Direction::Forward, r.rear().x - startA);
    r.stop(GearIntent::Reverse);
    r.arc(Direction::Backward, steering, 90);
    r.drive(Direction::Backward, into);
    r.stop(GearIntent::Forward);
    // Out of A the way it went in, and on to where the turn into B starts, with room to shuffle.
    constexpr float kBeyond = 1.5f, kBack = 2.3f, kForth = 1.3f, kLast = 0.8f;  // m
    r.drive(Direction::Forward, into);
    r.arc(Direction::Forward, steering, 90);
    r.drive(Direction::Forward, w + kBeyond);
    r.stop(GearIntent::Reverse);
    r.drive(Direction::Backward, kBack);
    r.stop(GearIntent::Forward);
    r.drive(Direction::Forward, kForth);
    r.stop(GearIntent::Reverse);
    r.drive(Direction::Backward, kForth);
    r.stop(GearIntent::Forward);
    r.drive(Direction::Forward, kLast);
    r.stop(GearIntent::Reverse);
    r.arc(Direction::Backward, steering, 90);
    r.drive(Direction::Backward, into);
    r.stop(GearIntent::Forward);
    r.drive(Direction::Forward, into);
    r.arc(Direction::Forward, steering, 90);
    r.drive(Direction::Forward, r.point(P::Back).x - (PoleTestUtils::EndLineX(t) - kPastFinish));
    return {r.take(), {}};
}
}  // namespace

bool isLorryItem(LessonType lesson) {
    switch (lesson) {
        case LessonType::EmergencyStop:
        case LessonType::Highway:
        case LessonType::RainFog:
        case LessonType::NarrowGate:
        case LessonType::PoleTest:
        case LessonType::SharpBend:
        case LessonType::SingleSideBridge: return true;
        default: return false;
    }
}

std::optional<ItemDrive> planLorryItem(LessonType lesson, const EnvData& area, const planner::CarShape& car,
                                       float lockDegrees, planner::CarPose from) {
    RouteBuilder r(car, lockDegrees, from);
    switch (lesson) {
        case LessonType::EmergencyStop:
            if (auto* e = dynamic_cast<const EmergencyStopEnvData*>(&area)) return emergencyStop(*e, r);
            break;
        case LessonType::Highway:
            if (auto* e = dynamic_cast<const HighwayEnvData*>(&area)) return straightThrough(e->roadLength, r);
            break;
        case LessonType::RainFog:
            // "四灯一刮" before the road, as the lorry rolls off, and off again as it leaves the road.
            if (auto* e = dynamic_cast<const RainFogEnvData*>(&area))
                return straightThrough(e->roadLength, r,
                                       {{P::Front, false, r.point(P::Front).y + 0.1f, "ShiDengYiGua"},
                                        {P::Back, false, e->roadLength - kLightsOffBeforeEnd, "ShiDengYiGua"}});
            break;
        case LessonType::NarrowGate:
            if (auto* e = dynamic_cast<const NarrowGateEnvData*>(&area)) return narrowGate(*e, r);
            break;
        case LessonType::SingleSideBridge:
            if (auto* e = dynamic_cast<const SingleSideBridgeEnvData*>(&area)) return singleSideBridge(*e, r);
            break;
        case LessonType::SharpBend:
            if (auto* e = dynamic_cast<const SharpBendEnvData*>(&area)) return sharpBend(*e, r);
            break;
        case LessonType::PoleTest:
            if (auto* e = dynamic_cast<const PoleTestEnvData*>(&area)) return poleTest(*e, r);
            break;
        default: break;
    }
    return std::nullopt;
}

}  // namespace vesk::learner
