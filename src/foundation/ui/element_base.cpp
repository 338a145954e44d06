/*
 * Turns toolkit signals into the virtual hooks that subclasses override. Connections made in the
 * constructor run `Init` and then the queued actions on a geometry change, while attaching and
 * detaching install and drop the pointer handlers. Down, up and cancel update the pressed flag
 * before they call their hook, so an override already sees the new state.
 */
#include "foundation/ui/element_base.h"

namespace vesk::ui {

ElementBase::ElementBase(bool initOnce, bool pointerEvent, std::string typeName)
    : Element(std::move(typeName)), initOnce_(initOnce), pointerEvent_(pointerEvent) {
    geometry_ = geometryChanged.connect([this](const render::Rect&, const render::Rect&) { onGeometryChanged(); });
    attach_ = attached.connect([this] { OnAttachToPanel(); });
    detach_ = detached.connect([this] { OnDetachFromPanel(); });
}

ElementBase::~ElementBase() = default;

void ElementBase::AddActionAfterInit(std::function<void()> action) {
    if (!actionsAfterInit_) actionsAfterInit_ = std::make_unique<std::vector<std::function<void()>>>();
    actionsAfterInit_->push_back(std::move(action));
}

void ElementBase::onGeometryChanged() {
    Init();
    // With `initOnce_` false the connection stays, and each later geometry change runs `Init`
    // again.
    if (initOnce_) geometry_.disconnect();
    // Taken out first, so that an action queued while the queue runs waits for the next `Init`.
    if (auto actions = std::move(actionsAfterInit_)) {
        for (auto& action : *actions)
            if (action) action();
    }
}

void ElementBase::OnAttachToPanel() {
    if (!pointerEvent_) return;
    // Emptied first, so that a repeated attach does not leave two sets of handlers, which would
    // call each hook twice.
    pointerHandlers_.clear();
    pointerHandlers_ += on(PointerEventType::Down, [this](PointerEvent& e) {
        // The capture brings the matching up or cancel here even when the pointer has left the
        // element.
        capturePointer(e.pointerId);
        e.stopPropagation();
        isPressed_ = true;
        OnPointerDown(e);
    });
    pointerHandlers_ += on(PointerEventType::Move, [this](PointerEvent& e) {
        e.stopPropagation();
        OnPointerMove(e);
    });
    pointerHandlers_ += on(PointerEventType::Up, [this](PointerEvent& e) {
        releasePointer(e.pointerId);
        e.stopPropagation();
        isPressed_ = false;
        OnPointerUp(e);
    });
    pointerHandlers_ += on(PointerEventType::Cancel, [this](PointerEvent& e) {
        releasePointer(e.pointerId);
        e.stopPropagation();
        isPressed_ = false;
        OnPointerCancel(e);
    });
    pointerHandlers_ += on(PointerEventType::Click, [this](PointerEvent& e) {
        e.stopPropagation();
        OnClicked(e);
    });
}

void ElementBase::OnDetachFromPanel() {
    if (pointerEvent_) pointerHandlers_.clear();
}

}  // namespace vesk::ui
