#pragma once
/// The lessons the learner can choose, by their number. The numbers are stored (settings, cloud records, data files),
/// so they never change; the names are scene paths and track names.

#include <cstdint>

#include "engine/core/enum_names.h"

namespace vesk {

enum class LessonType : std::uint16_t {
    // Basic parking practice.
    BackParkingRight = 100,
    BackParkingLeft = 101,
    SideParkingRight = 102,
    SideParkingLeft = 103,
    Xie60ParkingRight = 104,
    Xie60ParkingLeft = 105,
    // Yard items.
    QuXian = 205,
    DaoChe = 206,
    CheFang = 207,
    ZhiJiao = 208,
    PoDao = 209,
    WuXiang = 210,
    TunnelDriving = 211,
    SimulateETC = 212,
    NarrowRoad = 213,
    EmergencyStop = 214,
    K2RealEnv = 215,
    DaoChePrinciple = 216,
    SharpBend = 217,
    SingleSideBridge = 218,
    Highway = 219,
    RainFog = 220,
    PoleTest = 221,
    NarrowGate = 222,
    // Road items.
    PrepareDrive = 250,
    LightSimulate = 251,
    StartToGo = 252,
    ChangeLanes = 253,
    MeetingCar = 254,
    BusStation = 255,
    SchoolArea = 256,
    StreetTurnRight = 257,
    Overtake = 258,
    TurnAround = 259,
    StreetTurnLeft = 260,
    StraightDriving = 261,
    CrossWalk = 262,
    GearUpDown = 263,
    IntersectionStraight = 264,
    PullOver = 265,
    K3Exam = 266,
    K3RealEnv = 267,
    // Advanced practice.
    RoundAbout = 300,
    ToBeContinued = 998,
    Invalid = 999,
};

}  // namespace vesk

template <>
struct vesk::EnumRange<vesk::LessonType> {
    static constexpr int min = 100, max = 999;
};

namespace vesk {

/// Whether a stored number is one of the lessons.
constexpr bool isLessonType(int value) {
    return value >= 0 && value <= 0xFFFF && !enumName(static_cast<LessonType>(value)).empty();
}

}  // namespace vesk
