#pragma once
/// The roundabout of advanced practice as geometry: a round island, a two-lane ring driven anticlockwise (seen from
/// above, traffic keeping right), and four two-way arms east, north, west and south. From it come the paint, the
/// kerbs, the traffic's lanes, the guide marks and finish zones of the four tasks, and the learner's routes.
///
/// Angles are seen from above, anticlockwise from +x (east): east 0, north 90, west 180, south 270 degrees. The
/// learner comes in from the south; the first exit after it is the east arm, then north, west and south.

#include <array>
#include <vector>

#include "engine/animation/spline.h"
#include "engine/core/math.h"
#include "lessons/practice/traffic/traffic_simulation.h"

namespace vesk::content {

struct RoundaboutLayout {
    Vec3 centre{0, 0, 0};
    float islandRadius = 11;  ///< m to the island's kerb
    float ringWidth = 8;      ///< m: two lanes
    float armLength = 110;    ///< m from the centre to an arm's end
    float laneWidth = 3.75f;  ///< m of each of an arm's two lanes
    float flare = 9;          ///< m beyond the ring where the arms' curves into and out of it begin
    float joinAngle = 30;     ///< degrees past an arm's axis where its way in meets the ring
    float leaveAngle = 30;    ///< degrees before an arm's axis where the way out leaves the ring
    float ringSpeed = 7;      ///< m/s of the traffic on the ring
    float armSpeed = 11;      ///< m/s on the arms
    float learnerStart = 48;  ///< m from the centre on the south arm's way in

    float ringOuter() const { return islandRadius + ringWidth; }
    /// m from the centre of the lane the traffic drives round on, the middle of the ring's outer lane.
    float ringLane() const { return islandRadius + ringWidth * 0.7f; }
    /// Arm `arm` (0 east, 1 north, 2 west, 3 south): its axis, outwards.
    static float armAngle(int arm) { return 90.0f * static_cast<float>(arm); }
    static Vec3 outwards(int arm);
    /// The learner's arm.
    static constexpr int kStartArm = 3;
    /// The arm of exit `exit` (1 to 4) after the start arm.
    static int exitArm(int exit) { return (kStartArm + exit) % 4; }

    /// A point on the ground at `radius` from the centre, `degrees` round.
    Vec3 at(float radius, float degrees) const;

    /// The way in along arm `arm` from its end to where it meets the ring's lane.
    animation::Spline wayIn(int arm, float fromCentre) const;
    /// The way out from the ring's lane along arm `arm` to `toCentre` m out.
    animation::Spline wayOut(int arm, float toCentre) const;
    /// The ring's lane from `fromDegrees` anticlockwise to `toDegrees`.
    animation::Spline ring(float fromDegrees, float toDegrees) const;

    /// The learner's way for exit `exit` (1 to 4): from its start on the south arm, round, and out to `outTo` m.
    std::vector<animation::Spline> route(int exit, float outTo = 60) const;

    /// The lanes of the traffic: for each arm a way in, a way out and two stretches of ring.
    TrafficNetwork trafficNetwork() const;
    /// Where the learner starts: on the south arm's way in, facing the ring.
    Vec3 learnerStartPosition() const;
};

}  // namespace vesk::content
