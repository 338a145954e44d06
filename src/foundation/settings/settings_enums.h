#pragma once
/// Small enumerations that the settings store keeps for the screens above it.

#include <cstdint>

namespace vesk {

/// A first-time tip of the lesson screen; the store keeps the ones already shown.
enum class TipType : std::uint8_t {
    SceneViewing_GodView_CenterEmpty = 0,
    SceneViewing_FirstView_JoyStick = 1,
    SceneViewing_FirstView_CenterEmpty = 2,
    SceneViewing_FirstView_HeightSlider = 3,
    EduBeginTip = 4,
    EduCanSwitchCamera = 5,
};

/// How the scene viewer looks at the lesson area.
enum class SceneViewMode : std::int32_t { FirstPersion = 0, GodView = 1, Invalid = 2 };

}  // namespace vesk
