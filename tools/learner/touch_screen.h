#pragma once
/// What the model learner has of the program's screen: the visible elements, to look at, and fingers, to touch it.
/// The drive tool gives it one over its own pointer events.

#include <initializer_list>
#include <string_view>

#include "engine/core/math.h"
#include "engine/ui/element.h"
#include "engine/ui/events/input.h"

namespace vesk::learner {

class TouchScreen {
public:
    virtual ~TouchScreen() = default;
    /// The first visible element named `path.back()` under elements named by the rest of `path`, in that order;
    /// null when none is in view.
    virtual ui::Element* find(std::initializer_list<std::string_view> path) = 0;
    /// A finger goes down, moves or lifts at a point in panel units.
    virtual void touch(ui::PointerAction action, int finger, Vec2 point) = 0;
};

}  // namespace vesk::learner
