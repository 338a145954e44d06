/*
 * Runs the gear levers: one automatic lever dragged along a line of labels, and manual ones whose
 * knob travels between slots. GearBoxView builds a lever the first time SetType picks it, shows
 * only that one and points `gearBase_` at it. A pointer gesture goes from the lever through its
 * callback to OnGearChanged, which stores the gear and tells the owner. SetGear goes the other
 * way; the automatic lever reports such a change back, while the manual one stays silent.
 */
#include "vehicle/controls/gear_box_view.h"

#include <cmath>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "vehicle/controls/control_style.h"

namespace vesk {

namespace {
void ignorePointers(ui::Element& e) {
    e.setPickingMode(ui::PickingMode::Ignore);
    e.forEachDescendant([](ui::Element& d) { d.setPickingMode(ui::PickingMode::Ignore); });
}
}  // namespace

GearAuto::GearAuto(ui::Element& root) : root_(&root) {
    grip_ = root.find("Grip");
    if (auto* g = grip_.get()) {
        // This centre and those of the labels are read once, here. Later grip offsets are measured
        // from it, and onMove compares pointer heights with the stored label heights.
        gripOriginalPos_ = controls::centreInParent(*g);
        ignorePointers(*g);
    }
    for (auto [name, gear] :
         {std::pair{"P", GearEnum::GearP}, {"R", GearEnum::GearR}, {"N", GearEnum::GearN}, {"D", GearEnum::GearD}}) {
        auto* label = root.find(name);
        if (!label) continue;
        // Counting what is stored, not the loop's steps, keeps the indices right when a label is
        // missing. The order also matters: onMove expects `posY` to grow from P to D.
        std::size_t index = gears_.size();
        gears_.push_back({label, controls::centreInParent(*label).y, gear});
        handlers_ += label->on(ui::PointerEventType::Click, [this, index](ui::PointerEvent&) { SetCurGear(index); });
    }
    // The callback is assigned only after construction, so this first choice moves the grip and
    // colours the label without being reported.
    SetCurGear(0);
    handlers_ += root.on(ui::PointerEventType::Down, [this](ui::PointerEvent& e) {
        isPointerDown_ = true;
        pointerId_ = e.pointerId;
        e.stopPropagation();
    });
    handlers_ += root.on(ui::PointerEventType::Move, [this](ui::PointerEvent& e) { onMove(e); });
    for (auto type : {ui::PointerEventType::Up, ui::PointerEventType::Cancel})
        handlers_ += root.on(type, [this](ui::PointerEvent& e) {
            isPointerDown_ = false;
            e.stopPropagation();
        });
}

void GearAuto::onMove(ui::PointerEvent& e) {
    // The lever holds no capture, so a release elsewhere never reaches it: a move counts only while the pointer
    // that pressed it is still down.
    if (!isPointerDown_ || !e.pressed || e.pointerId != pointerId_) return;
    auto* root = root_.get();
    auto* grip = grip_.get();
    if (!root || !grip || gears_.empty()) return;
    float y = root->worldToLocal(e.position).y;
    int n = static_cast<int>(gears_.size());
    int i = static_cast<int>(curGearIndex_);
    // The grip's side of the pointer picks the direction, and a gear is taken once the pointer
    // reaches its label's centre. With labels at 0, 40, 80 and 120 and the lever in P, a pointer
    // at 90 passes R and N and stops short of D, so N is chosen. Going up from D, a pointer at 50
    // also gives N, because R at 40 isn't reached.
    if (y - controls::centreInParent(*grip).y >= 0) {
        for (;;) {
            int j = i + 1;
            if (j >= n) {
                e.stopPropagation();
                return;
            }
            if (y < gears_[j].posY) break;
            // Beyond the last label the lever goes straight to the end gear.
            if (y > gears_[n - 1].posY) {
                i = n - 1;
                break;
            }
            i = j;
        }
    } else {
        for (;;) {
            int j = i - 1;
            if (j < 0) {
                e.stopPropagation();
                return;
            }
            if (y > gears_[j].posY) break;
            if (y < gears_[0].posY) {
                i = 0;
                break;
            }
            i = j;
        }
    }
    // Without this test each small move within one gear would report that gear again.
    if (i != static_cast<int>(curGearIndex_)) SetCurGear(static_cast<std::size_t>(i));
    e.stopPropagation();
}

void GearAuto::SetCurGear(std::size_t index) {
    if (index >= gears_.size()) return;
    // The old label is whitened before the new one turns green, so choosing the current gear again
    // leaves it green.
    if (auto* old = curGearIndex_ < gears_.size() ? gears_[curGearIndex_].label.get() : nullptr)
        old->setStyle(ui::StyleProperty::Color, kWhiteColor);
    curGearIndex_ = index;
    setGripPos(gears_[index].posY);
    if (auto* label = gears_[index].label.get()) label->setStyle(ui::StyleProperty::Color, kGreenColor);
    invokeSlot(gearChangeCallback, gears_[index].gear);
}

void GearAuto::setGripPos(float y) {
    // The translation counts from the grip's original centre: with that at 20, a label at 120
    // needs an offset of 100.
    if (auto* g = grip_.get()) controls::setTranslate(*g, {0, y - gripOriginalPos_.y});
}

void GearAuto::SetGear(GearEnum gear, bool) {
    // This lever has one place for all forward gears, so Gear3 lands on D. SetCurGear then reports
    // GearD, not the gear asked for.
    if (gear >= GearEnum::Gear1 && gear <= GearEnum::Gear5) gear = GearEnum::GearD;
    for (std::size_t i = 0; i < gears_.size(); ++i)
        if (gears_[i].gear == gear) {
            SetCurGear(i);
            return;
        }
}

ui::Element* GearAuto::GetGearVE(GearEnum gear) const {
    for (const auto& g : gears_)
        if (g.gear == gear) return g.label.get();
    return nullptr;
}

void GearAuto::Show(bool show) {
    if (auto* r = root_.get()) controls::show(*r, show);
}

void GearAuto::Release() {
    gearChangeCallback = nullptr;
    handlers_.clear();
    gears_.clear();
    root_.reset();
    grip_.reset();
}

GearManu::GearManu(ui::Element& root, float pressedScale, int animDuration)
    : root_(&root), pressedScale_(pressedScale), animDuration_(animDuration) {
    knob_ = root.find("Move");
    if (auto* k = knob_.get()) {
        knobCentre_ = controls::centreInParent(*k);
        if (auto* holder = k->find("Label"))
            knobLabel_ = Handle<ui::Label>(dynamic_cast<ui::Label*>(holder->find("Label")));
        // The knob lies over the slots and must not take their presses.
        ignorePointers(*k);
    }
    constexpr std::array<std::pair<const char*, GearEnum>, 7> kSlots{{{"GearN", GearEnum::GearN},
                                                                      {"Gear1", GearEnum::Gear1},
                                                                      {"Gear2", GearEnum::Gear2},
                                                                      {"Gear3", GearEnum::Gear3},
                                                                      {"Gear4", GearEnum::Gear4},
                                                                      {"Gear5", GearEnum::Gear5},
                                                                      {"GearR", GearEnum::GearR}}};
    constexpr std::array<const char*, 7> kTexts{"N", "1", "2", "3", "4", "5", "R"};
    for (std::size_t i = 0; i < kSlots.size(); ++i) {
        // The handlers below keep a reference to this slot, so the elements of `slots_` must stay
        // where they are while the handlers are connected.
        Slot& slot = slots_[i];
        slot.gear = kSlots[i].second;
        slot.text = kTexts[i];
        auto* e = root.find(kSlots[i].first);
        if (!e) continue;
        slot.root = e;
        slot.pos = controls::centreInParent(*e);
        handlers_ +=
            e->on(ui::PointerEventType::Down, [this, &slot](ui::PointerEvent&) { pressFeedback(slot, pressedScale_); });
        handlers_ += e->on(ui::PointerEventType::Up, [this, &slot](ui::PointerEvent&) {
            pressFeedback(slot, 1);
            onSlotUp(slot, true, true);
        });
    }
}

void GearManu::pressFeedback(Slot& slot, float scale) {
    auto* e = slot.root.get();
    if (!e) return;
    if (auto* running = slot.pressAnimation.get()) running->stop();
    Handle<ui::Element> target(e);
    // Starts from the scale the slot has now, so a quick release during the press animation
    // continues from there without a jump.
    slot.pressAnimation = e->animate<float>(
        controls::scaleOf(*e), scale, animDuration_,
        [target](const float& s) {
            if (auto* t = target.get()) controls::setScale(*t, s);
        },
        ui::TimingFunction::InOutSine);
}

GearManu::Slot* GearManu::slotOf(GearEnum gear) {
    for (auto& s : slots_)
        if (s.gear == gear) return &s;
    return nullptr;
}

void GearManu::onSlotUp(Slot& slot, bool announce, bool animation) {
    // `knobGear_` changes as soon as a move starts, so a second release on the same slot while the
    // knob is still travelling neither restarts it nor reports the gear again.
    if (knobGear_ == slot.gear) return;
    moveTo(slot, animation);
    if (announce) invokeSlot(gearChangeCallback, slot.gear);
}

// Moves the knob in one straight line, then runs `then`. The duration grows with the distance,
// `MoveSpeed` being milliseconds for each panel unit, so the legs of a path keep the same average
// pace.
void GearManu::leg(Vec2 to, float distance, ui::TimingFunction easing, std::function<void()> then) {
    auto* k = knob_.get();
    if (!k) return;
    Handle<ui::Element> target(k);
    knobAnimation_ = k->animate<Vec2>(
        controls::translateOf(*k), to, roundHalfEven(distance * MoveSpeed),
        [target](const Vec2& p) {
            if (auto* t = target.get()) controls::setTranslate(*t, p);
        },
        easing);
    if (auto* a = knobAnimation_.get()) a->onCompleted(std::move(then));
}

// Takes the knob through the gate in three legs: back to the neutral lane (offset y 0), along it,
// then into the slot. With the lane centre at (100, 100), the knob at (60, 40) and the slot at
// (140, 160), the offsets are (-40, 0), (40, 0) and (40, 60), over distances 60, 80 and 60.
void GearManu::moveTo(const Slot& slot, bool animation) {
    if (auto* running = knobAnimation_.get()) running->stop();
    knobAnimation_.reset();
    knobGear_ = slot.gear;
    if (auto* label = knobLabel_.get()) label->setText(slot.text);
    auto* k = knob_.get();
    if (!k) return;
    Vec2 inSlot = slot.pos - knobCentre_;
    if (!animation) {
        controls::setTranslate(*k, inSlot);
        return;
    }
    // Read after the running animation is stopped, so a move that interrupts another sets out from
    // wherever the knob is.
    Vec2 cur = controls::centreInParent(*k);
    float along = std::abs(slot.pos.x - cur.x);
    float into = std::abs(slot.pos.y - knobCentre_.y);
    leg({cur.x - knobCentre_.x, 0}, std::abs(knobCentre_.y - cur.y), ui::TimingFunction::InSine,
        [this, inSlot, along, into] {
            leg({inSlot.x, 0}, along, ui::TimingFunction::Linear, [this, inSlot, into] {
                leg(inSlot, into, ui::TimingFunction::OutSine, [this] { knobAnimation_.reset(); });
            });
        });
}

void GearManu::SetGear(GearEnum gear, bool animation) {
    // Nothing is announced, since the caller already knows the gear; only a release on a slot
    // reaches the callback.
    if (auto* slot = slotOf(gear)) onSlotUp(*slot, false, animation);
}

ui::Element* GearManu::GetGearVE(GearEnum gear) const {
    for (const auto& s : slots_)
        if (s.gear == gear) return s.root.get();
    return nullptr;
}

void GearManu::Show(bool show) {
    if (auto* r = root_.get()) controls::show(*r, show);
}

void GearManu::Release() {
    gearChangeCallback = nullptr;
}

GearBoxView::GearBoxView() : ElementBase(true, false, "GearBoxView") {}

GearBoxView::~GearBoxView() = default;

void GearBoxView::Init() {
    ElementBase::Init();
    manualHRoot_ = find("ManualH");
    manualTRoot_ = find("ManualT");
    autoRoot_ = find("Auto");
    // All levers stay hidden until SetType picks one.
    for (auto* r : {manualHRoot_.get(), manualTRoot_.get(), autoRoot_.get()})
        if (r) controls::show(*r, false);
}

// Levers are kept once built, so switching back finds the lever in the gear it was left in. If the
// chosen root is missing, no lever is active and SetGear only stores the gear.
void GearBoxView::SetType(GearType gearType, ManualGearType manualGearType) {
    if (gearBase_) gearBase_->Show(false);
    GearBase* picked = nullptr;
    if (gearType == GearType::Auto) {
        if (!gearAuto_ && autoRoot_) gearAuto_ = std::make_unique<GearAuto>(*autoRoot_);
        picked = gearAuto_.get();
    } else if (manualGearType == ManualGearType::T) {
        if (!gearManuT_ && manualTRoot_)
            gearManuT_ = std::make_unique<GearManu>(*manualTRoot_, kPressedScale, kAnimDuration);
        picked = gearManuT_.get();
    } else {
        if (!gearManuH_ && manualHRoot_)
            gearManuH_ = std::make_unique<GearManu>(*manualHRoot_, kPressedScale, kAnimDuration);
        picked = gearManuH_.get();
    }
    gearBase_ = picked;
    if (!gearBase_) return;
    gearBase_->gearChangeCallback = [this](GearEnum g) { OnGearChanged(g); };
    gearBase_->Show(true);
}

void GearBoxView::SetGear(GearEnum gear, bool animation) {
    log::info("SetGear: {}, current: {}", enumName(gear), enumName(currentGear_));
    if (gear == currentGear_) return;
    // Stored before the lever moves: the automatic lever calls OnGearChanged from inside its
    // SetGear, and the gear it reports must be the one that remains.
    currentGear_ = gear;
    // Before the first `SetType` there is no lever to move.
    if (gearBase_) gearBase_->SetGear(gear, animation);
}

ui::Element* GearBoxView::GetGearVE(GearEnum gear) const {
    return gearBase_ ? gearBase_->GetGearVE(gear) : nullptr;
}

void GearBoxView::ReStart() {
    // Count differs from GearN, so the same-gear test in SetGear can't skip the move when the box
    // is already in neutral.
    currentGear_ = GearEnum::Count;
    SetGear(GearEnum::GearN, false);
    if (gearBase_) gearBase_->ReStart();
}

void GearBoxView::OnGearChanged(GearEnum gear) {
    // Set before the owner is told, so an owner that answers by calling SetGear with the same gear
    // returns at once instead of looping.
    currentGear_ = gear;
    invokeSlot(gearChangeCallback, gear);
}

void GearBoxView::Release() {
    ElementBase::Release();
    gearChangeCallback = nullptr;
    if (gearAuto_) gearAuto_->Release();
    gearAuto_.reset();
    for (auto* g : {gearManuH_.get(), gearManuT_.get()})
        if (g) g->Release();
    gearManuH_.reset();
    gearManuT_.reset();
    // `gearBase_` owns nothing and points at one of the levers just destroyed, so it must be
    // cleared with them.
    gearBase_ = nullptr;
}

}  // namespace vesk
