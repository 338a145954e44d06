/*
 * Turns one captured pointer into a knob position, a direction and a strength. A press moves the
 * base under the pointer, each move goes through deflect and is reported through
 * directionChangeCallback, and a release or cancel puts the stick back at rest. The sizes come
 * from the layout and are read in Init; until then moves are swallowed without a report. Handlers
 * live from attach to detach.
 */
#include "lessons/framework/scene_viewing/joy_stick.h"

#include <cmath>

#include "engine/core/log.h"
#include "vehicle/controls/control_style.h"

namespace vesk {

namespace {
void place(ui::Element& e, Vec2 topLeft) {
    e.setStyle(ui::StyleProperty::Left, ui::Length::px(topLeft.x));
    e.setStyle(ui::StyleProperty::Top, ui::Length::px(topLeft.y));
}
}  // namespace

JoyStick::JoyStick() : ElementBase(true, false, "JoyStick") {
    addClass(RootUSS);
    background_ = &make<ui::Element>();
    background_->setName("JoyStickContent");
    background_->addClass(BackgroundUSS);
    background_->setPickingMode(ui::PickingMode::Ignore);
    arrow_ = &background_->make<ui::Element>();
    arrow_->setName("Arrow");
    arrow_->addClass(ArrowUSS);
    arrow_->setPickingMode(ui::PickingMode::Ignore);
    center_ = &background_->make<ui::Element>();
    center_->setName("Center");
    center_->addClass(CenterUSS);
    center_->setPickingMode(ui::PickingMode::Ignore);
}

// Limits the knob to the travel, the ring between the two radii. With radii 150 and 50 the travel
// is 100: d = (30, -40) has length 50, so strength 0.5, knob offset (30, -40) and angle about 37.
// With d = (300, 0) the strength stops at 1, the knob at (100, 0), and the angle is 90.
JoyStick::Deflection JoyStick::deflect(Vec2 d, float contentRadius, float centerRadius) {
    Deflection out;
    float dist = glm::length(d);
    float travel = contentRadius - centerRadius;
    // Without travel, as when both radii are still 0, the strength is 0 instead of a division by
    // zero.
    out.strength = travel > 0 ? clamp01(dist / travel) : 0;
    Vec2 direction = dist <= kNoLength ? Vec2{0, 0} : d / dist;
    out.knobOffset = direction * (travel * out.strength);
    // y grows downward, so up is -y and the angle turns clockwise.
    out.angle = std::atan2(d.x, -d.y) * kRadToDeg;
    return out;
}

void JoyStick::Init() {
    ElementBase::Init();
    // Both radii are half of a laid-out width, so the layout must exist by now; resetPosition
    // needs them.
    contentRadius_ = background_->layout().width / 2;
    centerRadius_ = center_->layout().width / 2;
    resetPosition();
}

void JoyStick::OnAttachToPanel() {
    // Cleared first, so that attaching again does not leave two sets of handlers.
    handlers_.clear();
    handlers_ += on(ui::PointerEventType::Down, [this](ui::PointerEvent& e) { onDown(e); });
    handlers_ += on(ui::PointerEventType::Move, [this](ui::PointerEvent& e) { onMove(e); });
    handlers_ += on(ui::PointerEventType::Up, [this](ui::PointerEvent& e) { onUp(e); });
    handlers_ += on(ui::PointerEventType::Cancel, [this](ui::PointerEvent& e) { onUp(e); });
}

void JoyStick::OnDetachFromPanel() {
    handlers_.clear();
}

void JoyStick::placeBackgroundCentre(Vec2 local) {
    backgroundTopLeft_ = local - Vec2{contentRadius_};
    place(*background_, backgroundTopLeft_);
}

// Positions are top-left corners inside the base: its centre lies at contentRadius_, and the
// knob's own radius is taken off.
void JoyStick::placeKnob(Vec2 offsetFromCentre) {
    place(*center_, Vec2{contentRadius_} + offsetFromCentre - Vec2{centerRadius_});
}

// In a stick 1080 high the base's centre rests at (400, 780); with a radius of 150 its corner goes
// to (250, 630).
void JoyStick::resetPosition() {
    placeBackgroundCentre({kRestX, layout().height - kRestAbove});
    placeKnob({0, 0});
    controls::show(*arrow_, false);
}

void JoyStick::onDown(ui::PointerEvent& e) {
    // The first finger owns the stick; others are ignored until it lifts.
    if (tracking_) return;
    tracking_ = true;
    pointerId_ = e.pointerId;
    // Capture keeps the moves and the release coming here when the finger leaves the element.
    capturePointer(e.pointerId);
    e.stopPropagation();
    Vec2 local = e.localPosition();
    log::info("Pointer Down: ({}, {})", local.x, local.y);
    placeBackgroundCentre(local);
    placeKnob({0, 0});
    isPointerDown_ = true;
    invokeSlot(pressCallback, true);
    background_->addClass(PressedUSS);
}

void JoyStick::onMove(ui::PointerEvent& e) {
    if (!tracking_ || e.pointerId != pointerId_) return;
    e.stopPropagation();
    if (!isPointerDown_ || !IsInited()) return;
    // Measured from the base's place as last set, which the layout may not have reached yet.
    Vec2 d = e.localPosition() - backgroundTopLeft_ - Vec2{contentRadius_};
    auto deflection = deflect(d, contentRadius_, centerRadius_);
    placeKnob(deflection.knobOffset);
    // The knob has already followed the finger; a small deflection just gives no new direction.
    if (deflection.strength <= kDeadZone) return;
    controls::show(*arrow_, true);
    controls::setRotation(*arrow_, deflection.angle);
    invokeSlot(directionChangeCallback, deflection.angle, deflection.strength);
}

// Serves Cancel as well, so an interrupted touch also ends with pressCallback(false).
void JoyStick::onUp(ui::PointerEvent& e) {
    if (!tracking_ || e.pointerId != pointerId_) return;
    releasePointer(e.pointerId);
    e.stopPropagation();
    tracking_ = false;
    pointerId_ = -1;
    resetPosition();
    isPointerDown_ = false;
    background_->removeClass(PressedUSS);
    invokeSlot(pressCallback, false);
}

void JoyStick::Release() {
    pressCallback = nullptr;
    directionChangeCallback = nullptr;
}

}  // namespace vesk
