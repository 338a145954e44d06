#pragma once
/// The lesson overlays carry their own style sheet, so that they look the same on whichever screen they are put.

#include <string_view>

#include "engine/ui/element.h"

namespace vesk {

inline constexpr std::string_view kLessonPopupStyle = "ui/lesson/popups/popups.css";
inline constexpr std::string_view kKitStyle = "ui/kit.css";

/// Adds the kit's sheet and the packaged sheet at `path` to `e`; without a display (tests of logic alone) it does
/// nothing.
void addLessonPopupStyle(ui::Element& e, std::string_view path = kLessonPopupStyle);

}  // namespace vesk
