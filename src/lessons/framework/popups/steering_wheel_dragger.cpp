/*
 * Lets the user move the steering wheel by finger while the rest of the screen is blocked. `Start`
 * lays a blocker with a drag area over the root and connects the pointer handlers; a press on the
 * wheel's box records the start positions, and moves set the wheel's translation from them. `End`
 * tears all of this down and then reports through `closeCallback`. Elements are kept as handles
 * and looked up again before use, because the screen may destroy them while a drag is under way.
 */
#include "lessons/framework/popups/steering_wheel_dragger.h"

#include <algorithm>

#include "engine/ui/widgets/label.h"

#include "lessons/framework/popups/popup_style.h"
#include "vehicle/controls/control_style.h"
#include "vehicle/controls/display_views.h"
#include "vehicle/controls/steering_wheel_view.h"

namespace vesk {

SteeringWheelDragger::SteeringWheelDragger(ui::Element& lessonMainUI, SteeringWheelView& steeringWheelView)
    : mainUI_(&lessonMainUI), wheelView_(&steeringWheelView) {}

// Removes the handlers, which capture `this`, before the blocker goes. Unlike `End`, it does not
// run `closeCallback`.
SteeringWheelDragger::~SteeringWheelDragger() {
    handlers_.clear();
    if (auto* blocker = screenBlocker_.get()) blocker->destroy();
}

void SteeringWheelDragger::Start() {
    auto* mainUI = mainUI_.get();
    auto* wheel = wheelView_.get();
    if (started_ || !mainUI || !wheel) return;
    started_ = true;
    auto& blocker = ScreenBlocker::New(*mainUI);
    blocker.setName("SteeringWheelBlocker");
    addLessonPopupStyle(blocker);
    screenBlocker_ = Handle<ui::Element>(&blocker);
    auto& area = SteeringWheelDragArea::New(blocker);
    area.setName("SteeringWheelDragArea");
    area.closeCallback = [this] { End(); };
    auto& hint = area.make<ui::Label>(kHint);
    hint.addClass(kHintUSS);
    hint.setPickingMode(ui::PickingMode::Ignore);
    dragArea_ = Handle<ui::Element>(&area);
    // The wheel lies under the see-through blocker, so a press over its box, anywhere on the blocker, starts a drag
    // before the blocker swallows it; the wheel itself never sees the press and does not turn.
    handlers_ += blocker.on(
        ui::PointerEventType::Down, [this](ui::PointerEvent& e) { OnPointerDown(e); }, ui::Phase::TrickleDown);
    // These three listen on the area because that is the element `OnPointerDown` captures the
    // pointer for.
    handlers_ += area.on(ui::PointerEventType::Move, [this](ui::PointerEvent& e) { OnPointerMove(e); });
    handlers_ += area.on(ui::PointerEventType::Up, [this](ui::PointerEvent& e) { OnPointerUp(e); });
    handlers_ += area.on(ui::PointerEventType::Cancel, [this](ui::PointerEvent& e) { OnPointerCancel(e); });
}

// `started_` is cleared first, so a nested call returns at once. `closeCallback` runs last, when
// the dragger is already back in its idle state.
void SteeringWheelDragger::End() {
    if (!started_) return;
    started_ = false;
    isPointerDown_ = false;
    handlers_.clear();
    if (auto* area = dragArea()) area->closeCallback = nullptr;
    if (auto* blocker = screenBlocker_.get()) blocker->destroy();
    screenBlocker_ = {};
    dragArea_ = {};
    invokeSlot(closeCallback);
}

// A press outside the wheel, or on the close button where it overlaps the wheel, returns without
// stopping the event, so it travels on.
void SteeringWheelDragger::OnPointerDown(ui::PointerEvent& e) {
    auto* wheel = wheelView_.get();
    auto* area = dragArea_.get();
    if (!wheel || !area || !wheel->worldBound().contains(e.position)) return;
    if (auto* close = dragArea()->btnClose(); close && close->worldBound().contains(e.position)) return;
    pointerId_ = e.pointerId;
    area->capturePointer(e.pointerId);
    isPointerDown_ = true;
    e.stopPropagation();
    touchStartPos_ = e.position;
    wheelStartPos_ = controls::translateOf(*wheel);
    wheelStartRect_ = wheel->worldBound();
}

// The offset is measured from the press, not from the previous move, so clamped moves add up to no
// drift between finger and wheel.
void SteeringWheelDragger::OnPointerMove(ui::PointerEvent& e) {
    auto* wheel = wheelView_.get();
    auto* area = dragArea_.get();
    if (!isPointerDown_ || !wheel || !area || e.pointerId != pointerId_ || !area->hasPointerCapture(pointerId_)) return;
    Vec2 next = clampedTranslation(wheelStartPos_, wheelStartRect_, area->worldBound(), e.position - touchStartPos_);
    controls::setTranslate(*wheel, next);
}

void SteeringWheelDragger::OnPointerUp(ui::PointerEvent& e) {
    if (!isPointerDown_ || e.pointerId != pointerId_) return;
    if (auto* area = dragArea_.get()) area->releasePointer(pointerId_);
    isPointerDown_ = false;
}

void SteeringWheelDragger::OnPointerCancel(ui::PointerEvent& e) {
    OnPointerUp(e);
}

SteeringWheelDragArea* SteeringWheelDragger::dragArea() const {
    return static_cast<SteeringWheelDragArea*>(dragArea_.get());
}

// Limits the finger's offset per axis before adding it to the old translation. With an area from 0
// to 1000 and a wheel from 100 to 300, dx stays within -100 and 700, so a delta of -150 gives
// -100. The min and max with 0 keep the lower bound at or below the upper one, as `std::clamp`
// requires, and a wheel that starts partly outside does not jump on the first move.
Vec2 SteeringWheelDragger::clampedTranslation(Vec2 wheelStartPos, render::Rect wheelStartRect, render::Rect area,
                                              Vec2 delta) {
    // A wheel already wider than the area keeps its place along that axis.
    float dx = std::clamp(delta.x, std::min(0.0f, area.x - wheelStartRect.x),
                          std::max(0.0f, area.right() - wheelStartRect.right()));
    float dy = std::clamp(delta.y, std::min(0.0f, area.y - wheelStartRect.y),
                          std::max(0.0f, area.bottom() - wheelStartRect.bottom()));
    return wheelStartPos + Vec2{dx, dy};
}

}  // namespace vesk
