/*
 * Pedals turn pointer input into callbacks in two ways. The clutch, and the brake in automatic
 * mode, are sliders: a drag moves a knob between limits taken from the layout, and the knob's
 * place is reported as a share of its travel. The throttle, and the brake in manual mode, report
 * just press and release. The sliders also keep `lastValue_`, which stands in while there is no
 * travel to measure.
 */
#include "vehicle/controls/pedal_views.h"

#include <algorithm>

#include "engine/ui/widgets/label.h"
#include "vehicle/controls/control_style.h"

namespace vesk {

namespace {
float clampUnit(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

BreakView::BreakView() : ElementBase(true, true, "BreakView") {
    auto& slot = make<ui::Element>();
    slot.setName("SlidingSlot");
    slot.addClass(SlidingSlotUSS);
    slidingSlot_ = &slot;
    auto& knob = make<ui::Element>();
    knob.setName("Btn");
    knob.addClass(BtnUSS);
    knob.setPickingMode(ui::PickingMode::Ignore);
    auto& label = knob.make<ui::Label>("刹车");
    label.setName("Label");
    label.addClass(LabelUSS);
    label.setPickingMode(ui::PickingMode::Ignore);
    btn_ = &knob;
    controls::show(slot, false);
}

// The knob's place is its layout position plus its translation. `setKnobY` is the inverse and
// changes the translation alone, so the layout stays a fixed origin for the limits.
float BreakView::knobY() const {
    auto* b = btn_.get();
    return b ? b->layout().y + controls::translateOf(*b).y : 0;
}

void BreakView::setKnobY(float y) {
    if (auto* b = btn_.get()) controls::setTranslate(*b, {0, y - b->layout().y});
}

void BreakView::Init() {
    ElementBase::Init();
    if (auto* b = btn_.get()) {
        // The limits come from the layout, so they mean something only once it has been computed.
        // The knob's own layout place is the upper end, and the lower end is where its bottom edge
        // meets the view's.
        minY_ = b->layout().y;
        maxY_ = layout().height - b->layout().height;
    }
    setKnobY(maxY_);
    lastValue_ = kFullValue;
}

void BreakView::Release() {
    ElementBase::Release();
    PointerDownCallbck = nullptr;
    PointerUpCallback = nullptr;
    breakChangeCallback = nullptr;
    if (auto* t = hint_.get()) t->kill();
    btn_.reset();
    slidingSlot_.reset();
}

float BreakView::value() const {
    // No travel before the first layout: a division would hand NaN to the car.
    if (!btn_ || maxY_ - minY_ <= 0) return lastValue_;
    // 0 at the upper end and 1 at the lower. With limits 20 and 220, a knob at 70 gives 50 / 200 =
    // 0.25.
    return (knobY() - minY_) / (maxY_ - minY_);
}

void BreakView::setValue(float v) {
    lastValue_ = clampUnit(v);
    setKnobY(minY_ + lastValue_ * (maxY_ - minY_));
}

void BreakView::SetValue(float v, bool sendEvent) {
    setValue(v);
    if (sendEvent) invokeSlot(breakChangeCallback, lastValue_);
}

void BreakView::SetGearType(GearType gearType) {
    gear_ = gearType;
    if (auto* slot = slidingSlot_.get()) controls::show(*slot, gearType == GearType::Auto);
    // Before `Init` there are no limits to place the knob by, so only the mode is stored; `Init`
    // sets the knob itself.
    if (IsInited()) setValue(kFullValue);
}

void BreakView::SetPressed(float v, bool anim) {
    if (!anim || gear_ != GearType::Auto) return;
    // An earlier hint is stopped first, or two tweens would move the same knob.
    if (auto* t = hint_.get()) t->kill();
    float start = value();
    Handle<BreakView> self(this);
    auto& tween = animation::Tweens::main()
                      .to<float>([start] { return start; },
                                 [self](float x) {
                                     // The knob only: the value the car has stays.
                                     if (auto* view = self.get()) {
                                         // `setValue` overwrites `lastValue_`, so it is saved and
                                         // put back around the call. No callback runs during the
                                         // hint.
                                         float kept = view->lastValue_;
                                         view->setValue(x);
                                         view->lastValue_ = kept;
                                     }
                                 },
                                 v, kHintSeconds)
                      .from(start)
                      .setEase(animation::Ease::InOutSine)
                      .setLoops(2, animation::LoopType::Yoyo)
                      .setOwner(Handle<Trackable>(this));
    hint_ = Handle<animation::Tween>(&tween);
}

void BreakView::ReStart() {
    setValue(kFullValue);
}

void BreakView::InitPosY() {
    if (IsInited()) setValue(kFullValue);
}

void BreakView::OnPointerDown(ui::PointerEvent& e) {
    preY_ = e.position.y;
    if (auto* b = btn_.get()) b->addClass(PressedUSS);
    // In automatic mode a touch reports nothing until it moves.
    if (gear_ == GearType::Manual) invokeSlot(PointerDownCallbck);
}

void BreakView::OnPointerMove(ui::PointerEvent& e) {
    if (!isPressed() || gear_ != GearType::Auto) return;
    // The drag is relative: the knob moves by as much as the finger did since the last event, so
    // touching the pedal away from the knob does not make it jump.
    float y = std::clamp(knobY() + (e.position.y - preY_), minY_, maxY_);
    setKnobY(y);
    // Updated even when the knob is clamped. A finger that runs 50 past the end and comes back 10
    // moves the knob 10 at once, without first making up the 50.
    preY_ = e.position.y;
    lastValue_ = value();
    invokeSlot(breakChangeCallback, lastValue_);
}

void BreakView::released(ui::PointerEvent& e) {
    if (auto* b = btn_.get()) b->removeClass(PressedUSS);
    if (gear_ == GearType::Manual) invokeSlot(PointerUpCallback);
    e.stopPropagation();
}

void BreakView::OnPointerUp(ui::PointerEvent& e) {
    released(e);
}

// A cancelled touch ends like a lifted one, so a manual brake press still gets its up callback.
void BreakView::OnPointerCancel(ui::PointerEvent& e) {
    released(e);
}

ClutchView::ClutchView() : Element("ClutchView") {
    layout_ = geometryChanged.connect([this](const render::Rect&, const render::Rect&) { firstLayout(); });
    handlers_ += on(ui::PointerEventType::Down, [this](ui::PointerEvent& e) {
        isPointerDown_ = true;
        preY_ = e.position.y;
        if (auto* k = clutch_.get()) k->addClass(PressedUSS);
        // Capture keeps the moves coming when the finger slides off the view.
        capturePointer(e.pointerId);
        e.stopPropagation();
    });
    handlers_ += on(ui::PointerEventType::Move, [this](ui::PointerEvent& e) {
        if (!isPointerDown_) return;
        float y = std::clamp(knobY() + (e.position.y - preY_), 0.0f, maxY_);
        setKnobY(y);
        preY_ = e.position.y;
        lastValue_ = value();
        invokeSlot(clutchChangeCallback, lastValue_);
    });
    auto end = [this](ui::PointerEvent& e) {
        isPointerDown_ = false;
        if (auto* k = clutch_.get()) k->removeClass(PressedUSS);
        releasePointer(e.pointerId);
        if (e.type == ui::PointerEventType::Up) e.stopPropagation();
    };
    handlers_ += on(ui::PointerEventType::Up, end);
    handlers_ += on(ui::PointerEventType::Cancel, end);
}

// Heights are known only after a layout, so the knob is found and its travel measured on the first
// one. The handler then disconnects, and later size changes leave `maxY_` as it is.
void ClutchView::firstLayout() {
    clutch_ = find("Clutch");
    if (auto* k = clutch_.get()) {
        k->setPickingMode(ui::PickingMode::Ignore);
        maxY_ = layout().height - k->layout().height;
    }
    setKnobY(maxY_);
    lastValue_ = kRestValue;
    layout_.disconnect();
}

float ClutchView::knobY() const {
    auto* k = clutch_.get();
    return k ? k->layout().y + controls::translateOf(*k).y : 0;
}

void ClutchView::setKnobY(float y) {
    if (auto* k = clutch_.get()) controls::setTranslate(*k, {0, y - k->layout().y});
}

float ClutchView::value() const {
    if (!clutch_ || maxY_ <= 0) return lastValue_;
    // The scale runs opposite to the brake's: 0 at the bottom and 1 at the top. With `maxY_` 200,
    // a knob at 50 gives 150 / 200 = 0.75.
    return (maxY_ - knobY()) / maxY_;
}

void ClutchView::setValue(float v) {
    lastValue_ = clampUnit(v);
    setKnobY(maxY_ - lastValue_ * maxY_);
}

void ClutchView::SetValue(float clutchValue, bool sendEvent) {
    setValue(clutchValue);
    if (sendEvent) invokeSlot(clutchChangeCallback, value());
}

void ClutchView::ReStart() {
    setValue(kRestValue);
}

void ClutchView::Release() {
    clutchChangeCallback = nullptr;
    handlers_.clear();
    clutch_.reset();
}

ThrottleView::ThrottleView() : Element("ThrottleView") {
    handlers_ += on(ui::PointerEventType::Down, [this](ui::PointerEvent& e) {
        addClass(PressedUSS);
        e.stopPropagation();
        pointerId_ = e.pointerId;
        held_ = true;
        capturePointer(e.pointerId);
        invokeSlot(PointerDownCallbck);
    });
    auto end = [this](ui::PointerEvent& e) {
        // The lift of another finger does not end the press; only the pointer remembered at the
        // down does. Up and Cancel share this path, so a cancelled press also reports its end.
        if (!held_ || e.pointerId != pointerId_) return;
        releasePointer(e.pointerId);
        held_ = false;
        removeClass(PressedUSS);
        invokeSlot(PointerUpCallback);
        e.stopPropagation();
    };
    handlers_ += on(ui::PointerEventType::Up, end);
    handlers_ += on(ui::PointerEventType::Cancel, end);
}

void ThrottleView::Release() {
    PointerDownCallbck = nullptr;
    PointerUpCallback = nullptr;
}

}  // namespace vesk
