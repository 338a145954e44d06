#pragma once
/// The floating stick of the scene viewer: a press puts the stick's base under the finger, a drag moves the knob
/// within the base and reports the direction (degrees, 0 straight up, clockwise) and the strength 0..1.

#include <functional>

#include "engine/core/math.h"
#include "foundation/ui/element_base.h"

namespace vesk {

class JoyStick : public ui::ElementBase {
public:
    static constexpr const char* RootUSS = "JoyStick";
    static constexpr const char* BackgroundUSS = "JoyStickBG";
    static constexpr const char* CenterUSS = "JoyStickCenter";
    static constexpr const char* ArrowUSS = "JoyStickArrow";
    static constexpr const char* PressedUSS = "JoyStickPressed";
    /// Where the base rests: its centre this far from the left and above the stick's bottom edge.
    static constexpr float kRestX = 400;       ///< panel units
    static constexpr float kRestAbove = 300;   ///< panel units
    static constexpr float kDeadZone = 0.1f;   ///< of the travel; no direction is reported below it
    static constexpr float kNoLength = 1e-5f;  ///< panel units

    JoyStick();

    std::function<void(bool)> pressCallback;
    std::function<void(float angle, float strength)> directionChangeCallback;

    bool isPointerDown() const { return isPointerDown_; }
    ui::Element* background() const { return background_; }
    ui::Element* center() const { return center_; }
    ui::Element* arrow() const { return arrow_; }
    float contentRadius() const { return contentRadius_; }
    float centerRadius() const { return centerRadius_; }

    /// The knob's offset from the base's centre and the reported direction for a finger at `d` from that centre.
    struct Deflection {
        Vec2 knobOffset{0, 0};
        float strength = 0;  ///< 0..1 of the travel
        float angle = 0;     ///< degrees, 0 up, clockwise
    };
    static Deflection deflect(Vec2 d, float contentRadius, float centerRadius);

    void Init() override;
    void Release() override;

protected:
    void OnAttachToPanel() override;
    void OnDetachFromPanel() override;

private:
    void onDown(ui::PointerEvent& e);
    void onMove(ui::PointerEvent& e);
    void onUp(ui::PointerEvent& e);
    void resetPosition();
    void placeBackgroundCentre(Vec2 local);
    void placeKnob(Vec2 offsetFromCentre);

    ui::Element* background_ = nullptr;
    ui::Element* center_ = nullptr;
    ui::Element* arrow_ = nullptr;
    bool isPointerDown_ = false;
    float contentRadius_ = 0;
    float centerRadius_ = 0;
    Vec2 backgroundTopLeft_{0, 0};
    int pointerId_ = -1;
    bool tracking_ = false;
    Connections handlers_;
};

}  // namespace vesk
