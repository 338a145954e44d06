#pragma once
/// What every pressed control shares: at least 88 panel units across, so that a finger finds it.

#include "engine/ui/element.h"

namespace vesk::ui {

inline constexpr float kMinPressSize = 88;  ///< panel units across anything pressed

/// Keeps the element at least `kMinPressSize` wide and high, whatever the sheet says.
inline void keepPressable(Element& e) {
    e.setStyle(StyleProperty::MinWidth, Length::px(kMinPressSize));
    e.setStyle(StyleProperty::MinHeight, Length::px(kMinPressSize));
}

}  // namespace vesk::ui
