#pragma once
/// The vocabulary of the car that every layer shares: licence, gearbox, gears, turn signal, cameras.

#include <cstdint>

namespace vesk {

/// Licence class: C1 manual car, C2 automatic car, B2 large vehicle.
enum class LicenseType : std::uint8_t { C1 = 0, C2 = 1, B2 = 2 };

enum class GearType : std::uint8_t { Manual = 0, Auto = 1 };

/// The gate of a manual gear lever on the lesson screen.
enum class ManualGearType : std::uint8_t { H = 0, T = 1 };

/// Lever positions. `Count` means no gear is selected.
enum class GearEnum : std::int32_t {
    Gear1 = 0,
    Gear2 = 1,
    Gear3 = 2,
    Gear4 = 3,
    Gear5 = 4,
    GearN = 5,
    GearR = 6,
    GearP = 7,
    GearD = 8,
    Count = 9,
    Invalid = 9,
};

enum class TurnLightState : std::int32_t { Left = -1, Off = 0, Right = 1 };

enum class CameraType : std::int32_t {
    InVehicle,
    OutVehicle,
    LessonFinish,
    SceneViewing_FirstView,
    SceneViewing_GodView,
    Invalid,
};

/// Which wheels get the motor's torque.
enum class DriveType : std::uint8_t { FrontWheelDrive = 0, RearWheelDrive = 1, FourWheelDrive = 2 };

enum class WheelType : std::uint8_t { FrontLeft = 0, FrontRight = 1, BackLeft = 2, BackRight = 3 };

}  // namespace vesk
