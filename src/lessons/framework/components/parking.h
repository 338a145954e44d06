#pragma once
/// One parking bay of basic practice, given by its corners A, B, C, D in order round the bay (A-B the front edge,
/// C-D the back edge), and the grade of a car in it. Only x and z count for "inside"; the bay is convex.

#include <cstdint>

#include "engine/core/math.h"
#include "vehicle/car/vehicle_interface.h"

namespace vesk {

enum class CarInParking : std::uint8_t { Far = 0, Near = 1, BasicallyIn = 2, PerfectIn = 3, Count = 4, Invalid = 5 };

class Parking {
public:
    static constexpr float kMaxAngle = 5;           ///< degrees off the bay's direction for a perfect grade
    static constexpr float kMaxClearanceRatio = 2;  ///< of the larger to the smaller clearance on one axis

    Parking(Vec3 a, Vec3 b, Vec3 c, Vec3 d) : A(a), B(b), C(c), D(d) {}

    Vec3 A, B, C, D;

    bool IsPointIn(Vec3 p) const { return IsPointIn(p, A, B, C, D); }
    /// From the back edge towards the front edge; computed once.
    Vec3 frontDir() const;
    Vec3 leftMiddle() const { return (A + D) * 0.5f; }
    Vec3 rightMiddle() const { return (B + C) * 0.5f; }
    Vec3 frontMiddle() const { return (A + B) * 0.5f; }
    Vec3 backMiddle() const { return (C + D) * 0.5f; }
    /// Degrees.
    float AngleToFrontDir(Vec3 dir) const;

    static float DistanceIgnoreY(Vec3 a, Vec3 b);
    static bool IsPointIn(Vec3 p, Vec3 a, Vec3 b, Vec3 c, Vec3 d);
    /// Exactly four wheels in.
    static bool IsCarWheelsIn(VehicleInterface& vehicle, Vec3 a, Vec3 b, Vec3 c, Vec3 d);
    static bool IsCarBodyIn(VehicleInterface& vehicle, Vec3 a, Vec3 b, Vec3 c, Vec3 d);
    static CarInParking IsCarInParking(VehicleInterface* vehicle, const Parking* parking);

private:
    mutable Vec3 frontDir_{0};
};

}  // namespace vesk
