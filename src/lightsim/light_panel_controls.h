#pragma once
/// The light panel of the light-usage screen, each control reporting what the learner did and keeping only its own
/// look: the dashboard's rotary light switch with its pull-out fog switch, a pad of five buttons standing for the
/// positions of the combination stalk, the cluster's high-beam and fog telltales, and one turn arrow. The owner
/// decides which lamps a report changes. (The hazard button is the lesson screen's own `EmergencyLight`.)

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/signal.h"
#include "foundation/ui/element_base.h"

namespace vesk::lightsim {

class LightKnobView : public ui::ElementBase {
public:
    enum class Element : std::int32_t {
        OffLight = 0,
        WidthLightBtn = 1,
        NearLightBtn = 2,
        OffWudeng = 3,
        FrontWudeng = 4,
        FrontBackWudeng = 5
    };

    static constexpr std::string_view RootUSS = "LightKnob";
    static constexpr std::string_view SelectedLightStateUSS = "SelectedLightState";
    static constexpr float WidthLightAngle = 45.0f;  ///< degrees the pointer turns from off
    static constexpr float NearLightAngle = 90.0f;

    /// The knob's pointer: a turn by finger steps it one position; a tap pulls or pushes the fog switch.
    class SwitcherView : public ui::ElementBase {
    public:
        static constexpr std::string_view RootUSS = "LightKnob_LightSwitcher";
        static constexpr std::string_view BackgroundUSS = "LightKnob_LightSwitcher_Background";
        static constexpr std::string_view SwitcherUSS = "LightKnob_LightSwitcher_Switcher";
        static constexpr std::string_view PulledUSS = "LightKnob_LightSwitcher_Pulled";
        static constexpr float DeadRadiusSquared = 200.0f;  ///< units², about 14 units round the centre
        static constexpr float StepAngle = 5.0f;            ///< degrees a turn must pass to step

        explicit SwitcherView(LightKnobView& knob);
        void Reset();
        void SetRotation(float degrees);
        bool pulled() const { return pulled_; }
        float moveAngle() const { return moveAngle_; }
        ui::Element* switcher() const { return switcher_; }

    protected:
        void OnPointerDown(ui::PointerEvent& e) override;
        void OnPointerMove(ui::PointerEvent& e) override;
        void OnPointerUp(ui::PointerEvent& e) override;
        void OnClicked(ui::PointerEvent& e) override;

    private:
        LightKnobView& knob_;
        Vec2 prePos_{0}, centerPos_{0};
        int pointerId_ = -1;
        float moveAngle_ = 0;  ///< degrees, clockwise on the screen positive
        bool pulled_ = false;
        bool turned_ = false;  ///< the gesture just ended turned the knob, so its click is no pull
        ui::Element* background_ = nullptr;
        ui::Element* switcher_ = nullptr;
    };

    LightKnobView();
    void Reset();
    void Release() override;
    /// The selection step: what a press on a position or the switcher asks for.
    void onClicked(Element e, bool v);

    Element selected() const { return selected_; }
    ui::Element* offBtnIcon() const { return offBtnIcon_; }
    ui::Element* widthLightBtnIcon() const { return widthLightBtnIcon_; }
    ui::Element* nearLightBtnIcon() const { return nearLightBtnIcon_; }
    ui::Element* WuDengIcon() const { return wuDengIcon_; }
    SwitcherView* LightSwitcher() const { return switcher_; }

    std::function<void(Element, bool)> clickCallback;

private:
    void select(Element e, ui::Element* icon, float rotation);

    ui::Element* offBtnIcon_ = nullptr;
    ui::Element* widthLightBtnIcon_ = nullptr;
    ui::Element* nearLightBtnIcon_ = nullptr;
    ui::Element* wuDengIcon_ = nullptr;
    SwitcherView* switcher_ = nullptr;
    Element selected_ = Element::OffLight;
    ui::Element* selectedIcon_ = nullptr;
    Connections presses_;
};

/// Five buttons for the stalk: up (right turn), down (left turn), forward (high beam), backward (flash, held) and
/// centre.
class LightLiftingView : public ui::ElementBase {
public:
    enum class Element : std::int32_t { Up = 0, Down = 1, Forward = 2, Backwrad = 3, Center = 4 };
    static constexpr std::string_view RootUSS = "LightLifting";

    class LiftingButton : public ui::ElementBase {
    public:
        LiftingButton(std::string_view mainUss, std::string selectedUss, std::string_view iconUss);
        void SetSelected(bool selected);
        bool selected() const { return selected_; }
        void Reset();
        void Release() override;

        std::function<void()> pointerDownCallback;
        std::function<void()> pointerUpCallback;

    protected:
        void OnPointerDown(ui::PointerEvent&) override { invokeSlot(pointerDownCallback); }
        void OnPointerUp(ui::PointerEvent&) override { invokeSlot(pointerUpCallback); }
        void OnPointerCancel(ui::PointerEvent&) override { invokeSlot(pointerUpCallback); }

    private:
        std::string selectedUss_;
        bool selected_ = false;
    };

    LightLiftingView();
    void Reset();
    void Release() override;
    void onPointerEvent(Element e, bool downEvent);
    LiftingButton* button(Element e) const { return buttons_[static_cast<std::size_t>(e)]; }

    std::function<void(Element, bool)> clickCallback;

private:
    std::array<LiftingButton*, 5> buttons_{};
};

/// The cluster's telltales, made on first use.
class InstrumentPanelView : public ui::ElementBase {
public:
    enum class Element : std::int32_t { FarLight = 0, FogLight = 1 };
    static constexpr std::string_view RootUSS = "InstrumentPanel";
    static constexpr std::string_view FarLightIconUSS = "FarLightIcon";
    static constexpr std::string_view ForLightIconUSS = "FogLightIcon";

    InstrumentPanelView();
    void Enable(Element e, bool enable);
    void Reset();
    ui::Element* icon(Element e) const { return e == Element::FarLight ? farLightIcon_ : fogLightIcon_; }

private:
    ui::Element* farLightIcon_ = nullptr;
    ui::Element* fogLightIcon_ = nullptr;
};

/// One turn arrow of the cluster: lit while its class is on.
class TurnLightIconView : public ui::ElementBase {
public:
    TurnLightIconView(std::string_view normalUss, std::string enabledUss);
    void Enable(bool enable);
    bool Enabled() const { return enabled_; }
    void Release() override {}

private:
    std::string enabledUss_;
    bool enabled_ = false;
};

}  // namespace vesk::lightsim
