/*
 * Drives the signal stalk and blinks its two lamps with a small state machine stepped once a
 * frame. A tap or an outside call goes through ChangeStatus, which tilts the bar, passes the
 * wanted lamps on and reports the new position. Requests alter only the lamps' states; the visible
 * lamps follow when Update steps the cycle. Both lamps share one phase and one timer, which keeps
 * them in step.
 */
#include "vehicle/controls/turn_light.h"

#include "foundation/audio/turn_light_sound.h"
#include "vehicle/controls/control_style.h"

namespace vesk {

using LS = TurnLightInternalState::LightState;
using US = TurnLightInternalState::UpdateState;

TurnLightInternalState::TurnLightInternalState(ui::Element* leftLight, ui::Element* rightLight)
    : tick([] {
          if (auto* sound = TurnLightSound::Instance()) sound->Play(false);
      }),
      leftLight_(leftLight),
      rightLight_(rightLight) {}

// Repeating a request changes nothing, so callers may send it freely. A lamp switched off before
// it was first lit goes straight back to Disabled, while an Enabled one waits in ToDisable; asked
// on again there, it carries on without a gap.
LS TurnLightInternalState::requested(LS current, bool on) {
    switch (current) {
        case LS::Disabled:
        case LS::ToEnable: return on ? LS::ToEnable : LS::Disabled;
        case LS::Enabled:
        case LS::ToDisable: return on ? LS::Enabled : LS::ToDisable;
    }
    return current;
}

void TurnLightInternalState::light(ui::Element* lamp, bool on) {
    if (lamp) controls::show(*lamp, on);
}

// Each call handles one phase and time beyond a phase's end is dropped, so long frames stretch the
// blink. At 0.25 s a frame, Lighted ends on its third call (0.75) and Interval on its second
// (0.5); with the two switching calls a cycle takes seven frames.
void TurnLightInternalState::Update(float deltaSeconds) {
    switch (updateState_) {
        case US::Idle: {
            bool lit = false;
            // The pairs point at the states, because a lamp lit here is also moved on to Enabled.
            for (auto [state, lamp] :
                 {std::pair{&leftLightState_, leftLight_.get()}, {&rightLightState_, rightLight_.get()}})
                if (*state == LS::ToEnable) {
                    light(lamp, true);
                    *state = LS::Enabled;
                    lit = true;
                }
            elapsedTime_ = 0;
            if (lit) {
                if (tick) tick();
                updateState_ = US::Lighted;
            }
            break;
        }
        case US::ToLight:
            // These pairs hold copies: a lamp joining mid-cycle is lit but stays ToEnable.
            // Switched off now, it becomes Disabled at once, yet shines until ToInterval darkens
            // both.
            for (auto [state, lamp] :
                 {std::pair{leftLightState_, leftLight_.get()}, {rightLightState_, rightLight_.get()}})
                if (state == LS::ToEnable || state == LS::Enabled) light(lamp, true);
            elapsedTime_ = 0;
            if (tick) tick();
            updateState_ = US::Lighted;
            break;
        case US::Lighted:
            elapsedTime_ += deltaSeconds;
            if (elapsedTime_ >= LightedDuration) updateState_ = US::ToInterval;
            break;
        case US::ToInterval:
            light(leftLight_.get(), false);
            light(rightLight_.get(), false);
            // Settled only at the end of the lit phase, which is what lets a lamp switched off
            // finish its flash.
            if (leftLightState_ == LS::ToDisable) leftLightState_ = LS::Disabled;
            if (rightLightState_ == LS::ToDisable) rightLightState_ = LS::Disabled;
            elapsedTime_ = 0;
            // With no lamp wanted the cycle rests in Idle, where a new request lights on the next
            // call instead of waiting out a dark phase.
            updateState_ =
                leftLightState_ != LS::Disabled || rightLightState_ != LS::Disabled ? US::Interval : US::Idle;
            break;
        case US::Interval:
            elapsedTime_ += deltaSeconds;
            if (elapsedTime_ >= LightedInterval) updateState_ = US::ToLight;
            break;
    }
}

void TurnLightInternalState::Reset() {
    light(leftLight_.get(), false);
    light(rightLight_.get(), false);
    leftLightState_ = rightLightState_ = LS::Disabled;
    elapsedTime_ = 0;
}

void TurnLightInternalState::Release() {
    leftLight_.reset();
    rightLight_.reset();
}

TurnLight::TurnLight(ui::Element& root) {
    if (auto* turn = root.find("Turn")) {
        turnLeft_ = turn->find("Left");
        turnRight_ = turn->find("Right");
        turnOff_ = turn->find("Idle");
    }
    if (auto* wheelRoot = root.find("WheelRoot")) {
        lightLeft_ = wheelRoot->find("LightLeft");
        lightRight_ = wheelRoot->find("LightRight");
        steerBar_ = wheelRoot->find("SteerBar");
    }
    for (auto* lamp : {lightLeft_.get(), lightRight_.get()})
        if (lamp) controls::show(*lamp, false);
    // The connections are kept in clicks_, so clearing it in Release ends the taps that use this
    // object.
    auto onClick = [this](ui::Element* target, TurnLightState state) {
        if (target)
            clicks_ +=
                target->on(ui::PointerEventType::Click, [this, state](ui::PointerEvent&) { ChangeStatus(state); });
    };
    onClick(turnLeft_.get(), TurnLightState::Left);
    onClick(turnRight_.get(), TurnLightState::Right);
    onClick(turnOff_.get(), TurnLightState::Off);
    // Made last, since it takes the lamps found above.
    internalState_ = std::make_unique<TurnLightInternalState>(lightLeft_.get(), lightRight_.get());
}

void TurnLight::ChangeStatus(TurnLightState state) {
    // A tap on the current position neither restarts the tilt nor reports.
    if (state == turnlightState_) return;
    if (auto* bar = steerBar_.get()) {
        if (auto* running = steerAnimation_.get()) running->stop();
        // Read after the running tilt is stopped, so a quick second tap starts from where the bar
        // stands.
        float from = controls::rotationOf(*bar);
        float to = static_cast<float>(static_cast<int>(state)) * kSteerBarTilt;
        // The animation holds a handle, not the bare pointer, and so can find the bar gone.
        Handle<ui::Element> target(bar);
        steerAnimation_ = bar->animate<float>(
            from, to, SteerBarAnimationTime,
            [target](const float& deg) {
                if (auto* b = target.get()) controls::setRotation(*b, deg);
            },
            ui::TimingFunction::InOutSine);
    }
    // Stored before the lamps and the callback, which both work from the new position.
    turnlightState_ = state;
    applyLamps();
    invokeSlot(OnStateChanged, turnlightState_);
}

// With the stalk at Left and the hazards on, both lamps blink; hazards off again, the left one
// carries on and the right one finishes its flash.
void TurnLight::applyLamps() {
    if (!internalState_) return;
    internalState_->EnableLeft(turnlightState_ == TurnLightState::Left || emergencyLightOpened_);
    internalState_->EnableRight(turnlightState_ == TurnLightState::Right || emergencyLightOpened_);
}

void TurnLight::SetEmergencyLightEnabled(bool enabled) {
    if (enabled == emergencyLightOpened_) return;
    emergencyLightOpened_ = enabled;
    applyLamps();
}

void TurnLight::Update(float deltaSeconds) {
    if (internalState_) internalState_->Update(deltaSeconds);
}

void TurnLight::Release() {
    clicks_.clear();
    turnRight_.reset();
    turnLeft_.reset();
    turnOff_.reset();
    lightLeft_.reset();
    lightRight_.reset();
    steerBar_.reset();
    if (internalState_) internalState_->Release();
    internalState_.reset();
}

}  // namespace vesk
