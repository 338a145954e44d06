#pragma once
/// Showing and hiding the lesson overlays by their display, as their style sheets expect.

#include "engine/ui/element.h"

namespace vesk {

inline void setDisplayed(ui::Element& e, bool shown) {
    e.setStyle(ui::StyleProperty::Display,
               ui::StyleValue(static_cast<int>(shown ? ui::Display::Flex : ui::Display::None)));
}

inline bool isDisplayed(const ui::Element& e) {
    return e.targetStyle().display() != ui::Display::None;
}

}  // namespace vesk
