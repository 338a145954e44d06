#pragma once
/// The looks of the steering guide lines: the materials by the names the car asks for, each caller getting its own
/// copy so that each line can carry its own arc.

#include <memory>
#include <string_view>

#include "engine/render/material.h"

namespace vesk {

inline constexpr std::string_view kCarTrailMaterial = "Materials/CarTrail";
inline constexpr std::string_view kReverseTrajectoryMaterial = "Materials/ReverseTrajectory";

/// A new instance of one of the two guide-line materials; null for any other name.
std::shared_ptr<render::Material> loadTrailMaterial(std::string_view name);

}  // namespace vesk
