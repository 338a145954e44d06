#pragma once
/// Small helpers that every screen uses: showing and hiding an element by its display style, and the logical size of
/// a panel that scales with the screen.

#include "engine/core/math.h"
#include "engine/ui/element.h"

namespace vesk {

struct UIUtils {
    /// Display flex when `show`, none otherwise; a missing element is ignored.
    static void Show(ui::Element* element, bool show);
    /// Whether the element's own inline display is flex; an element shown only by its style sheet reads false.
    static bool IsShow(const ui::Element* element);
    /// The logical size of a panel scaled from `refSize` on a screen of `screen` pixels; `match` 0 follows the
    /// width, 1 the height.
    static Vec2 GetMatchedSize(Vec2 screen, Vec2 refSize, float match);
};

}  // namespace vesk
