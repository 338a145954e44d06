#pragma once
/// The pictures of the driving screen that the yard items use beyond what the main window offers itself: the side
/// view of a wheel and its line, the top view over an item's area and the enlarged mirrors. The app fills these with
/// the screen's views; an unset one does nothing, so that the lessons run headless and before the screen exists.

#include <functional>

#include "foundation/data/env_data.h"

namespace vesk {

class Lesson;
class LessonMainWindow;

struct YardViews {
    /// Shows the side camera's picture of the lesson car (made on first need), or hides it.
    static inline std::function<void(Lesson&, bool show)> showSideView;
    /// Frees the side camera of a lesson that ends.
    static inline std::function<void(Lesson&)> releaseSideView;
    /// Locks the top view over an area, then shows or hides it.
    static inline std::function<void(Lesson&, const TopCameraData&, bool show)> placeTopView;
    /// Enlarges one mirror picture on the screen, or puts it back.
    static inline std::function<void(LessonMainWindow*, bool left, bool enlarged)> setRearMirrorScaled;
};

}  // namespace vesk
