#pragma once
/// The panel's record of one pointer between its events, and the guard round the app's callbacks; for the panel's
/// own files.

#include <exception>

#include "engine/core/task.h"
#include "engine/ui/panel.h"

namespace vesk::ui {

/// One pointer's state between its events.
struct Panel::Pointer {
    Vec2 position;
    bool pressed = false;
    bool mouse = false;
    bool inWindow = true;
    int button = 0;
    Handle<Element> capture;
    Handle<Element> downTarget;
    Handle<Element> over;  ///< the element under it at its last event
    Vec2 downPosition;
    bool clickAllowed = false;
};

/// Runs a callback of the app's; an exception ends that callback only, and is reported.
template <class F>
void guarded(const char* where, F&& f) {
    try {
        f();
    } catch (...) {
        reportUnhandled(std::current_exception(), where);
    }
}

}  // namespace vesk::ui
