#pragma once
/// Small enumerations that the settings store keeps for the screens above it.

#include <cstdint>

#include "foundation/data/lesson_enums.h"

namespace vesk {

/// How the scene viewer looks at the lesson area.
enum class SceneViewMode : std::int32_t { FirstPersion = 0, GodView = 1, Invalid = 2 };

}  // namespace vesk
