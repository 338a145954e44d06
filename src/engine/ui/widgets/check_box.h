#pragma once
/// A check box: a box with a tick and a label beside it, the whole row pressable and at least 88 units across. A tap
/// toggles it; a press dragged off it does not. Sheets style `.check-box`, `.check-box:checked`, `.check-box-box`,
/// `.check-box-mark` (its colour is the tick's) and `.check-box-label`.

#include "engine/core/signal.h"
#include "engine/ui/element.h"
#include "engine/ui/widgets/label.h"

namespace vesk::ui {

class CheckBox : public Element {
public:
    explicit CheckBox(std::string text = {}, std::string typeName = "CheckBox");

    bool value() const { return value_; }
    /// Sets the value; `valueChanged` is told only with `notify` and a change.
    void setValue(bool value, bool notify = true);
    std::string_view text() const override { return label_->text(); }
    void setText(std::string text) { label_->setText(std::move(text)); }
    Label& label() const { return *label_; }
    Element& box() const { return *box_; }

    Signal<bool> valueChanged;

    bool setAttribute(std::string_view name, std::string_view value) override;

private:
    bool value_ = false;
    Element* box_;
    Label* label_;
    Connection click_;
};

}  // namespace vesk::ui
