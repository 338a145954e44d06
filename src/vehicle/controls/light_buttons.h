#pragma once
/// The two push buttons that make both turn lamps blink: the hazard lights, and the four-lights-one-wiper check
/// ("四灯一刮"). A press on the icon toggles the button and reports its new state.

#include <functional>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "foundation/ui/element_base.h"

namespace vesk {

/// A toggle whose icon takes the presses and carries the lit class while it is on.
class LitToggleButton : public ui::ElementBase {
public:
    bool isLighted() const { return isLighted_; }
    ui::Element* icon() const { return icon_.get(); }
    /// Back to off without reporting.
    void Reset();
    void Release() override;

    std::function<void(bool)> stateChangeCallback;

protected:
    LitToggleButton(std::string typeName, std::string_view rootUss, std::string_view iconUss, std::string_view litUss);
    void addLabel(std::string text, std::string_view labelUss);

private:
    void onPressed(ui::PointerEvent& e);

    std::string litUss_;
    bool isLighted_ = false;
    Handle<ui::Element> icon_;
    Connection press_;
};

class EmergencyLight : public LitToggleButton {
public:
    static constexpr std::string_view RootUSS = "EmergencyLight";
    static constexpr std::string_view IconUSS = "EmergencyLight_Icon";
    static constexpr std::string_view IconPressedUSS = "EmergencyLight_Icon_Selected";
    EmergencyLight();
};

class ShiDengYiGua : public LitToggleButton {
public:
    static constexpr std::string_view RootUSS = "ShiDengYiGua";
    static constexpr std::string_view IconUSS = "ShiDengYiGua_Icon";
    static constexpr std::string_view IconPressedUSS = "ShiDengYiGua_Icon_Pressed";
    static constexpr std::string_view LabelUSS = "ShiDengYiGua_Label";
    ShiDengYiGua();
};

}  // namespace vesk
