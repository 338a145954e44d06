/*
 * Turns a press or drag into a value between two ends and shows it by sizing the fill and moving
 * the knob. The pointer handlers call follow(), which maps a position to a value for setValue() to
 * clamp, store, show through place() and then announce. place() works from the stored value, ends
 * and direction, so code that changes one of them has to call it afterwards. Clamping sorts the
 * ends first, while the mapping keeps their sign so that a reversed range works.
 */
#include "engine/ui/widgets/slider.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/widgets/pressable.h"
#include "engine/ui/widgets/widgets.h"

namespace vesk::ui {

namespace {
constexpr float kPercent = 100;
}

Slider::Slider(std::string typeName) : Element(std::move(typeName)) {
    addClass("slider");
    keepPressable(*this);
    track_ = &make<Element>();
    track_->addClass("slider-track");
    fill_ = &track_->make<Element>();
    fill_->addClass("slider-fill");
    knob_ = &make<Element>();
    knob_->addClass("slider-knob");
    for (Element* part : {track_, fill_, knob_}) part->setPickingMode(PickingMode::Ignore);
    // Comes after the three parts are made, because it styles them and calls place() through their
    // pointers.
    setDirection(SliderDirection::Horizontal);

    connections_ += on(PointerEventType::Down, [this](PointerEvent& e) {
        if (!enabledInHierarchy()) return;
        // The capture is also the mark by which the Move handler tells a drag from a pointer
        // merely passing over.
        capturePointer(e.pointerId);
        follow(e);
        e.stopPropagation();
    });
    connections_ += on(PointerEventType::Move, [this](PointerEvent& e) {
        if (hasPointerCapture(e.pointerId)) follow(e);
    });
    auto end = [this](PointerEvent& e) {
        if (hasPointerCapture(e.pointerId)) releasePointer(e.pointerId);
    };
    connections_ += on(PointerEventType::Up, end);
    connections_ += on(PointerEventType::Cancel, end);
}

float Slider::fraction() const {
    // Equal ends would divide by zero. With low 10 and high 0, a value of 7.5 gives (7.5 - 10) /
    // (0 - 10) = 0.25.
    if (high_ == low_) return 0;
    return std::clamp((value_ - low_) / (high_ - low_), 0.0f, 1.0f);
}

void Slider::setValue(float value, bool notify) {
    if (!std::isfinite(value)) return;
    value = std::clamp(value, std::min(low_, high_), std::max(low_, high_));
    if (value == value_) return;
    value_ = value;
    place();
    if (notify) valueChanged(value_);
}

void Slider::setRange(float low, float high) {
    low_ = low;
    high_ = high;
    float was = value_;
    value_ = std::clamp(value_, std::min(low_, high_), std::max(low_, high_));
    // Needed even when the value stays: 0.5 lies halfway along 0..1 but only a quarter along 0..2.
    place();
    if (value_ != was) valueChanged(value_);
}

void Slider::setDirection(SliderDirection direction) {
    direction_ = direction;
    enableClass("slider-vertical", direction == SliderDirection::Vertical);
    enableClass("slider-horizontal", direction == SliderDirection::Horizontal);
    // Drops the size and offset that place() wrote for the other direction, which would otherwise
    // stay beside the new ones.
    for (Element* part : {track_, fill_, knob_}) part->clearInlineStyle();
    if (direction == SliderDirection::Horizontal) {
        track_->setAttribute("style", "position: absolute; left: 0; right: 0; top: 50%; translate: 0 -50%");
        fill_->setAttribute("style", "position: absolute; left: 0; top: 0; bottom: 0");
        knob_->setAttribute("style", "position: absolute; top: 50%; translate: -50% -50%");
    } else {
        track_->setAttribute("style", "position: absolute; top: 0; bottom: 0; left: 50%; translate: -50% 0");
        fill_->setAttribute("style", "position: absolute; left: 0; right: 0; bottom: 0");
        knob_->setAttribute("style", "position: absolute; left: 50%; translate: -50% 50%");
    }
    place();
}

void Slider::place() {
    float t = fraction() * kPercent;
    if (direction_ == SliderDirection::Horizontal) {
        fill_->setStyle(StyleProperty::Width, Length::percent(t));
        knob_->setStyle(StyleProperty::Left, Length::percent(t));
    } else {
        fill_->setStyle(StyleProperty::Height, Length::percent(t));
        knob_->setStyle(StyleProperty::Bottom, Length::percent(t));
    }
}

void Slider::follow(const PointerEvent& e) {
    auto box = layout();
    Vec2 local = worldToLocal(e.position);
    // Local y grows downwards while the low end is at the bottom, hence the 1 - y: in a box 200
    // high, y = 50 gives 0.75. A box without size yet gives the low end.
    float t = direction_ == SliderDirection::Horizontal ? (box.width > 0 ? local.x / box.width : 0)
                                                        : (box.height > 0 ? 1 - local.y / box.height : 0);
    t = std::clamp(t, 0.0f, 1.0f);
    setValue(low_ + t * (high_ - low_));
}

bool Slider::setAttribute(std::string_view name, std::string_view value) {
    if (name == "low-value") {
        setRange(parseNumber(name, value), high_);
    } else if (name == "high-value") {
        setRange(low_, parseNumber(name, value));
    } else if (name == "value") {
        // Clamped into the range in force at this moment: 50 read while the range is 0..1 becomes
        // 1, and a later high-value of 100 leaves it at 1.
        setValue(parseNumber(name, value), false);
    } else if (name == "direction") {
        auto d = parseKeyword<SliderDirection>(value);
        if (!d) throw StyleError(fmt::format("direction must be horizontal or vertical, not \"{}\"", value));
        setDirection(*d);
    } else {
        return Element::setAttribute(name, value);
    }
    return true;
}

}  // namespace vesk::ui
