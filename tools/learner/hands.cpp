/*
 * Works the on-screen driving controls by sending touches to the screen. Elements are looked up by
 * name on each call, so no pointer to one outlives it. The wheel, the throttle and a manual car's
 * brake are held across calls by their own fingers, while sliders and buttons are touched and
 * released within one call. `steer` only sets a target, which `update` approaches frame by frame.
 * `update` also clears the problem text, so it has to come before the frame's other calls, or what
 * they report is lost.
 */
#include "learner/hands.h"

#include <algorithm>
#include <cmath>

#include "vehicle/controls/gear_box_view.h"
#include "vehicle/controls/hand_break_view.h"
#include "vehicle/controls/pedal_views.h"
#include "vehicle/controls/steering_wheel_view.h"
#include "vehicle/controls/turn_light.h"

namespace vesk::learner {

namespace {
// One finger each, so that none disturbs another.
constexpr int kWheelFinger = 1;
constexpr int kThrottleFinger = 2;
constexpr int kBrakeFinger = 3;
constexpr int kClutchFinger = 4;
constexpr int kTapFinger = 5;
// Equals the length of `fingerAt_` and `fingerDown_` in the header, and bounds the loops and
// checks over them, so all three change together.
constexpr int kFingers = 8;

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kGripRadius = 0.75f;     // of the wheel's half width, where the finger holds it
constexpr float kLargestTurnStep = 20;   // degrees of the wheel turned by one finger move at most
constexpr float kSlideStep = 8;          // panel units a knob is dragged by one finger move at most
constexpr float kPedalHeld = 0.5f;       // a manual brake value above this holds the button
constexpr float kKnobTolerance = 0.02f;  // of a slider's travel; closer than this a knob is left alone

Vec2 centre(const ui::Element& e) {
    auto r = e.worldBound();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

template <class T>
T* as(ui::Element* e) {
    return dynamic_cast<T*>(e);
}
}  // namespace

bool Hands::down(int finger) const {
    return finger >= 0 && finger < kFingers && fingerDown_[finger];
}

// The position is remembered because `lift` needs it for the Up event.
void Hands::press(int finger, Vec2 at) {
    screen_.touch(ui::PointerAction::Down, finger, at);
    fingerDown_[finger] = true;
    fingerAt_[finger] = at;
}

void Hands::moveTo(int finger, Vec2 at) {
    screen_.touch(ui::PointerAction::Move, finger, at);
    fingerAt_[finger] = at;
}

// The Up goes out where the finger last was, so letting go adds no movement. A finger that is not
// down is ignored, which lets callers lift without asking first.
void Hands::lift(int finger) {
    if (!down(finger)) return;
    screen_.touch(ui::PointerAction::Up, finger, fingerAt_[finger]);
    fingerDown_[finger] = false;
}

// Down and Up fall on the same point in one call, so the tap finger is free again for the next
// tap.
void Hands::tap(ui::Element& element) {
    Vec2 at = centre(element);
    press(kTapFinger, at);
    lift(kTapFinger);
}

// A positive `dy` drags down the screen. For 20 units the finger makes three moves, as 20 / 8
// rounds up to 3, each about 6.7 units. Each point is reckoned from the start, so the last lands
// on `dy` without summed rounding.
void Hands::slide(int finger, ui::Element& knob, float dy) {
    Vec2 at = centre(knob);
    press(finger, at);
    int steps = std::max(1, static_cast<int>(std::ceil(std::abs(dy) / kSlideStep)));
    for (int i = 1; i <= steps; ++i) moveTo(finger, at + Vec2(0, dy * static_cast<float>(i) / steps));
    lift(finger);
}

bool Hands::pressButton(std::string_view name) {
    auto* button = screen_.find({name});
    if (!button) {
        problem_ = "no button " + std::string(name) + " in view";
        return false;
    }
    tap(*button);
    return true;
}

bool Hands::controlsInView() {
    return screen_.find({"SteeringWheel", "Root"}) && screen_.find({"ControllerContainer", "GearBox", "Root"});
}

// Gives 0 when the wheel is not in view, the same as for a centred wheel.
float Hands::wheel() {
    auto* view = as<SteeringWheelView>(screen_.find({"SteeringWheel", "Root"}));
    return view ? view->curValue() : 0.0f;
}

bool Hands::wheelThere() {
    auto* view = as<SteeringWheelView>(screen_.find({"SteeringWheel", "Root"}));
    // Compared in degrees of the wheel: with a largest angle of 540 and a target of 0.5, anything
    // from 268 to 272 counts as there.
    return view && std::abs(view->currentRotation() - wheelTarget_ * view->maxAngle()) <= kWheelTolerance;
}

void Hands::update(float seconds) {
    problem_.clear();
    auto* view = as<SteeringWheelView>(screen_.find({"SteeringWheel", "Root"}));
    auto* hub = screen_.find({"SteeringWheel", "SoundBtn"});
    auto* rim = screen_.find({"SteeringWheel", "Wheel"});
    if (!view || !hub || !rim) {
        problem_ = "the steering wheel is not in view";
        return;
    }
    float gap = wheelTarget_ * view->maxAngle() - view->currentRotation();
    // Half the tolerance `wheelThere` allows, so the turning ends well inside what counts as
    // there.
    if (std::abs(gap) <= kWheelTolerance / 2) return;
    Vec2 hubAt = centre(*hub);
    float radius = kGripRadius * rim->worldBound().width / 2;
    // Screen y grows downwards, so angle 0 is straight above the hub and a growing angle runs
    // clockwise; a quarter turn puts the finger to the hub's right.
    auto grip = [&] { return hubAt + radius * Vec2(std::sin(wheelAngle_), -std::cos(wheelAngle_)); };
    // A new grip starts at the top however far the wheel is already turned, since only changes of
    // angle are added from here. The finger then stays down, and `wheelAngle_` carries on from
    // frame to frame.
    if (!down(kWheelFinger)) {
        wheelAngle_ = 0;
        press(kWheelFinger, grip());
    }
    // In a frame of 0.05 s the wheel may turn 36 degrees at most, which the next line splits into
    // two moves of 18.
    float turn = std::clamp(gap, -kWheelDegreesPerSecond * seconds, kWheelDegreesPerSecond * seconds);
    int steps = std::max(1, static_cast<int>(std::ceil(std::abs(turn) / kLargestTurnStep)));
    for (int i = 0; i < steps; ++i) {
        wheelAngle_ += turn / static_cast<float>(steps) / kDegreesPerRadian;
        moveTo(kWheelFinger, grip());
    }
}

void Hands::throttle(bool held) {
    // Acts only on a change, so it can be called every frame without touching the pedal anew.
    if (held == down(kThrottleFinger)) return;
    if (!held) return lift(kThrottleFinger);
    auto* pedal = screen_.find({"ControllerContainer", "Throttle", "Root"});
    if (!pedal) {
        problem_ = "the throttle is not in view";
        return;
    }
    press(kThrottleFinger, centre(*pedal));
}

void Hands::brake(float value) {
    auto* view = as<BreakView>(screen_.find({"ControllerContainer", "Break", "Root"}));
    if (!view) {
        problem_ = "the brake is not in view";
        return;
    }
    // A manual car's brake is held or let go as a whole: 0.5 still releases it, 0.6 holds it.
    if (view->gear() == GearType::Manual) {
        bool hold = value > kPedalHeld;
        if (hold == down(kBrakeFinger)) return;
        if (!hold) return lift(kBrakeFinger);
        press(kBrakeFinger, centre(*view));
        return;
    }
    auto* knob = view->btn();
    if (!knob) return;
    auto slot = view->worldBound();
    float travel = slot.height - knob->worldBound().height;
    float now = brakeValue();
    if (travel <= 0 || std::abs(now - value) < kKnobTolerance) return;
    // Down the screen is more brake. From 0.25 to 0.75 on a travel of 200 units the knob is
    // dragged 100 units down.
    slide(kBrakeFinger, *knob, (value - now) * travel);
}

float Hands::brakeValue() {
    auto* view = as<BreakView>(screen_.find({"ControllerContainer", "Break", "Root"}));
    if (!view) return 0;
    // The button has no position to read, so the value is whether the brake finger is on it.
    if (view->gear() == GearType::Manual) return down(kBrakeFinger) ? 1.0f : 0.0f;
    auto* knob = view->btn();
    if (!knob) return 0;
    auto slot = view->worldBound();
    auto k = knob->worldBound();
    float travel = slot.height - k.height;
    return travel > 0 ? std::clamp((k.y - slot.y) / travel, 0.0f, 1.0f) : 0.0f;
}

bool Hands::hasClutch() {
    return as<ClutchView>(screen_.find({"ControllerContainer", "Clutch", "Root"})) != nullptr;
}

// The reverse of the brake's scale: the knob at the top of its slot reads 1, pedal up, and at the
// bottom 0. Without a clutch in view it also reads 1.
float Hands::clutchValue() {
    auto* view = as<ClutchView>(screen_.find({"ControllerContainer", "Clutch", "Root"}));
    auto* knob = view ? view->knob() : nullptr;
    if (!knob) return 1;
    auto slot = view->worldBound();
    auto k = knob->worldBound();
    float travel = slot.height - k.height;
    return travel > 0 ? std::clamp(1 - (k.y - slot.y) / travel, 0.0f, 1.0f) : 1.0f;
}

void Hands::clutch(float value) {
    auto* view = as<ClutchView>(screen_.find({"ControllerContainer", "Clutch", "Root"}));
    auto* knob = view ? view->knob() : nullptr;
    if (!knob) return;
    float travel = view->worldBound().height - knob->worldBound().height;
    float now = clutchValue();
    if (travel <= 0 || std::abs(now - value) < kKnobTolerance) return;
    // The difference is taken the other way round than for the brake, so that a smaller value
    // drags the knob down.
    slide(kClutchFinger, *knob, (now - value) * travel);
}

// Read from the brake view's gear type; false also when no brake is in view.
bool Hands::automatic() {
    auto* view = as<BreakView>(screen_.find({"ControllerContainer", "Break", "Root"}));
    return view && view->gear() == GearType::Auto;
}

GearEnum Hands::gear() {
    auto* box = as<GearBoxView>(screen_.find({"ControllerContainer", "GearBox", "Root"}));
    // `Count` stands for no lever in view and matches no real gear.
    return box ? box->currentGear() : GearEnum::Count;
}

void Hands::shift(GearEnum gear) {
    if (!screen_.find({"ControllerContainer", "GearBox", "Root"})) {
        problem_ = "the gear lever is not in view";
        return;
    }
    if (this->gear() == gear) return;
    ui::Element* target = nullptr;
    if (automatic()) {
        // Any gear other than P, R and N falls to "D", so asking an automatic for a forward gear
        // picks drive.
        const char* label = gear == GearEnum::GearP   ? "P"
                            : gear == GearEnum::GearR ? "R"
                            : gear == GearEnum::GearN ? "N"
                                                      : "D";
        target = screen_.find({"ControllerContainer", "GearBox", "Auto", label});
    } else {
        // The slots are found by the enum's own names, so the two have to stay the same.
        target = screen_.find({"ControllerContainer", "GearBox", enumName(gear)});
    }
    if (!target) {
        problem_ = std::string("the lever has no place for ") + std::string(enumName(gear));
        return;
    }
    tap(*target);
}

bool Hands::handbrakePulled() {
    auto* lever = as<HandBreakView>(screen_.find({"HandBreak", "Root"}));
    // The lever is looked for under "HandBreak" first, then as that element itself.
    if (!lever) lever = as<HandBreakView>(screen_.find({"HandBreak"}));
    return lever && lever->isPolled();
}

void Hands::handbrake(bool pulled) {
    auto* lever = as<HandBreakView>(screen_.find({"HandBreak", "Root"}));
    if (!lever) lever = as<HandBreakView>(screen_.find({"HandBreak"}));
    if (!lever) {
        problem_ = "the handbrake is not in view";
        return;
    }
    // The same lever is tapped to pull and to release, so it is tapped only when its state
    // differs.
    if (lever->isPolled() != pulled) tap(*lever);
}

// Unlike `pressButton`, a missing element is told only by the return value and leaves `problem_`
// alone.
bool Hands::press(std::initializer_list<std::string_view> path) {
    auto* element = screen_.find(path);
    if (!element) return false;
    tap(*element);
    return true;
}

int Hands::turnSignalState() {
    auto* view = as<SteeringWheelView>(screen_.find({"SteeringWheel", "Root"}));
    auto* stalk = view ? view->turnLight() : nullptr;
    // A stalk out of view reads as 0, like one in the middle.
    return stalk ? static_cast<int>(stalk->turnlightState()) : 0;
}

void Hands::turnSignal(int side) {
    auto* view = as<SteeringWheelView>(screen_.find({"SteeringWheel", "Root"}));
    auto* stalk = view ? view->turnLight() : nullptr;
    if (!stalk) {
        problem_ = "the turn-signal stalk is not in view";
        return;
    }
    if (static_cast<int>(stalk->turnlightState()) == side) return;
    auto* target = side < 0 ? stalk->turnLeft() : side > 0 ? stalk->turnRight() : stalk->turnOff();
    if (target) tap(*target);
}

void Hands::look(bool left) {
    auto* button = screen_.find({left ? "LookLeft" : "LookRight"});
    if (!button) {
        problem_ = "the look buttons are not in view";
        return;
    }
    tap(*button);
}

void Hands::headlight(bool on) {
    if (on == headlightOn_) return;
    auto* button = screen_.find({"HeadLight"});
    if (!button) {
        problem_ = "the headlight button is not in view";
        return;
    }
    tap(*button);
    // The light's state is kept here rather than read from the screen, and changes only after the
    // tap, so a call that found no button can be repeated.
    headlightOn_ = on;
}

void Hands::horn() {
    auto* hub = screen_.find({"SteeringWheel", "SoundBtn"});
    if (!hub) {
        problem_ = "the horn is not in view";
        return;
    }
    // The tap has its own finger, so the one turning the wheel keeps its grip.
    tap(*hub);
}

void Hands::letGo() {
    // The wheel's target is kept: the next `update` with a gap left takes a new grip from the top.
    for (int f = 0; f < kFingers; ++f) lift(f);
}

}  // namespace vesk::learner
