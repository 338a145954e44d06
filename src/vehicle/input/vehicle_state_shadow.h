#pragma once
/// What the learner is doing with the controls, and the bus on which every such action is announced. The lesson
/// screen drives the car and tells this bus in the same handler; examiners, phase detectors, guide marks and the
/// lesson car listen. It never touches the car. One for the process: its values and subscribers outlive scenes until
/// `Reset`.
///
/// Value setters notify only on a change; presses, steering and the headlight toggle notify on every call. Handlers
/// run inside the setter and may subscribe, unsubscribe or set other values; each subscription is a `Connection`.

#include <memory>

#include "engine/core/signal.h"
#include "foundation/base/singleton.h"
#include "foundation/data/vehicle_enums.h"
#include "vehicle/input/ui_config.h"

namespace vesk {

class VehicleStateShadow : public base::Singleton<VehicleStateShadow> {
public:
    /// About to move off forwards, or moving off: once per change of direction, at the first throttle press or, when
    /// the car creeps away without one (on the clutch, or in D), as it starts to move.
    Signal<> startMoveForwardCallback;
    Signal<> startMoveBackCallback;   ///< the same, backwards
    bool callbackOnStartMove = true;  ///< the start-move event is armed
    Signal<bool> throttlePresseCallback;
    Signal<bool> headlightChangeCallback;
    bool headlightOn = false;
    Signal<bool> breakPressedCallback;
    Signal<> hornPressCallback;
    Signal<float> steerWheelCallback;
    float SteerWheelValue = 0;  ///< -1 full left .. 1 full right
    Signal<GearEnum> gearChangeCallback;
    Signal<TurnLightState> turnLightStateChangeCallback;
    Signal<bool> emergencyLightStateChangeCallback;
    Signal<bool> shiDengYiGuaStateChangeCallback;
    Signal<float> throttleChangeCallback;
    Signal<float> breakChangeCallback;
    Signal<bool> handBreakChangeCallback;
    Signal<float> clutchChangeCallback;
    Signal<> lookLeftCallback;
    Signal<> lookRightCallback;

    GearEnum gear() const { return gear_; }
    void gear(GearEnum value);
    TurnLightState lightState() const { return lightState_; }
    void lightState(TurnLightState value);
    bool emergencyLightState() const { return emergencyLightState_; }
    void emergencyLightState(bool value);
    bool shiDengYiGuaState() const { return shiDengYiGuaState_; }
    void shiDengYiGuaState(bool value);
    float throttle() const { return throttle_; }
    void throttle(float value);
    float breakv() const { return break_; }
    void breakv(float value);
    bool handBreak() const { return handBreak_; }  ///< true when pulled
    void handBreak(bool value);
    float clutch() const { return clutch_; }
    void clutch(float value);

    /// Announces the throttle, then fires the start-move event once if it is armed.
    void SetThrottlePressed(bool pressed);
    /// The driven car's speed along its nose, m/s (negative backwards): moving off in the gear's direction fires
    /// the start-move event once if it is armed, as a throttle press would have.
    void CarMoving(float forwardSpeed);
    void SetBreakPressed(bool pressed);
    void SetHornPressed(bool pressed);
    void SetSteerWheel(float value);
    void ToggleHeadlight();
    void LookLeft();
    void LookRight();
    /// Takes the configuration's handbrake without notifying.
    void ProcessUIConfig(const UIConfig* config);
    /// A lesson restart: headlight off, no gear, clutch 0, steering 0, without notifying; subscribers stay.
    void ReStart();
    /// A new lesson scene: drops the lesson's subscribers and sets the starting values without notifying.
    void Reset();

private:
    friend class base::Singleton<VehicleStateShadow>;
    VehicleStateShadow() = default;
    void startMove();

    GearEnum gear_ = GearEnum::Count;
    TurnLightState lightState_ = TurnLightState::Off;
    bool emergencyLightState_ = false;
    bool shiDengYiGuaState_ = false;
    float throttle_ = 0;
    float break_ = 0;
    bool handBreak_ = true;
    float clutch_ = 0;
};

}  // namespace vesk
