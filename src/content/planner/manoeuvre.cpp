/*
 * Computes where the car is at each point of a plan, and what has been said and switched by then.
 * Poses are not stored: `poses` chains `advance` over the steps from `start`, and `samplePoses`
 * and `eventDistance` call `advance` again inside a single move. A change to `advance` therefore
 * shifts sampled poses, cue positions and, through `eventDistance`, the switch states. In each
 * ground-plane `Vec2`, `y` holds the area's z.
 */
#include "content/planner/manoeuvre.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/cars/car_rig.h"
#include "vehicle/mirrors/rear_mirror_camera.h"

namespace vesk::planner {

namespace {

// The lesson car drives straight below these steering values.
constexpr float kStraightForward = 0.0003f;
constexpr float kStraightBackward = 0.01f;

constexpr float kMirrorOut = 0.12f;  // m beyond the body side, as the rig places the mirrors

/// `v` turned clockwise by `angle` radians, seen from above.
Vec2 turn(Vec2 v, float angle) {
    // Headings run clockwise from +z, so the signs are opposite to the usual counter-clockwise
    // rotation: (0, 1) becomes (sin, cos), which matches `CarPose::forward`.
    float c = std::cos(angle), s = std::sin(angle);
    return {v.x * c + v.y * s, -v.x * s + v.y * c};
}

float coordinate(Vec2 p, bool alongX) {
    return alongX ? p.x : p.y;
}

}  // namespace

// `judgedByWheels` and `tyreHalfWidth` are not set here and keep their defaults.
CarShape CarShape::of(const content::CarDimensions& dims) {
    CarShape s;
    s.wheelbase = dims.wheelbase;
    s.track = dims.track;
    s.halfWidth = dims.width / 2;
    s.frontZ = dims.frontZ();
    s.backZ = dims.backZ();
    s.mirrorZ = dims.mirrorZ;
    s.steeringWheelX = dims.driverEye.x;
    s.mirrorOut = kMirrorOut;
    // The picture's lower edge looks down by the camera's pitch and half its field of view, back along the car
    // and turned outward.
    const float lowerEdge = (dims.mirrorDown + RearMirrorCamera::kFieldOfView / 2) * kDegToRad;
    // Height over tangent is the ground distance along the line of sight; the cosine keeps its
    // share along the car's axis. The edge must look below the horizon for this to hold.
    s.mirrorSight = dims.mirrorHeight / std::tan(lowerEdge) * std::cos(dims.mirrorOutward * kDegToRad);
    // From the eye past the mark down to the ground.
    const Vec3 eye = dims.driverEye, mark = dims.leftMirrorBottom();
    // The factor stretches eye-to-mark until height is zero, so the mark must be lower than the
    // eye. With the eye at 1.2 m and the mark at 0.9 m it is 1.2 / 0.3 = 4.
    const Vec3 ground = eye + (mark - eye) * (eye.y / (eye.y - mark.y));
    s.mirrorLineAhead = ground.z - dims.frontZ();
    s.mirrorLineX = ground.x;
    s.tyreRadius = dims.wheelRadius;
    return s;
}

Vec2 CarShape::point(CarPoint p) const {
    float halfTrack = track / 2, halfBase = wheelbase / 2;
    switch (p) {
        case CarPoint::Front: return {0, frontZ};
        case CarPoint::Back: return {0, backZ};
        case CarPoint::Left: return {-halfWidth, 0};
        case CarPoint::Right: return {halfWidth, 0};
        case CarPoint::LeftMirrorBottom: return {-halfWidth - mirrorOut, mirrorZ};
        case CarPoint::FrontLeftWheel: return {-halfTrack, halfBase};
        case CarPoint::FrontRightWheel: return {halfTrack, halfBase};
        case CarPoint::BackLeftWheel: return {-halfTrack, -halfBase};
        case CarPoint::BackRightWheel: return {halfTrack, -halfBase};
    }
    return {0, 0};
}

std::array<Vec2, 4> CarShape::body() const {
    // Tyres reach equally far forward and back because the origin is midway between the axles.
    // With the default shape the front edge is 1.31 + 0.5 = 1.81 m, against 2.26 m at the bumper.
    if (judgedByWheels) {
        const float side = track / 2 + tyreHalfWidth, front = wheelbase / 2 + tyreRadius, back = -front;
        return {Vec2{-side, front}, Vec2{side, front}, Vec2{side, back}, Vec2{-side, back}};
    }
    return {Vec2{-halfWidth, frontZ}, Vec2{halfWidth, frontZ}, Vec2{halfWidth, backZ}, Vec2{-halfWidth, backZ}};
}

bool Move::straight() const {
    // The limit depends on direction: steering 0.005 is an arc forward but a straight backward.
    return std::abs(steering) < (direction == Direction::Forward ? kStraightForward : kStraightBackward);
}

float Plan::turningRadius(float s) const {
    if (s == 0) return std::numeric_limits<float>::infinity();
    // The sign of `s` is dropped, so callers choose the side. Radius is not proportional to
    // steering: the default car turns at about 3.75 m on full lock, 8.32 m on half.
    return car.wheelbase / std::tan(std::abs(s) * lockDegrees * kDegToRad);
}

CarPose Plan::advance(const CarPose& from, const Move& move, float distance) const {
    float sign = move.direction == Direction::Forward ? 1.0f : -1.0f;
    if (move.straight()) return {from.position + from.forward() * (sign * distance), from.heading};
    bool right = move.steering > 0;
    float radius = turningRadius(move.steering);
    Vec2 rear = from.toArea({0, car.rearAxleZ()});
    // The centre lies on the rear axle's line, since the rear wheels do not steer.
    Vec2 centre = rear + from.right() * (right ? radius : -radius);
    // Forward to the right and backward to the left turn the nose clockwise.
    float angle = distance / radius * sign * (right ? 1.0f : -1.0f);
    CarPose to;
    to.heading = from.heading + angle;
    // `distance` is measured at the rear axle, while the origin swings on a wider circle: about
    // 3.97 m when the axle's is 3.75 m.
    to.position = centre + turn(from.position - centre, angle);
    return to;
}

std::vector<CarPose> Plan::poses() const {
    std::vector<CarPose> out{start};
    for (const Step& step : steps) {
        // `at` refers into `out`, so it must not be read after `push_back`, which may reallocate.
        const CarPose& at = out.back();
        out.push_back(step.kind == Step::Kind::Move ? advance(at, step.move, step.move.length) : at);
    }
    return out;
}

std::optional<float> Plan::eventDistance(const Cue& cue) const {
    // A step-start cue returns 0 before its step index is checked.
    if (cue.event.kind != CueEvent::Kind::PointCrosses) return 0.0f;
    if (cue.step < 0 || cue.step >= static_cast<int>(steps.size())) return std::nullopt;
    const Step& step = steps[static_cast<std::size_t>(cue.step)];
    if (step.kind != Step::Kind::Move) return std::nullopt;
    CarPose from = poses()[static_cast<std::size_t>(cue.step)];
    Vec2 local = car.point(cue.event.point);
    // Signed distance of the point from the line after `d` metres; a change of sign is a crossing,
    // in either direction.
    auto side = [&](float d) {
        return coordinate(advance(from, step.move, d).toArea(local), cue.event.alongX) - cue.event.value;
    };
    // The first crossing: walk in small steps, then halve the step that holds it.
    constexpr float kWalk = 0.05f;  // m
    float length = step.move.length;
    float a = 0, fa = side(0);
    if (fa == 0) return 0.0f;
    // Clamping `b` makes the last sample fall on the move's end, even if the length is no multiple
    // of `kWalk`.
    for (float b = std::min(kWalk, length);; b = std::min(b + kWalk, length)) {
        float fb = side(b);
        if ((fa < 0) != (fb < 0) || fb == 0) {
            // `b` stays the end on or past the line throughout, so the result does not fall short
            // of the crossing.
            for (int i = 0; i < 40; ++i) {
                float m = (a + b) / 2;
                float fm = side(m);
                if ((fa < 0) != (fm < 0) || fm == 0)
                    b = m;
                else
                    a = m, fa = fm;
            }
            return b;
        }
        if (b >= length) {
            // A move planned to end on the line ends on it, give or take rounding.
            constexpr float kOnTheLine = 1e-4f;  // m
            return std::abs(fb) < kOnTheLine ? std::optional<float>(length) : std::nullopt;
        }
        a = b;
        fa = fb;
    }
}

std::vector<PoseSample> samplePoses(const Plan& plan, float spacing) {
    std::vector<PoseSample> out;
    auto poses = plan.poses();
    for (std::size_t i = 0; i < plan.steps.size(); ++i) {
        const Step& step = plan.steps[i];
        int index = static_cast<int>(i);
        if (step.kind == Step::Kind::Hold) {
            out.push_back({index, poses[i], true});
            continue;
        }
        // Rounding up keeps the gap within `spacing`: 1.05 m at 0.5 m gives three gaps of 0.35 m.
        // At least one gap avoids dividing by zero for a move of no length. Where two moves meet,
        // the pose appears once for each.
        int n = std::max(1, static_cast<int>(std::ceil(step.move.length / spacing)));
        for (int k = 0; k <= n; ++k) {
            float d = step.move.length * static_cast<float>(k) / static_cast<float>(n);
            out.push_back({index, plan.advance(poses[i], step.move, d), false, d});
        }
    }
    return out;
}

SwitchesAt switchesAt(const Plan& plan, int step, float distance) {
    SwitchesAt out;
    for (const Cue& cue : plan.cues) {
        if (!cue.controls.any() || cue.step > step) continue;
        // A cue in the current step whose point does not cross counts as acting from the step's
        // start.
        if (cue.step == step && plan.eventDistance(cue).value_or(0) > distance) continue;
        const Controls& c = cue.controls;
        // Cues apply in list order, so the later entry wins, and an unset switch keeps its earlier
        // value. Horn presses add up from the plan's start.
        if (c.turnSignal) out.turnSignal = *c.turnSignal;
        if (c.headlight) out.headlight = *c.headlight;
        if (c.handbrake) out.handbrake = *c.handbrake;
        if (c.horn) ++out.hornPresses;
    }
    return out;
}

CarPose poseOf(const Vec3& position, const Vec3& rotation) {
    return {{position.x, position.z}, rotation.y * kDegToRad};
}

Move Plan::arc(Direction direction, float steering, float degrees) const {
    // Needs non-zero steering, as the radius is otherwise infinite. A 90-degree arc at the default
    // full lock is 3.75 × π/2, about 5.89 m.
    return {direction, steering, turningRadius(steering) * degrees * kDegToRad};
}

Plan mirrored(const Plan& plan) {
    // The copy keeps the car's shape and the cue texts, so any left or right in the texts must
    // already be worded for the mirrored side.
    Plan out = plan;
    out.start.position.x = -plan.start.position.x;
    out.start.heading = -plan.start.heading;
    for (Step& step : out.steps) {
        step.move.steering = -step.move.steering;
        step.hold.steeringTo = -step.hold.steeringTo;
    }
    for (Cue& cue : out.cues) {
        // Negating x leaves lines of constant z where they are.
        if (cue.event.alongX) cue.event.value = -cue.event.value;
        if (cue.controls.turnSignal) cue.controls.turnSignal = -*cue.controls.turnSignal;
        cue.controls.glance = -cue.controls.glance;
        // A point on the left of the car stays the left one: only lines move.
    }
    return out;
}

std::string sayMetres(float metres) {
    static const char* const kDigits[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    // Rounding to whole tenths before splitting carries properly: 1.96 becomes 20 tenths, "两米".
    // The sign is lost.
    int tenths = static_cast<int>(std::lround(std::abs(metres) * 10));
    int whole = tenths / 10, tenth = tenths % 10;
    if (whole == 0) return std::string("零点") + kDigits[tenth] + "米";
    std::string out;
    if (whole >= 10) {
        // Ten to nineteen start with "十" alone, so 12.3 gives "十二米三". The digit table limits the
        // rounded value to below 100 m.
        if (whole >= 20) out += kDigits[whole / 10];
        out += "十";
        if (whole % 10) out += kDigits[whole % 10];
    } else {
        out = whole == 2 ? "两" : kDigits[whole];
    }
    out += "米";
    if (tenth) out += kDigits[tenth];
    return out;
}

}  // namespace vesk::planner
