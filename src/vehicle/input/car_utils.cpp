/*
 * Converts between gear values, the driving direction they imply and the numbers lessons use, and
 * between steering angle and turning radius. Nothing here keeps state, so the calls need no order.
 */
#include "vehicle/input/car_utils.h"

#include <cmath>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/core/math.h"

namespace vesk {

namespace {
int direction(GearEnum gear) {
    switch (gear) {
        case GearEnum::Gear1:
        case GearEnum::Gear2:
        case GearEnum::Gear3:
        case GearEnum::Gear4:
        case GearEnum::Gear5:
        case GearEnum::GearD: return 1;
        case GearEnum::GearN:
        case GearEnum::GearP: return 0;
        case GearEnum::GearR: return -1;
        default: log::error("Unprocessed {}", static_cast<int>(gear)); return 0;
    }
}
}  // namespace

bool CarUtils::IsForwardGear(GearEnum gear) {
    return (gear >= GearEnum::Gear1 && gear <= GearEnum::Gear5) || gear == GearEnum::GearD;
}

bool CarUtils::IsBackwardGear(GearEnum gear) {
    return gear == GearEnum::GearR;
}

bool CarUtils::IsDifferentDir(GearEnum a, GearEnum b) {
    // `Count` is settled before `direction` is asked, which would log it as an error and treat it
    // as standing still.
    if (a == GearEnum::Count || b == GearEnum::Count) return true;
    return direction(a) != direction(b);
}

GearEnum CarUtils::GetGear(int gearNum) {
    if (gearNum == -1) return GearEnum::GearR;
    if (gearNum == 0) return GearEnum::GearN;
    // Relies on Gear1 to Gear5 having the consecutive values 0 to 4: number 3 becomes value 2,
    // Gear3.
    if (gearNum >= 1 && gearNum <= 5) return static_cast<GearEnum>(gearNum - 1);
    if (gearNum == 8) return GearEnum::GearD;
    return GearEnum::Count;
}

// Not a full inverse of `GetGear`: GearD gives 1, which `GetGear` reads as Gear1, and GearP gives
// 0, which it reads as GearN.
int CarUtils::GetGearNum(GearEnum gear) {
    if (gear >= GearEnum::Gear1 && gear <= GearEnum::Gear5) return static_cast<int>(gear) + 1;
    switch (gear) {
        case GearEnum::GearN:
        case GearEnum::GearP: return 0;
        case GearEnum::GearR: return -1;
        case GearEnum::GearD: return 1;
        default: log::error("Not supported."); return 999;
    }
}

float CarUtils::GetAngleFromRadius(float wheelBase, float radius) {
    return std::atan(wheelBase / radius) * 57.29578f;
}

// With a wheelbase of 2.7 m, 45 degrees gives a radius of 2.7 m; a negative angle gives a negative
// radius.
float CarUtils::GetTurningRadius(float wheelBase, float wheelAngle) {
    return wheelBase / std::tan(wheelAngle * kDegToRad);
}

}  // namespace vesk
