#pragma once
/// The pedals of the driving screen. The brake is a press button on a manual car (pressed is full brake) and a
/// vertical slider on an automatic one; the clutch is always a slider; the throttle is held while pressed. Each
/// reports to the screen through callbacks and never touches the car. Slider knobs are laid out at the top of
/// their view and moved by translation; a drag moves them by the finger's movement, so they never jump to it.

#include <functional>
#include <string_view>

#include "engine/animation/tween.h"
#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "foundation/data/vehicle_enums.h"
#include "foundation/ui/element_base.h"

namespace vesk {

class BreakView : public ui::ElementBase {
public:
    static constexpr std::string_view BtnUSS = "BreakButton";
    static constexpr std::string_view LabelUSS = "TextOnController";
    static constexpr std::string_view SlidingSlotUSS = "ControllerSlidingSlot";
    static constexpr std::string_view PressedUSS = "controller_pressed";
    static constexpr float kHintSeconds = 0.6f;
    static constexpr float kReleasedValue = 0;
    static constexpr float kFullValue = 1;

    BreakView();

    void Init() override;
    void Release() override;

    /// 0 released .. 1 full brake. With no travel yet (before the first layout) it answers the last value set.
    float value() const;
    void setValue(float v);
    void SetValue(float v, bool sendEvent);
    void SetGearType(GearType gearType);
    /// A hint on an automatic car: the knob dips to `v` and back twice, reporting nothing.
    void SetPressed(float v, bool anim);
    void ReStart();
    void InitPosY();

    GearType gear() const { return gear_; }
    ui::Element* btn() const { return btn_.get(); }
    ui::Element* slidingSlot() const { return slidingSlot_.get(); }

    std::function<void()> PointerDownCallbck;
    std::function<void()> PointerUpCallback;
    std::function<void(float)> breakChangeCallback;

protected:
    void OnPointerDown(ui::PointerEvent& e) override;
    void OnPointerMove(ui::PointerEvent& e) override;
    void OnPointerUp(ui::PointerEvent& e) override;
    void OnPointerCancel(ui::PointerEvent& e) override;

private:
    float knobY() const;
    void setKnobY(float y);
    void released(ui::PointerEvent& e);

    Handle<ui::Element> btn_, slidingSlot_;
    float minY_ = 0, maxY_ = 0;
    float preY_ = 0;
    float lastValue_ = kFullValue;
    GearType gear_ = GearType::Manual;
    Handle<animation::Tween> hint_;
};

class ClutchView : public ui::Element {
public:
    static constexpr std::string_view PressedUSS = "controller_pressed";
    static constexpr float kRestValue = 0;  ///< the pedal pressed down

    ClutchView();

    /// 0 pedal down .. 1 pedal up. With no travel (never laid out, or hidden) it answers the last value set.
    float value() const;
    void setValue(float v);
    void SetValue(float clutchValue, bool sendEvent);
    void ReStart();
    void Release();

    ui::Element* knob() const { return clutch_.get(); }
    bool isPointerDown() const { return isPointerDown_; }

    std::function<void(float)> clutchChangeCallback;

private:
    void firstLayout();
    float knobY() const;
    void setKnobY(float y);

    bool isPointerDown_ = false;
    Handle<ui::Element> clutch_;
    float maxY_ = 0;
    float preY_ = 0;
    float lastValue_ = kRestValue;
    Connection layout_;
    Connections handlers_;
};

class ThrottleView : public ui::Element {
public:
    static constexpr std::string_view PressedUSS = "controller_pressed";

    ThrottleView();
    void Release();
    bool held() const { return held_; }

    std::function<void()> PointerDownCallbck;
    std::function<void()> PointerUpCallback;

private:
    int pointerId_ = 0;
    bool held_ = false;  ///< the mouse's id is -1, so it cannot stand for "not held"
    Connections handlers_;
};

}  // namespace vesk
