/*
 * Shows a value of 0..1 as the percentage width of a child element, set from code or by the
 * `value` attribute.
 */
#include "engine/ui/widgets/progress_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/widgets/widgets.h"

namespace vesk::ui {

namespace {
constexpr float kPercent = 100;
}

ProgressBar::ProgressBar(std::string typeName) : Element(std::move(typeName)) {
    addClass("progress-bar");
    fill_ = &make<Element>();
    fill_->addClass("progress-fill");
    fill_->setPickingMode(PickingMode::Ignore);
    // Pinned on three sides, the fill needs only its width changed later.
    fill_->setAttribute("style", "position: absolute; left: 0; top: 0; bottom: 0; width: 0%");
}

void ProgressBar::setValue(float value) {
    // NaN would pass through the clamp, so non-finite input becomes 0. A value of 0.25 gives 25%,
    // and 1.7 gives 100%.
    value_ = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    fill_->setStyle(StyleProperty::Width, Length::percent(value_ * kPercent));
}

bool ProgressBar::setAttribute(std::string_view name, std::string_view value) {
    if (name != "value") return Element::setAttribute(name, value);
    setValue(parseNumber(name, value));
    return true;
}

}  // namespace vesk::ui
