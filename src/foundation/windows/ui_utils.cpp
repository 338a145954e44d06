#include "foundation/windows/ui_utils.h"

#include <algorithm>

namespace vesk {

void UIUtils::Show(ui::Element* element, bool show) {
    if (!element) return;
    element->setStyle(ui::StyleProperty::Display,
                      ui::StyleValue(static_cast<int>(show ? ui::Display::Flex : ui::Display::None)));
}

bool UIUtils::IsShow(const ui::Element* element) {
    if (!element) return false;
    auto value = element->inlineStyle(ui::StyleProperty::Display);
    if (!value) return false;
    auto* display = std::get_if<int>(&*value);
    return display && *display == static_cast<int>(ui::Display::Flex);
}

Vec2 UIUtils::GetMatchedSize(Vec2 screen, Vec2 refSize, float match) {
    float t = std::clamp(match, 0.0f, 1.0f);
    float scale = glm::mix(screen.x / refSize.x, screen.y / refSize.y, t);
    return screen / scale;
}

}  // namespace vesk
