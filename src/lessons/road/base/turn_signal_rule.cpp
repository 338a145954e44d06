/*
 * Tracks whether the turn light on one side was switched on, and held long enough, while its owner
 * is counting. Light changes start or cancel a `LightChecker`, and `Fault` reads the two flags
 * that result.
 */
#include "lessons/road/base/turn_signal_rule.h"

#include "vehicle/input/vehicle_state_shadow.h"

namespace vesk {

TurnSignalRule::TurnSignalRule(TurnLightState side, std::function<bool()> counting, std::function<void()> held)
    : side_(side), counting_(std::move(counting)), held_(std::move(held)) {
    light_ = VehicleStateShadow::Instance().turnLightStateChangeCallback.connect(
        [this](TurnLightState s) { OnLightStateChanged(s); });
}

void TurnSignalRule::OnLightStateChanged(TurnLightState state) {
    if (state != side_) {
        // Off or the other side stops the count, whatever the item's state.
        if (checker_) checker_->Cancel();
        return;
    }
    if (counting_ && !counting_()) return;
    // Stays set when the light goes off, so a light held for 2 s is reported as too short, not as
    // never on.
    opened_ = true;
    // The count it replaces is cancelled as it goes.
    checker_ = std::make_unique<LightChecker>([this] {
        // Asked again because the owner may have stopped counting during the 3 s.
        if (counting_ && !counting_()) return;
        held3s_ = true;
        invokeSlot(held_);
    });
}

void TurnSignalRule::StartIfOn() {
    if (VehicleStateShadow::Instance().lightState() == side_) OnLightStateChanged(side_);
}

void TurnSignalRule::ReStart() {
    checker_.reset();
    opened_ = held3s_ = false;
}

void TurnSignalRule::Release() {
    // Disconnected first, so no light change can start a new count.
    light_.disconnect();
    checker_.reset();
    held_ = nullptr;
    counting_ = nullptr;
}

std::optional<K3KouFen> TurnSignalRule::Fault(K3KouFen neverOn) const {
    if (!opened_) return neverOn;
    if (!held3s_) return K3KouFen::TurnLightLessThan3S;
    return std::nullopt;
}

}  // namespace vesk
