#pragma once
/// The model learner's fingers on the driving controls of the screen: one finger holds the steering wheel and turns
/// it round its hub, others hold or slide the pedals, tap the gear lever's slots and the handbrake. It finds the
/// controls by their element names and reads them as a learner sees them (the wheel's turn, the knobs, the lever);
/// it never writes the car or the controls.

#include <algorithm>
#include <string>

#include "engine/core/math.h"
#include "foundation/data/vehicle_enums.h"
#include "learner/touch_screen.h"

namespace vesk::learner {

class Hands {
public:
    /// How fast a finger turns the wheel, degrees of the wheel a second.
    static constexpr float kWheelDegreesPerSecond = 720;
    /// The wheel counts as there within this many degrees.
    static constexpr float kWheelTolerance = 2;

    explicit Hands(TouchScreen& screen) : screen_(screen) {}

    /// Whether the driving controls are in view.
    bool controlsInView();

    /// Sets where the wheel is to go, -1 full left to 1 full right; `update` turns it there at a finger's pace.
    void steer(float value) { wheelTarget_ = std::clamp(value, -1.0f, 1.0f); }
    float wheelTarget() const { return wheelTarget_; }
    /// The wheel as it stands, -1..1.
    float wheel();
    bool wheelThere();

    void throttle(bool held);
    /// 0 released .. 1 full. A manual car's brake is a button: held for any value above a half.
    void brake(float value);
    float brakeValue();
    /// 0 pedal down .. 1 pedal up; only a manual car has one.
    void clutch(float value);
    float clutchValue();
    bool hasClutch();
    /// Taps the lever's slot or label for `gear`; the lever may take a moment to get there.
    void shift(GearEnum gear);
    /// The gear the lever shows.
    GearEnum gear();
    void handbrake(bool pulled);
    bool handbrakePulled();
    /// Moves the stalk to the left (-1), the middle (0) or the right (1).
    void turnSignal(int side);
    /// Where the stalk stands, -1..1.
    int turnSignalState();
    /// Taps the headlight's button when the light is not already as asked.
    void headlight(bool on);
    bool headlightOn() const { return headlightOn_; }
    /// A short press of the horn in the wheel's hub.
    void horn();

    /// Whether the screen's car has an automatic gearbox, by its lever.
    bool automatic();
    /// Taps the look-left or look-right button.
    void look(bool left);
    /// Taps the button named `name` (the hazard lights, the four-lights-one-wiper switch); false when none is in
    /// view.
    bool pressButton(std::string_view name);

    /// Starts a frame of `seconds`: forgets the last frame's problem and turns the wheel on.
    void update(float seconds);
    /// Lifts every finger.
    void letGo();
    /// Taps the first visible element named `path.back()` under the others; false when none is in view.
    bool press(std::initializer_list<std::string_view> path);

    /// The screen the hands touch, for what the learner reads off it.
    TouchScreen& screen() { return screen_; }

    /// What the hands could not do this frame, empty when all went well.
    const std::string& problem() const { return problem_; }

private:
    void tap(ui::Element& element);
    void press(int finger, Vec2 at);
    void moveTo(int finger, Vec2 at);
    void lift(int finger);
    bool down(int finger) const;
    /// Drags a slider's knob from its centre by `dy` and lets go.
    void slide(int finger, ui::Element& knob, float dy);

    TouchScreen& screen_;
    float wheelTarget_ = 0;
    float wheelAngle_ = 0;  ///< rad of the wheel finger round the hub, clockwise from straight up
    Vec2 fingerAt_[8] = {};
    bool fingerDown_[8] = {};
    std::string problem_;
    bool headlightOn_ = false;  ///< as the learner switched it; every run starts with it off
};

}  // namespace vesk::learner
