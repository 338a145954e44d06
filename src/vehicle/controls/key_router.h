#pragma once
/// Keys stand in for fingers: each key presses its on-screen control through the panel's ordinary pointer path,
/// so a key and a finger can never disagree. Up and Down hold throttle and brake, Left and Right turn the wheel
/// smoothly while held, C holds the clutch down, 1-5 R N D P tap the gear lever, Space the handbrake, Q and E the
/// turn-signal stalk, and the rest tap the buttons the screen names.

#include <map>
#include <optional>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/ui/panel.h"

namespace vesk {

class KeyRouter {
public:
    /// Wheel degrees a second while Left or Right is held.
    static constexpr float kWheelTurnRate = 360;
    /// Where the virtual finger holds the wheel, as a share of the wheel's radius.
    static constexpr float kRimRadiusShare = 0.8f;
    /// Pointer ids of key presses start here, far above any finger's.
    static constexpr int kFirstKeyPointer = 1000;

    /// Routes the panel's keys to the controls found under `root` by their names. Buttons without a control of
    /// their own ("Horn" aside, which is the wheel's hub) are looked up by the names in `buttons`.
    KeyRouter(ui::Panel& panel, ui::Element& root);
    ~KeyRouter();

    /// A key that taps the element of this name, such as "L" -> "Headlight".
    void bindTap(std::string key, std::string elementName);
    /// Turns the wheel while its keys are held; call it once a frame.
    void update(float deltaSeconds);

private:
    enum class Hold { Throttle, Brake, Clutch, Horn };
    void keyDown(const ui::KeyInput& key);
    void keyUp(const ui::KeyInput& key);
    ui::Element* named(std::string_view name) const;
    void finger(ui::PointerAction action, int id, Vec2 panelPoint);
    void tap(ui::Element* e);
    void press(Hold hold);
    void release(Hold hold);
    void gear(std::string_view key);
    void turnSignal(int side);
    void wheelUpdate(float deltaSeconds);
    int pointerFor(Hold hold) const { return kFirstKeyPointer + static_cast<int>(hold); }

    ui::Panel& panel_;
    Handle<ui::Element> root_;
    Connections keys_;
    std::map<std::string, std::string, std::less<>> taps_;
    std::map<Hold, Vec2> held_;  ///< where each held press is now
    bool left_ = false, right_ = false;
    bool wheelHeld_ = false;
    float wheelAngle_ = 0;  ///< degrees of the virtual finger about the hub, 0 straight up, clockwise
    Vec2 hub_{0, 0};
    float rim_ = 0;
};

}  // namespace vesk
