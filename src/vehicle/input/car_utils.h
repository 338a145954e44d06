#pragma once
/// Gears and motion as lessons and demonstrations speak of them. Demonstrations and the gear lever name gears by
/// number: -1 reverse, 0 neutral, 1 to 5, 8 drive.

#include "foundation/data/vehicle_enums.h"

namespace vesk {

struct CarUtils {
    static bool IsForwardGear(GearEnum gear);
    static bool IsBackwardGear(GearEnum gear);
    /// True when either gear is none (`Count`) or their driving directions differ.
    static bool IsDifferentDir(GearEnum a, GearEnum b);
    /// -1 GearR, 0 GearN, 1..5 Gear1..Gear5, 8 GearD; any other number is `Count`.
    static GearEnum GetGear(int gearNum);
    /// The gear's number (GearP 0, GearD 1); `Count` or an unknown value logs "Not supported." and gives 999.
    static int GetGearNum(GearEnum gear);
    /// Steering angle in degrees that turns on `radius` (rear axle) with this wheelbase.
    static float GetAngleFromRadius(float wheelBase, float radius);
    /// The rear axle's turning radius at this steering angle in degrees.
    static float GetTurningRadius(float wheelBase, float wheelAngle);
    /// Below this speed a car counts as standing; km/h.
    static constexpr float kStoppedSpeed = 0.07f;
};

}  // namespace vesk
