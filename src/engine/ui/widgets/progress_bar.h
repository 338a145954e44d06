#pragma once
/// A progress bar: a fill that grows from the bar's low (left) end to show 0..1. Sheets style `.progress-bar` and
/// `.progress-fill`.

#include "engine/ui/element.h"

namespace vesk::ui {

class ProgressBar : public Element {
public:
    explicit ProgressBar(std::string typeName = "ProgressBar");

    float value() const { return value_; }
    /// Clamped to 0..1.
    void setValue(float value);
    Element& fill() const { return *fill_; }

    bool setAttribute(std::string_view name, std::string_view value) override;

private:
    float value_ = 0;
    Element* fill_;
};

}  // namespace vesk::ui
