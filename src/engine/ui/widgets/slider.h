#pragma once
/// A slider, lying across or standing up, from a low value to a high one; either may be the larger, so that a slider
/// can run backwards. Dragging it follows the finger wherever it goes until it lifts. Its parts are child elements
/// that sheets style: `.slider-track` holds `.slider-fill`, which grows from the low end to the knob,
/// `.slider-knob`. The slider itself is at least 88 units across, however thin its track.

#include "engine/core/signal.h"
#include "engine/ui/element.h"

namespace vesk::ui {

enum class SliderDirection : std::uint8_t { Horizontal, Vertical };

class Slider : public Element {
public:
    explicit Slider(std::string typeName = "Slider");

    float value() const { return value_; }
    /// Clamped between the ends; `valueChanged` is told only with `notify` and a change.
    void setValue(float value, bool notify = true);
    float lowValue() const { return low_; }
    float highValue() const { return high_; }
    /// The values at the low end (left, or bottom) and the high end; the value is clamped into the new range.
    void setRange(float low, float high);
    SliderDirection direction() const { return direction_; }
    void setDirection(SliderDirection direction);
    /// Where the value lies from the low end, 0..1.
    float fraction() const;

    Element& track() const { return *track_; }
    Element& fill() const { return *fill_; }
    Element& knob() const { return *knob_; }

    Signal<float> valueChanged;

    bool setAttribute(std::string_view name, std::string_view value) override;

private:
    void place();
    void follow(const PointerEvent& e);

    float low_ = 0, high_ = 1, value_ = 0;
    SliderDirection direction_ = SliderDirection::Horizontal;
    Element *track_, *fill_, *knob_;
    Connections connections_;
};

}  // namespace vesk::ui
