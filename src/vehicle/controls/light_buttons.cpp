/*
 * A press on the icon flips the state, switches the lit class and then calls the callback. The two
 * concrete buttons differ in their style names, and one of them adds a caption.
 */
#include "vehicle/controls/light_buttons.h"

#include "engine/ui/widgets/label.h"

namespace vesk {

LitToggleButton::LitToggleButton(std::string typeName, std::string_view rootUss, std::string_view iconUss,
                                 std::string_view litUss)
    : ElementBase(true, false, std::move(typeName)), litUss_(litUss) {
    addClass(rootUss);
    auto& icon = make<ui::Element>();
    icon.setName("Icon");
    icon.addClass(iconUss);
    icon_ = &icon;
    press_ = icon.on(ui::PointerEventType::Down, [this](ui::PointerEvent& e) { onPressed(e); });
}

void LitToggleButton::addLabel(std::string text, std::string_view labelUss) {
    auto& label = make<ui::Label>(std::move(text));
    label.setName("Label");
    label.addClass(labelUss);
    // The caption takes no presses itself.
    label.setPickingMode(ui::PickingMode::Ignore);
}

void LitToggleButton::onPressed(ui::PointerEvent& e) {
    isLighted_ = !isLighted_;
    if (auto* i = icon_.get()) i->enableClass(litUss_, isLighted_);
    e.stopPropagation();
    // Reported last, so a handler that reads `isLighted()` or calls `Reset()` finds state and icon
    // already in step.
    invokeSlot(stateChangeCallback, isLighted_);
}

void LitToggleButton::Reset() {
    // The lit class is on the icon only while the flag is set, so an unlit button has nothing to
    // undo.
    if (!isLighted_) return;
    if (auto* i = icon_.get()) i->removeClass(litUss_);
    isLighted_ = false;
}

void LitToggleButton::Release() {
    ElementBase::Release();
    stateChangeCallback = nullptr;
    press_.disconnect();
    icon_.reset();
    clear();
}

EmergencyLight::EmergencyLight() : LitToggleButton("EmergencyLight", RootUSS, IconUSS, IconPressedUSS) {
    setName("EmergencyLight");
}

ShiDengYiGua::ShiDengYiGua() : LitToggleButton("ShiDengYiGua", RootUSS, IconUSS, IconPressedUSS) {
    setName("ShiDengYiGua");
    addLabel("四灯一刮", LabelUSS);
}

}  // namespace vesk
