/*
 * Grades a car against a four-cornered bay seen from above, from the coarse test to the fine ones.
 * `IsCarInParking` counts the wheels inside, and only with exactly four in goes on to the heading,
 * then the side clearances, then the front and back ones; the first test that fails settles the
 * grade.
 */
#include "lessons/framework/components/parking.h"

#include <algorithm>
#include <cmath>

namespace vesk {

namespace {
float cross(Vec3 from, Vec3 to, Vec3 p) {
    return (to.x - from.x) * (p.z - from.z) - (p.x - from.x) * (to.z - from.z);
}
constexpr float kZeroDirection = 1e-10f;  // squared length below which a direction is unset
constexpr float kShortest = 1e-5f;        // m; shorter does not normalise
constexpr float kDegreesPerRadian = 57.29578f;

// 0.9 m against 0.4 m is 2.25 and too far apart, while 0.8 against 0.4 still passes. Two
// clearances of 0 give NaN, which compares false, so they pass too.
bool farApart(float a, float b) {
    // One clearance of 0 against a larger one is an infinite ratio.
    return std::max(a, b) / std::min(a, b) > Parking::kMaxClearanceRatio;
}
}  // namespace

bool Parking::IsPointIn(Vec3 p, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    // Inside means on the same side of all four edges, so the corners may run either way round and
    // a point on an edge counts as in. For corners (0,0), (2,0), (2,2), (0,2) in x and z, the
    // point (1,1) gives 2 four times; (3,1) gives -2 for b-c and is out.
    float ab = cross(a, b, p), bc = cross(b, c, p), cd = cross(c, d, p), da = cross(d, a, p);
    return (ab >= 0 && bc >= 0 && cd >= 0 && da >= 0) || (ab <= 0 && bc <= 0 && cd <= 0 && da <= 0);
}

Vec3 Parking::frontDir() const {
    if (glm::dot(frontDir_, frontDir_) < kZeroDirection) {
        // Twice the vector from the back middle to the front middle; the division below removes
        // the factor.
        Vec3 dir = A + B - C - D;
        float length = glm::length(dir);
        frontDir_ = length <= kShortest ? Vec3(0) : dir / length;
    }
    return frontDir_;
}

float Parking::AngleToFrontDir(Vec3 dir) const {
    Vec3 front = frontDir();
    float m = std::sqrt(glm::dot(dir, dir) * glm::dot(front, front));
    if (m < 1e-15f) return 0;
    // Rounding can push the cosine just past 1, where acos gives NaN; the clamp prevents that.
    return std::acos(std::clamp(glm::dot(dir, front) / m, -1.0f, 1.0f)) * kDegreesPerRadian;
}

float Parking::DistanceIgnoreY(Vec3 a, Vec3 b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z));
}

bool Parking::IsCarWheelsIn(VehicleInterface& vehicle, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    int in = 0;
    for (auto* wheel : vehicle.wheels())
        if (wheel && IsPointIn(wheel->position(), a, b, c, d)) ++in;
    return in == 4;
}

bool Parking::IsCarBodyIn(VehicleInterface& vehicle, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    for (auto* point : {vehicle.front(), vehicle.back(), vehicle.left(), vehicle.right()})
        if (!point || !IsPointIn(point->position(), a, b, c, d)) return false;
    return true;
}

CarInParking Parking::IsCarInParking(VehicleInterface* vehicle, const Parking* parking) {
    // `Count` is the answer for a car that cannot be graded, here and below for a fifth wheel or a
    // missing body point.
    if (!vehicle || !parking) return CarInParking::Count;
    int in = 0;
    for (auto* wheel : vehicle->wheels())
        if (wheel && parking->IsPointIn(wheel->position())) ++in;
    if (in == 0) return CarInParking::Far;
    if (in < 4) return CarInParking::Near;
    if (in > 4) return CarInParking::Count;
    auto *front = vehicle->front(), *back = vehicle->back(), *left = vehicle->left(), *right = vehicle->right();
    if (!front || !back || !left || !right) return CarInParking::Count;
    Vec3 dir = front->position() - back->position();
    float length = glm::length(dir);
    if (length > kShortest) dir /= length;
    if (parking->AngleToFrontDir(dir) > kMaxAngle) return CarInParking::BasicallyIn;
    if (farApart(DistanceIgnoreY(parking->leftMiddle(), left->position()),
                 DistanceIgnoreY(parking->rightMiddle(), right->position())))
        return CarInParking::BasicallyIn;
    if (farApart(DistanceIgnoreY(parking->frontMiddle(), front->position()),
                 DistanceIgnoreY(parking->backMiddle(), back->position())))
        return CarInParking::BasicallyIn;
    return CarInParking::PerfectIn;
}

}  // namespace vesk
