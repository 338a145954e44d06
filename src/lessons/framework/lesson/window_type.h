#pragma once
/// The windows of a lesson scene.

#include <cstdint>

namespace vesk {

enum class WindowType : std::int32_t {
    MainWindow = 0,
    LessonFinish = 1,
    SceneViewing = 2,
    SeatMirrorAdjust = 3,
    PauseWindow = 4,  ///< a popup of the main window, not a window of its own
    None = 5,
    Count = 6,
    Invalid = 6,
};

}  // namespace vesk
