/*
 * Wraps a label in a pressable element and turns its click events into the `clicked` signal.
 */
#include "engine/ui/widgets/button.h"

#include "engine/ui/widgets/pressable.h"

namespace vesk::ui {

Button::Button(std::string text, std::string typeName) : Element(std::move(typeName)) {
    addClass("button");
    keepPressable(*this);
    label_ = &make<Label>(std::move(text));
    label_->addClass("button-label");
    // Picking passes over the label, so the press lands on the button itself.
    label_->setPickingMode(PickingMode::Ignore);
    // Enabled state is read at each click, ancestors included.
    click_ = on(PointerEventType::Click, [this](PointerEvent&) {
        if (enabledInHierarchy()) clicked();
    });
}

bool Button::setAttribute(std::string_view name, std::string_view value) {
    if (name == "text") {
        setText(std::string(value));
        return true;
    }
    return Element::setAttribute(name, value);
}

}  // namespace vesk::ui
