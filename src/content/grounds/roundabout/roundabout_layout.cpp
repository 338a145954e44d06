/*
 * Turns the layout's few measures into splines: arcs of the ring, and curves that lead from an arm
 * into the ring and out again. All of them meet at ringLane() and at the same join and leave
 * angles, with tangents along the ring, so they can be chained without a kink. The learner's route
 * chains three of them, and the traffic network links sixteen into lanes with speeds, choices and
 * give-way rules.
 */
#include "content/grounds/roundabout/roundabout_layout.h"

#include <cmath>

namespace vesk::content {

namespace {
constexpr float kArcStep = 30;         // degrees at most between two knots of an arc
constexpr float kCurveHandle = 0.45f;  // of the chord, the handles of a curve into or out of the ring
constexpr float kLineBack = 0.3f;      // m outside the ring where the give-way line lies
constexpr float kSampleStep = 0.25f;   // m
constexpr float kStayOnRing = 0.6f;    // chance that a car passes an exit
constexpr float kWatchBefore = 10;     // m of the ring before an arm's mouth that its way in gives way to

float rad(float degrees) {
    return degrees * kDegToRad;
}

// Unit direction of travel at that angle, anticlockwise: at 0 degrees it is +z, north.
Vec3 ringTangent(float degrees) {
    return {-std::sin(rad(degrees)), 0, std::cos(rad(degrees))};
}

// Both tangents are offsets from the knot: `in` points back along the path, `out` ahead.
animation::BezierKnot knot(Vec3 at, Vec3 in, Vec3 out) {
    animation::BezierKnot k;
    k.position = at;
    k.tangentIn = in;
    k.tangentOut = out;
    return k;
}
}  // namespace

Vec3 RoundaboutLayout::outwards(int arm) {
    float a = rad(armAngle(arm));
    return {std::cos(a), 0, std::sin(a)};
}

Vec3 RoundaboutLayout::at(float radius, float degrees) const {
    return centre + Vec3(std::cos(rad(degrees)), 0, std::sin(rad(degrees))) * radius;
}

animation::Spline RoundaboutLayout::ring(float fromDegrees, float toDegrees) const {
    const float r = ringLane();
    // A sweep of 60 degrees gives two segments; the floor of 1 keeps the division below valid for
    // an empty sweep.
    int segments = std::max(1, static_cast<int>(std::ceil((toDegrees - fromDegrees) / kArcStep)));
    float step = (toDegrees - fromDegrees) / static_cast<float>(segments);
    // The usual handle length for a cubic Bezier that follows a circular arc: for 30 degrees at
    // 16.6 m it is about 2.9 m.
    float handle = r * 4.0f / 3.0f * std::tan(rad(step) / 4);
    std::vector<animation::BezierKnot> knots;
    for (int i = 0; i <= segments; ++i) {
        float a = fromDegrees + step * static_cast<float>(i);
        Vec3 t = ringTangent(a) * handle;
        knots.push_back(knot(at(r, a), -t, t));
    }
    return animation::Spline(std::move(knots), false);
}

animation::Spline RoundaboutLayout::wayIn(int arm, float fromCentre) const {
    const float theta = armAngle(arm);
    const Vec3 d = outwards(arm);
    // For the south arm, at 270 degrees, this is +x, the right-hand side of a car driving north.
    const Vec3 side{-std::sin(rad(theta)), 0, std::cos(rad(theta))};  // the right of the way in
    const float offset = laneWidth / 2;
    Vec3 start = centre + d * fromCentre + side * offset;
    Vec3 bend = centre + d * (ringOuter() + flare) + side * offset;
    float join = theta + joinAngle;
    Vec3 end = at(ringLane(), join);
    // Handles of a third of the chord keep the straight part straight and evenly paced. At the
    // bend the two handles differ in length but lie on one line, so the heading does not jump.
    float straight = glm::length(bend - start) / 3;
    float curve = kCurveHandle * glm::length(end - bend);
    return animation::Spline({knot(start, d * straight, -d * straight), knot(bend, d * straight, -d * curve),
                              knot(end, -ringTangent(join) * curve, ringTangent(join) * curve)},
                             false);
}

animation::Spline RoundaboutLayout::wayOut(int arm, float toCentre) const {
    const float theta = armAngle(arm);
    const Vec3 d = outwards(arm);
    // The opposite of the side in wayIn(), since the car now drives outwards: -x for the south
    // arm.
    const Vec3 side{std::sin(rad(theta)), 0, -std::cos(rad(theta))};  // the right of the way out
    const float offset = laneWidth / 2;
    float leave = theta - leaveAngle;
    Vec3 start = at(ringLane(), leave);
    Vec3 bend = centre + d * (ringOuter() + flare) + side * offset;
    Vec3 end = centre + d * toCentre + side * offset;
    float curve = kCurveHandle * glm::length(bend - start);
    float straight = glm::length(end - bend) / 3;
    return animation::Spline({knot(start, -ringTangent(leave) * curve, ringTangent(leave) * curve),
                              knot(bend, -d * curve, d * straight), knot(end, -d * straight, d * straight)},
                             false);
}

std::vector<animation::Spline> RoundaboutLayout::route(int exit, float outTo) const {
    const int arm = exitArm(exit);
    float join = armAngle(kStartArm) + joinAngle;
    // The leave angle must lie beyond the join angle, as ring() runs from the lower to the higher.
    // Exit 1 gives -30 against 300, raised to 330, so 30 degrees of ring; exit 4 gives 240, raised
    // to 600, so 300 degrees.
    float leave = armAngle(arm) - leaveAngle;
    while (leave <= join) leave += 360;
    return {wayIn(kStartArm, learnerStart), ring(join, leave), wayOut(arm, outTo)};
}

Vec3 RoundaboutLayout::learnerStartPosition() const {
    const float theta = armAngle(kStartArm);
    const Vec3 side{-std::sin(rad(theta)), 0, std::cos(rad(theta))};
    // Must stay the same point as the start of wayIn(kStartArm, learnerStart), where route()
    // begins.
    return centre + outwards(kStartArm) * learnerStart + side * (laneWidth / 2);
}

TrafficNetwork RoundaboutLayout::trafficNetwork() const {
    // Per arm, in this order: its way in, its way out, the ring past its mouth, the ring on to the next arm.
    auto in = [](int arm) { return 4 * ((arm + 4) % 4); };
    // The lane's number is four times its arm plus its place in that order. Adding 4 before the
    // remainder lets callers pass arm - 1 and arm + 1: onwards(-1) is 15 and past(4) is 2.
    auto out = [](int arm) { return 4 * ((arm + 4) % 4) + 1; };
    auto past = [](int arm) { return 4 * ((arm + 4) % 4) + 2; };
    auto onwards = [](int arm) { return 4 * ((arm + 4) % 4) + 3; };
    TrafficNetwork network;
    network.lanes.resize(16);
    for (int arm = 0; arm < 4; ++arm) {
        const float theta = armAngle(arm);
        auto& wayInLane = network.lanes[static_cast<std::size_t>(in(arm))];
        wayInLane.path = wayIn(arm, armLength);
        wayInLane.speedLimit = armSpeed;
        wayInLane.entry = true;
        // The way in joins at the angle where the stretch past the mouth ends, so it leads
        // straight to the next one.
        wayInLane.next = {onwards(arm)};
        auto& wayOutLane = network.lanes[static_cast<std::size_t>(out(arm))];
        wayOutLane.path = wayOut(arm, armLength);
        wayOutLane.speedLimit = armSpeed;
        auto& pastLane = network.lanes[static_cast<std::size_t>(past(arm))];
        pastLane.path = ring(theta - leaveAngle, theta + joinAngle);
        pastLane.speedLimit = ringSpeed;
        pastLane.next = {onwards(arm)};
        auto& onwardsLane = network.lanes[static_cast<std::size_t>(onwards(arm))];
        onwardsLane.path = ring(theta + joinAngle, theta + 90 - leaveAngle);
        onwardsLane.speedLimit = ringSpeed;
        onwardsLane.next = {past(arm + 1), out(arm + 1)};
        // In the order of `next`: 0.6 to stay on the ring, 0.4 to leave.
        onwardsLane.choice = {kStayOnRing, 1 - kStayOnRing};
    }
    // A second pass, because the give-way rules need the lengths of other arms' lanes: arm 0 looks
    // at lane 15, which is filled last.
    for (int arm = 0; arm < 4; ++arm) {
        auto& lane = network.lanes[static_cast<std::size_t>(in(arm))];
        // The car waits where its way in crosses the ring's edge, for the ring's traffic coming up to its mouth.
        float length = lane.path.length();
        // Walks back from the lane's end, inside the ring, until the point is 19.3 m from the
        // centre with the default sizes. The line is then stored as a distance from the lane's
        // end.
        float s = length;
        while (s > 0 && glm::length(lane.path.position(s / length) - centre) < ringOuter() + kLineBack)
            s -= kSampleStep;
        lane.giveWayLine = length - s;
        float pastLength = network.lanes[static_cast<std::size_t>(past(arm))].path.length();
        float beforeLength = network.lanes[static_cast<std::size_t>(onwards(arm - 1))].path.length();
        // Watched are the ring across the mouth, the last 10 m before it and the first 4 m after
        // the join. By default the stretch before is only about 8.7 m long, so the clamp to 0
        // watches it whole.
        lane.giveWay = {{past(arm), 0, pastLength},
                        {onwards(arm - 1), std::max(0.0f, beforeLength - kWatchBefore), beforeLength},
                        {onwards(arm), 0, 4}};
    }
    return network;
}

}  // namespace vesk::content
