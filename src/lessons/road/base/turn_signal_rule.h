#pragma once
/// The turn-signal rule of an item that needs one side: the signal must be switched on after the item's start and
/// stay on for 3 s before the item's check. Switching it on starts a fresh 3 s count; switching it off or to the
/// other side stops the count, so the next switch-on counts from zero. The rule listens to the driver-input bus for
/// as long as it lives.

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/signal.h"
#include "foundation/data/kou_fen.h"
#include "foundation/data/vehicle_enums.h"
#include "lessons/road/base/light_checker.h"

namespace vesk {

class TurnSignalRule {
public:
    /// `counting`: whether a switch-on counts now (started and not yet checked). `held`: called once the signal has
    /// been on for 3 s while it still counts.
    TurnSignalRule(TurnLightState side, std::function<bool()> counting, std::function<void()> held);
    TurnSignalRule(const TurnSignalRule&) = delete;
    TurnSignalRule& operator=(const TurnSignalRule&) = delete;

    /// The item starts with the signal already on its side: counted as switched on now.
    void StartIfOn();
    /// Flags false, the count stopped.
    void ReStart();
    /// Stops listening and counting.
    void Release();

    bool opened() const { return opened_; }
    bool held3s() const { return held3s_; }
    bool counting() const { return checker_ && checker_->running(); }
    /// What the check finds: nothing when the signal was on for 3 s, `neverOn` when it was never switched on,
    /// otherwise `TurnLightLessThan3S`.
    std::optional<K3KouFen> Fault(K3KouFen neverOn = K3KouFen::NotUseOrMisuseTurnLight) const;

private:
    void OnLightStateChanged(TurnLightState state);

    TurnLightState side_;
    std::function<bool()> counting_;
    std::function<void()> held_;
    bool opened_ = false;
    bool held3s_ = false;
    std::unique_ptr<LightChecker> checker_;
    Connection light_;
};

}  // namespace vesk
