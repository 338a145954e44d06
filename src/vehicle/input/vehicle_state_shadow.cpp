/*
 * Stores the state of the controls and signals it to subscribers from inside the call that reports
 * it. A gear change that alters the driving direction arms the start-move event, and a throttle
 * report or real movement of the car then spends it. `ReStart` and `Reset` write the fields
 * directly, so the setters' signals stay silent.
 */
#include "vehicle/input/vehicle_state_shadow.h"

#include <cmath>

#include "vehicle/input/car_utils.h"

namespace vesk {

namespace {
constexpr float kMovingOff = 0.1f;  // m/s; slower is a car settling on its springs

template <class T, class S>
void change(T& stored, T value, S& signal) {
    // Storing before signalling lets a handler read the new value from the bus, and a handler that
    // sets the same value again stops at this test instead of recursing.
    if (stored == value) return;
    stored = value;
    signal(value);
}
}  // namespace

void VehicleStateShadow::gear(GearEnum value) {
    if (gear_ == value) return;
    // Going from first to second keeps the direction and leaves the flag alone; first to reverse,
    // or neutral to first, arms it. This happens before the signal, so gear handlers already see
    // the flag set.
    if (CarUtils::IsDifferentDir(gear_, value)) callbackOnStartMove = true;
    gear_ = value;
    gearChangeCallback(value);
}

void VehicleStateShadow::lightState(TurnLightState value) {
    change(lightState_, value, turnLightStateChangeCallback);
}
void VehicleStateShadow::emergencyLightState(bool value) {
    change(emergencyLightState_, value, emergencyLightStateChangeCallback);
}
void VehicleStateShadow::shiDengYiGuaState(bool value) {
    change(shiDengYiGuaState_, value, shiDengYiGuaStateChangeCallback);
}
void VehicleStateShadow::throttle(float value) {
    change(throttle_, value, throttleChangeCallback);
}
void VehicleStateShadow::breakv(float value) {
    change(break_, value, breakChangeCallback);
}
void VehicleStateShadow::handBreak(bool value) {
    change(handBreak_, value, handBreakChangeCallback);
}
void VehicleStateShadow::clutch(float value) {
    change(clutch_, value, clutchChangeCallback);
}

void VehicleStateShadow::SetThrottlePressed(bool pressed) {
    throttlePresseCallback(pressed);
    if (callbackOnStartMove) startMove();
}

void VehicleStateShadow::CarMoving(float forwardSpeed) {
    // Below the threshold the event stays armed, so a car that creeps faster later still triggers
    // it.
    if (!callbackOnStartMove || std::abs(forwardSpeed) < kMovingOff) return;
    // Rolling against the gear, as back down a slope in first, is no start.
    if (forwardSpeed > 0 ? CarUtils::IsForwardGear(gear_) : CarUtils::IsBackwardGear(gear_)) startMove();
}

void VehicleStateShadow::startMove() {
    // The flag goes first: a handler may arm it again.
    callbackOnStartMove = false;
    // In neutral, park or `Count` neither signal fires although the flag is spent; choosing a
    // driving gear afterwards changes the direction and arms it again.
    if (CarUtils::IsForwardGear(gear_))
        startMoveForwardCallback();
    else if (CarUtils::IsBackwardGear(gear_))
        startMoveBackCallback();
}

void VehicleStateShadow::SetBreakPressed(bool pressed) {
    breakPressedCallback(pressed);
}
void VehicleStateShadow::SetHornPressed(bool) {
    hornPressCallback();
}

void VehicleStateShadow::SetSteerWheel(float value) {
    SteerWheelValue = value;
    steerWheelCallback(value);
}

void VehicleStateShadow::ToggleHeadlight() {
    headlightOn = !headlightOn;
    headlightChangeCallback(headlightOn);
}

void VehicleStateShadow::LookLeft() {
    lookLeftCallback();
}
void VehicleStateShadow::LookRight() {
    lookRightCallback();
}

void VehicleStateShadow::ProcessUIConfig(const UIConfig* config) {
    if (config) handBreak_ = config->handBreakPolled;
}

void VehicleStateShadow::ReStart() {
    headlightOn = false;
    // With no gear stored, the next real gear counts as a change of direction, so it is announced
    // and arms the start-move event even if it equals the gear before the restart.
    gear_ = GearEnum::Count;
    clutch_ = 0;
    // The wheel and the car go back to centre, so the straight-driving reference must too.
    SteerWheelValue = 0;
}

void VehicleStateShadow::Reset() {
    throttlePresseCallback.clear();
    breakPressedCallback.clear();
    steerWheelCallback.clear();
    gearChangeCallback.clear();
    turnLightStateChangeCallback.clear();
    throttleChangeCallback.clear();
    breakChangeCallback.clear();
    handBreakChangeCallback.clear();
    clutchChangeCallback.clear();
    startMoveForwardCallback.clear();
    startMoveBackCallback.clear();
    hornPressCallback.clear();
    gear_ = GearEnum::Count;
    lightState_ = TurnLightState::Off;
    throttle_ = break_ = clutch_ = 0;
    // This overwrites what `ProcessUIConfig` set, so a lesson's configuration has to be applied
    // after `Reset`.
    handBreak_ = false;
    headlightOn = false;
    callbackOnStartMove = true;
    // A new screen's hazard and lights-check buttons start off, so the bus does too; nobody is told.
    emergencyLightState_ = false;
    shiDengYiGuaState_ = false;
    SteerWheelValue = 0;
}

}  // namespace vesk
