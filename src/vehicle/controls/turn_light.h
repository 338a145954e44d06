#pragma once
/// The turn-signal stalk beside the on-screen wheel and the wheel's two indicator lamps. A tap on one of the
/// stalk's three positions tilts it and makes that side's lamp blink with a tick; hazard lights and the lights
/// check make both lamps blink whatever the stalk says. Every change of position is reported.

#include <functional>
#include <memory>

#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "engine/ui/animation/schedule.h"
#include "engine/ui/element.h"
#include "foundation/data/vehicle_enums.h"

namespace vesk {

/// The lamps' blink cycle: both blink in step, 0.7 s lit and 0.3 s dark, one tick at each lighting. A lamp asked
/// on joins at the next lighting; a lamp asked off finishes its lit phase. One phase is handled a frame.
class TurnLightInternalState {
public:
    enum class LightState { Disabled = 0, ToEnable = 1, Enabled = 2, ToDisable = 3 };
    enum class UpdateState { Idle = 0, ToLight = 1, Lighted = 2, ToInterval = 3, Interval = 4 };

    static constexpr float LightedDuration = 0.7f;  ///< s lit
    static constexpr float LightedInterval = 0.3f;  ///< s dark

    TurnLightInternalState(ui::Element* leftLight, ui::Element* rightLight);

    void EnableLeft(bool enable) { leftLightState_ = requested(leftLightState_, enable); }
    void EnableRight(bool enable) { rightLightState_ = requested(rightLightState_, enable); }
    /// One step of the cycle; `deltaSeconds` is the frame's time.
    void Update(float deltaSeconds);
    /// Both lamps dark and disabled; the phase stays.
    void Reset();
    void Release();

    LightState leftLightState() const { return leftLightState_; }
    LightState rightLightState() const { return rightLightState_; }
    UpdateState updateState() const { return updateState_; }

    /// Sounds the relay's tick; the car's tick sound unless replaced.
    std::function<void()> tick;

private:
    static LightState requested(LightState current, bool on);
    void light(ui::Element* lamp, bool on);

    LightState leftLightState_ = LightState::Disabled;
    LightState rightLightState_ = LightState::Disabled;
    UpdateState updateState_ = UpdateState::Idle;
    Handle<ui::Element> leftLight_, rightLight_;
    float elapsedTime_ = 0;  ///< s in the current timed phase
};

class TurnLight {
public:
    static constexpr int SteerBarAnimationTime = 200;  ///< ms of the stalk's tilt
    static constexpr float kSteerBarTilt = 20;         ///< degrees either way

    /// `root` is the steering wheel's element, which holds "Turn" and "WheelRoot".
    explicit TurnLight(ui::Element& root);

    void ChangeStatus(TurnLightState state);
    /// Hazard lights or the lights check: both lamps blink while set.
    void SetEmergencyLightEnabled(bool enabled);
    void ReStart() { ChangeStatus(TurnLightState::Off); }
    void Update(float deltaSeconds);
    void Release();

    ui::Element* turnRight() const { return turnRight_.get(); }
    ui::Element* turnLeft() const { return turnLeft_.get(); }
    ui::Element* turnOff() const { return turnOff_.get(); }
    TurnLightState turnlightState() const { return turnlightState_; }
    TurnLightInternalState* internalState() const { return internalState_.get(); }

    std::function<void(TurnLightState)> OnStateChanged;

private:
    void applyLamps();

    Handle<ui::Element> turnRight_, turnLeft_, turnOff_, lightLeft_, lightRight_, steerBar_;
    TurnLightState turnlightState_ = TurnLightState::Off;
    Handle<ui::ValueAnimation> steerAnimation_;
    std::unique_ptr<TurnLightInternalState> internalState_;
    bool emergencyLightOpened_ = false;
    Connections clicks_;
};

}  // namespace vesk
