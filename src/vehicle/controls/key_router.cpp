/*
 * Key events become virtual fingers: a tap sends pointer down and up at once, a hold keeps its
 * finger down until the key is released, and the wheel finger is moved from `update`. Controls are
 * looked up again for each press, so hidden or absent ones are passed over. `held_` and
 * `wheelHeld_` remember which fingers are down, so that each down is matched by an up under the
 * same pointer id.
 */
#include "vehicle/controls/key_router.h"

#include <cmath>

#include "vehicle/controls/gear_box_view.h"
#include "vehicle/controls/pedal_views.h"
#include "vehicle/controls/steering_wheel_view.h"

namespace vesk {

namespace {
// Holds take the ids 1000 to 1003 from `pointerFor`, taps 1010 and the wheel 1011. Separate ids
// let a tap go through while a pedal is held and the wheel is turning.
constexpr int kTapPointer = KeyRouter::kFirstKeyPointer + 10;
constexpr int kWheelPointer = KeyRouter::kFirstKeyPointer + 11;

Vec2 centreOf(const ui::Element& e) {
    auto r = e.worldBound();
    return {r.x + r.width / 2, r.y + r.height / 2};
}
}  // namespace

KeyRouter::KeyRouter(ui::Panel& panel, ui::Element& root) : panel_(panel), root_(&root) {
    keys_ += panel.keyDown.connect([this](const ui::KeyInput& k) { keyDown(k); });
    keys_ += panel.keyUp.connect([this](const ui::KeyInput& k) { keyUp(k); });
}

KeyRouter::~KeyRouter() = default;

void KeyRouter::bindTap(std::string key, std::string elementName) {
    taps_[std::move(key)] = std::move(elementName);
}

ui::Element* KeyRouter::named(std::string_view name) const {
    auto* root = root_.get();
    return root ? root->find(name) : nullptr;
}

void KeyRouter::finger(ui::PointerAction action, int id, Vec2 panelPoint) {
    // The panel takes its input in screen coordinates, while the callers work in the panel space
    // of `worldBound`.
    panel_.handle(ui::PointerInput{action, id, panel_.toScreen(panelPoint), false, 0});
}

void KeyRouter::tap(ui::Element* e) {
    if (!e || !e->visibleInHierarchy()) return;
    Vec2 at = centreOf(*e);
    finger(ui::PointerAction::Down, kTapPointer, at);
    finger(ui::PointerAction::Up, kTapPointer, at);
}

void KeyRouter::keyDown(const ui::KeyInput& key) {
    // Auto-repeat is dropped, or a held Space would flip the handbrake over and over.
    if (key.repeat) return;
    const std::string& k = key.key;
    if (k == "Up") return press(Hold::Throttle);
    if (k == "Down") return press(Hold::Brake);
    if (k == "C") return press(Hold::Clutch);
    if (k == "H") return press(Hold::Horn);
    if (k == "Left") left_ = true;
    if (k == "Right") right_ = true;
    if (k == "Left" || k == "Right") return;
    if (k == "Space") return tap(named("HandBreak"));
    if (k == "Q") return turnSignal(-1);
    if (k == "E") return turnSignal(1);
    if (k.size() == 1 && std::string_view("12345RNDP").find(k[0]) != std::string_view::npos) return gear(k);
    // Bound names come last, so a key handled above cannot be rebound with `bindTap`.
    if (auto it = taps_.find(k); it != taps_.end()) tap(named(it->second));
}

void KeyRouter::keyUp(const ui::KeyInput& key) {
    const std::string& k = key.key;
    if (k == "Up") release(Hold::Throttle);
    if (k == "Down") release(Hold::Brake);
    if (k == "C") release(Hold::Clutch);
    if (k == "H") release(Hold::Horn);
    // Only the flag changes here; the wheel finger lifts on the next `update`.
    if (k == "Left") left_ = false;
    if (k == "Right") right_ = false;
}

void KeyRouter::press(Hold hold) {
    if (held_.contains(hold)) return;
    ui::Element* target = nullptr;
    switch (hold) {
        case Hold::Throttle: target = named("Throttle"); break;
        case Hold::Brake: target = named("Break"); break;
        case Hold::Clutch: target = named("Clutch"); break;
        case Hold::Horn: target = named("SoundBtn"); break;
    }
    // The named element may be a container, so the pedal view inside it is preferred: the casts
    // below depend on the real type. The horn has no such view and keeps the named element.
    if (auto* view = target ? target->findFirst([](const ui::Element& e) {
            return dynamic_cast<const ThrottleView*>(&e) || dynamic_cast<const BreakView*>(&e) ||
                   dynamic_cast<const ClutchView*>(&e);
        })
                            : nullptr)
        target = view;
    if (!target || !target->visibleInHierarchy()) return;
    Vec2 at = centreOf(*target);
    int id = pointerFor(hold);
    finger(ui::PointerAction::Down, id, at);
    // Sliders: the finger pushes the knob to the pressed end and holds it there.
    float travel = target->worldBound().height;
    bool slider = dynamic_cast<ClutchView*>(target) != nullptr ||
                  (dynamic_cast<BreakView*>(target) && static_cast<BreakView*>(target)->gear() == GearType::Auto);
    if (slider) {
        // One whole view height is more than the knob can travel, so the move reaches the lower
        // end from any start, and the view clamps the rest.
        at.y += travel;
        finger(ui::PointerAction::Move, id, at);
    }
    // Stored only once the finger is down. A press that found no visible target leaves no entry,
    // and its key-up then does nothing.
    held_[hold] = at;
}

void KeyRouter::release(Hold hold) {
    auto it = held_.find(hold);
    if (it == held_.end()) return;
    Vec2 at = it->second;
    held_.erase(it);
    int id = pointerFor(hold);
    // The capturing element is the one that took the press, so the lift goes by that view and
    // needs no second lookup by name.
    ui::Element* target = panel_.capturingElement(id);
    // Sliders: the finger lets the pedal all the way up before it lifts.
    if (auto* clutch = dynamic_cast<ClutchView*>(target)) {
        // The held point lies one height below the centre, so two heights up ends one height above
        // it. With a height of 200 and a centre at 300, the press went to 500 and this goes to
        // 100, enough to clamp the knob at the top.
        at.y -= 2 * clutch->worldBound().height;
        finger(ui::PointerAction::Move, id, at);
    } else if (auto* brake = dynamic_cast<BreakView*>(target); brake && brake->gear() == GearType::Auto) {
        at.y -= 2 * brake->worldBound().height;
        finger(ui::PointerAction::Move, id, at);
    }
    finger(ui::PointerAction::Up, id, at);
}

void KeyRouter::gear(std::string_view key) {
    auto* box = dynamic_cast<GearBoxView*>(named("GearBox") ? named("GearBox")->findByType<GearBoxView>() : nullptr);
    if (!box) box = root_ ? root_->findByType<GearBoxView>() : nullptr;
    if (!box) return;
    static const std::map<char, GearEnum> kGears{
        {'1', GearEnum::Gear1}, {'2', GearEnum::Gear2}, {'3', GearEnum::Gear3},
        {'4', GearEnum::Gear4}, {'5', GearEnum::Gear5}, {'R', GearEnum::GearR},
        {'N', GearEnum::GearN}, {'D', GearEnum::GearD}, {'P', GearEnum::GearP}};
    // `at` cannot throw here, because `keyDown` passes on only characters that are in this map. A
    // character added there needs an entry here too.
    GearEnum g = kGears.at(key[0]);
    // The automatic lever has no numbered gears: a number means drive.
    if (dynamic_cast<GearAuto*>(box->gearBase()) && g <= GearEnum::Gear5) g = GearEnum::GearD;
    // A gear the current lever lacks may give null, which `tap` ignores.
    tap(box->GetGearVE(g));
}

void KeyRouter::turnSignal(int side) {
    auto* wheel = root_ ? root_->findByType<SteeringWheelView>() : nullptr;
    auto* stalk = wheel ? wheel->turnLight() : nullptr;
    if (!stalk) return;
    auto want = side < 0 ? TurnLightState::Left : TurnLightState::Right;
    // A second press of the same side puts the stalk back to the middle, as a driver's hand would.
    if (stalk->turnlightState() == want)
        tap(stalk->turnOff());
    else
        tap(side < 0 ? stalk->turnLeft() : stalk->turnRight());
}

void KeyRouter::update(float deltaSeconds) {
    wheelUpdate(deltaSeconds);
}

void KeyRouter::wheelUpdate(float deltaSeconds) {
    // With both keys held the direction is 0: the finger stays on the rim and the wheel is held
    // still.
    int dir = (right_ ? 1 : 0) - (left_ ? 1 : 0);
    bool wanted = left_ || right_;
    auto* view = root_ ? root_->findByType<SteeringWheelView>() : nullptr;
    auto* wheel = view ? view->find("Wheel") : nullptr;
    auto at = [this] {
        float rad = glm::radians(wheelAngle_);
        // Panel y grows downward, hence the minus: 0 degrees is straight above the hub and 90 is
        // to its right.
        return hub_ + Vec2{std::sin(rad), -std::cos(rad)} * rim_;
    };
    if (wanted && !wheelHeld_) {
        if (!wheel || !wheel->visibleInHierarchy() || !view->soundBtn()) return;
        // Hub and rim are measured once per grab, so the finger keeps to one circle while the
        // wheel turns under it. A wheel 300 across gives a rim of 0.8 * 300 / 2 = 120.
        hub_ = centreOf(*view->soundBtn());
        auto r = wheel->worldBound();
        rim_ = kRimRadiusShare * std::min(r.width, r.height) / 2;
        wheelAngle_ = 0;
        finger(ui::PointerAction::Down, kWheelPointer, at());
        wheelHeld_ = true;
        // This call only sets the finger down; turning starts with the next one.
        return;
    }
    if (!wanted && wheelHeld_) {
        finger(ui::PointerAction::Up, kWheelPointer, at());
        wheelHeld_ = false;
        return;
    }
    if (wheelHeld_ && dir != 0) {
        // In steps of under a quarter turn, so that each move's angle is read the right way round.
        float remaining = kWheelTurnRate * deltaSeconds;
        constexpr float kMaxStep = 60;  // degrees
        // A slow frame of 0.25 s asks for 90 degrees and is sent as moves of 60 and 30; a frame of
        // 1/60 s needs a single move of 6.
        while (remaining > 0) {
            float step = std::min(remaining, kMaxStep);
            wheelAngle_ += static_cast<float>(dir) * step;
            finger(ui::PointerAction::Move, kWheelPointer, at());
            remaining -= step;
        }
    }
}

}  // namespace vesk
