#pragma once
/// What a traffic light shows: the road lights switch their lamps by it, and the driving screen repeats it beside
/// the road checklist.

#include <cstdint>

namespace vesk {

enum class TrafficLightState : std::uint8_t { Red = 0, Yellow = 1, Green = 2, Invalid = 3 };

}  // namespace vesk
