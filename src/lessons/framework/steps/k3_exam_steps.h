#pragma once
/// The steps of the road checklist: what a road item's examiner expects of the learner, each shown with the item's
/// own label and ticked or failed as the examiner decides.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vesk {

enum class K3ExamSteps : std::int32_t {
    SlowDown = 0,
    Limit30KM = 1,
    LookLeft = 2,
    LookRight = 3,
    LeftLight = 4,
    RightLight = 5,
    ChangeLane = 6,
    HandbreakUp = 7,
    HandbreakDown = 8,
    StartGo = 9,
    GearUp = 10,
    GearDown = 11,
    KeepRight = 12,
    OriginalLane = 13,
    Gear1 = 14,
    SteerWheelStable = 15,
    VehicleStable = 16,
    StreetTurnLeft = 17,
    StreetTurnRight = 18,
    TurnAround = 19,
    Less30CM = 20,
    Invalid = 21,
};

/// An item's steps with their labels, in the order they are shown.
using K3StepTable = std::vector<std::pair<K3ExamSteps, std::string>>;

}  // namespace vesk
