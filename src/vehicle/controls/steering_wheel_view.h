#pragma once
/// The steering wheel of the driving screen: the learner turns the wheel picture by dragging a finger round its hub.
/// It holds the horn button in the hub, the turn-signal stalk and a read-out of how many turns the wheel stands
/// from centre, and reports the steering, -1 full left to 1 full right. Let go, it can return to centre by itself,
/// and a return after a turn can switch the signal off, as the learner's settings say.

#include <functional>
#include <memory>
#include <string_view>

#include "engine/animation/tween.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "foundation/data/vehicle_enums.h"
#include "foundation/ui/element_base.h"
#include "vehicle/controls/control_style.h"
#include "vehicle/controls/turn_light.h"

namespace vesk {

/// The wheel-turns read-out: a pointer turned a ninth of the wheel, and marks at centre, half a turn, one turn and
/// the stop either way, the nearest of which is highlighted. The stop marks stand where the pointer stands at the
/// wheel's own stop.
class TurnInfo {
public:
    static constexpr float Threshold = 15;  ///< degrees of the wheel within which a mark counts
    static constexpr std::string_view HighlightStyle = "TurnInfo_Item_Bg_Highlight";
    static constexpr float kPointerRatio = 9;  ///< wheel degrees a degree of the pointer
    static constexpr float kHalfTurn = 180;    ///< degrees
    static constexpr float kOneTurn = 360;     ///< degrees

    TurnInfo(ui::Element& root, float maxAngle);

    void Update(float curAngle);
    /// Moves the stop marks to a wheel that turns `maxAngle` degrees either way.
    void SetMaxAngle(float maxAngle);
    float maxAngle() const { return maxAngle_; }
    bool Display() const;
    void SetDisplay(bool shown);
    void Highlight(ui::Element* item);
    ui::Element* highlighted() const { return preHightlightItem_.get(); }

private:
    Handle<ui::Element> root_;
    float maxAngle_;
    Handle<ui::Element> center_, rightHalf_, leftHalf_, rightOne_, leftOne_, rightArrow_, leftArrow_, pointer_;
    Handle<ui::Element> preHightlightItem_;
};

class SteeringWheelView : public ui::ElementBase {
public:
    static constexpr float TurnLightAutoTurnThreshold = 10;  ///< degrees of turn after which a return cancels
    static constexpr float kMaxAngleCar = 520;               ///< degrees either way
    static constexpr float kMaxAngleLorry = 900;             ///< degrees either way
    static constexpr float kDeadRadius = 20;                 ///< panel units round the hub centre that turn nothing
    static constexpr float kReturnSecondsPerDegree = 0.003f;
    static constexpr float kCentredBelow = 0.2f;  ///< degrees

    SteeringWheelView();
    ~SteeringWheelView() override;

    void Init() override;
    void Release() override;

    /// Turns the wheel to a steering value -1..1 without reporting it (a demonstration drives the wheel).
    void setRotation(float normalised);
    float rotation() const { return currentRotation_; }
    float currentRotation() const { return currentRotation_; }
    float curValue() const { return currentRotation_ / maxAngle_; }
    float maxAngle() const { return maxAngle_; }
    float maxRotation() const { return maxRotation_; }
    bool isPressed() const { return isPressed_; }
    Vec2 centerPos() const { return centerPos_; }
    TurnLight* turnLight() const { return turnLight_.get(); }
    TurnInfo* turnInfo() const { return turnInfo_.get(); }
    ui::Element* soundBtn() const { return soundBtn_.get(); }
    bool returning() const { return animation_.get() != nullptr; }

    /// Advances the stalk's blink cycle by a frame; the driving screen calls it every frame.
    void Update(float deltaSeconds);
    void ShowTurnInfo(bool show);
    /// Makes the wheel one of another vehicle, turning `degrees` either way (a car 520, a lorry 900); the wheel and
    /// its read-out keep their place within the new stops.
    void SetMaxAngle(float degrees);
    void SetTurnLightState(TurnLightState state);
    void ReStart();

    std::function<void(TurnLightState)> lightStateChangeCallback;
    std::function<void(EventType, float)> steerWheelCallback;
    std::function<void()> soundButtonPresseCallback;
    std::function<void()> soundButtonReleaseCallback;

private:
    void setCurrentRotation(float degrees);
    void turnImage();
    void send(EventType type, float value);
    void computeCentre();
    void killReturn();
    void onWheelDown(ui::PointerEvent& e);
    void onWheelMove(ui::PointerEvent& e);
    void onWheelUp(ui::PointerEvent& e);

    std::unique_ptr<TurnLight> turnLight_;
    Handle<ui::Element> soundBtn_;
    std::unique_ptr<TurnInfo> turnInfo_;
    Handle<ui::Element> wheel_, imageToRotate_;
    Vec2 centerPos_{0, 0};
    Vec2 prePos_{0, 0};
    /// The pointer that holds the wheel, while `isPressed_`. (The mouse's id is -1, so no id can mean "none".)
    int pointerId_ = 0;
    bool isPressed_ = false;
    float maxAngle_;
    float maxRotation_ = 0;
    float currentRotation_ = 0;
    Handle<animation::Tween> animation_;
    Connections handlers_;
};

/// The overlay the wheel's placement adjuster shows while the learner moves the wheel about the screen.
class SteeringWheelDragArea : public ui::ElementBase {
public:
    static constexpr std::string_view RootUSS = "SteeringWheelDragArea";
    static constexpr std::string_view CloseBtnUSS = "SteeringWheelDragArea_CloseBtn";

    SteeringWheelDragArea();
    static SteeringWheelDragArea& New(ui::Element& parent);

    ui::Element* btnClose() const { return btnClose_.get(); }
    std::function<void()> closeCallback;

private:
    Handle<ui::Element> btnClose_;
    Connection click_;
};

}  // namespace vesk
