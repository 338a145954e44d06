#pragma once
/// Showing and hiding the lesson overlays by their display, as their style sheets expect.

#include "engine/ui/element.h"

namespace vesk {

inline void setDisplayed(ui::Element& e, bool shown) {
    e.setStyle(ui::StyleProperty::Display,
               ui::StyleValue(static_cast<int>(shown ? ui::Display::Flex : ui::Display::None)));
}

/// Its own display: the inline one when set, else the sheet's as last resolved.
inline bool isDisplayed(const ui::Element& e) {
    if (auto v = e.inlineStyle(ui::StyleProperty::Display))
        if (auto* keyword = std::get_if<int>(&*v)) return *keyword != static_cast<int>(ui::Display::None);
    return e.targetStyle().display() != ui::Display::None;
}

}  // namespace vesk
