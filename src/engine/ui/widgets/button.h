#pragma once
/// A button: a label inside a pressable box, at least 88 units across. Sheets style it as `.button` and its press
/// as `.button:active`; the label is `.button-label`.

#include "engine/core/signal.h"
#include "engine/ui/element.h"
#include "engine/ui/widgets/label.h"

namespace vesk::ui {

class Button : public Element {
public:
    explicit Button(std::string text = {}, std::string typeName = "Button");

    std::string_view text() const override { return label_->text(); }
    void setText(std::string text) { label_->setText(std::move(text)); }
    Label& label() const { return *label_; }

    /// Pressed and released over it, while enabled.
    Signal<> clicked;

    bool setAttribute(std::string_view name, std::string_view value) override;

private:
    Label* label_;
    Connection click_;
};

}  // namespace vesk::ui
