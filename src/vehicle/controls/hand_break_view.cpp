/*
 * A click on the view flips a flag, swings the lever picture to match and reports the new state,
 * in that order. The picture is looked up on the first layout; until it is found, clicks change
 * nothing.
 */
#include "vehicle/controls/hand_break_view.h"

#include "vehicle/controls/control_style.h"

namespace vesk {

HandBreakView::HandBreakView() : Element("HandBreakView") {
    layout_ = geometryChanged.connect([this](const render::Rect&, const render::Rect&) { firstLayout(); });
}

void HandBreakView::firstLayout() {
    layout_.disconnect();
    click_ = on(ui::PointerEventType::Click, [this](ui::PointerEvent& e) {
        e.stopPropagation();
        if (!hand_) return;
        isPolled_ = !isPolled_;
        setLever(true);
        invokeSlot(pressCallback, isPolled_);
    });
    hand_ = find("Hand");
    if (auto* h = hand_.get()) h->setPickingMode(ui::PickingMode::Ignore);
    // The lever starts out pulled, set without animation or report, whatever was set before this
    // layout.
    SetPolled(true, false, false);
}

void HandBreakView::setLever(bool anim) {
    auto* h = hand_.get();
    if (!h) return;
    // One swing at a time turns the picture. The next starts from the angle reached, so a quick
    // second tap reverses smoothly.
    if (auto* running = animation_.get()) running->stop();
    float to = isPolled_ ? kPulledAngle : 0;
    if (!anim) {
        controls::setRotation(*h, to);
        return;
    }
    Handle<ui::Element> target(h);
    animation_ = h->animate<float>(
        controls::rotationOf(*h), to, kAnimationMs,
        [target](const float& deg) {
            if (auto* e = target.get()) controls::setRotation(*e, deg);
        },
        ui::TimingFunction::InOutQuad);
}

void HandBreakView::SetPolled(bool polled, bool anim, bool callback) {
    isPolled_ = polled;
    setLever(anim);
    if (callback) invokeSlot(pressCallback, isPolled_);
}

void HandBreakView::Release() {
    pressCallback = nullptr;
    click_.disconnect();
    hand_.reset();
}

}  // namespace vesk
