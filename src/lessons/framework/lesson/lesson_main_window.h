#pragma once
/// What the lesson asks of its driving screen's window. The lesson main window implements it; the lesson finds it
/// through its window manager.

#include "foundation/windows/window.h"

namespace vesk {

class LessonMainWindow : public Window {
public:
    /// The tip that the learner touches to start a demonstration.
    virtual void ShowEduBeginTip(bool show) = 0;
    virtual void HideEducationText() = 0;
    /// The end-of-demonstration view.
    virtual void ShowEduFinishView() = 0;
};

}  // namespace vesk
