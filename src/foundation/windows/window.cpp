/*
 * Switches the window's root between flex and none, and fades it in on request. `Show` and `Hide`
 * run their hook first; until `Init` has run they then only store the request, which `Init` sends
 * through `replay` back into the same two methods. The latest early request therefore runs its
 * hook again on replay, `OnShow` then with empty parameters, so an override must accept an empty
 * `std::any`.
 */
#include "foundation/windows/window.h"

#include "engine/core/log.h"
#include "foundation/windows/ui_utils.h"

namespace vesk {

void Window::Init() {
    // Set before the replay; otherwise `Show` or `Hide` would store the request again and return.
    isInited_ = true;
    replay(pendingAction_);
}

void Window::replay(PendingAction action) {
    switch (action) {
        case PendingAction::Show: Show(false); break;
        case PendingAction::ShowAnimated: Show(true); break;
        case PendingAction::Hide: Hide(false); break;
        case PendingAction::HideAnimated: Hide(true); break;
        case PendingAction::Invalid: break;
        default: log::error("Window not supported action."); break;
    }
}

void Window::OnShow(const std::any&) {}
void Window::ReStart(const std::shared_ptr<UIConfig>&) {}
void Window::OnHide() {}
void Window::Update() {}
void Window::OnApplicationFocus(bool) {}

void Window::Show(bool animated, const std::any& parameters) {
    OnShow(parameters);
    if (!isInited_) {
        pendingAction_ = animated ? PendingAction::ShowAnimated : PendingAction::Show;
        return;
    }
    auto* element = root_.get();
    if (!element) return;
    UIUtils::Show(element, true);
    if (!animated) return;
    if (auto* running = animation_.get()) running->stop();
    element->setStyle(ui::StyleProperty::Opacity, kShowStartOpacity);
    // The callbacks hold a handle, not the bare pointer, so a tick after the element is gone does
    // nothing.
    Handle<ui::Element> target(element);
    animation_ = element->animate<float>(kShowStartOpacity, 1.0f, kShowFadeMs, [target](const float& opacity) {
        if (auto* e = target.get()) e->setStyle(ui::StyleProperty::Opacity, opacity);
    });
    if (auto* running = animation_.get()) {
        running->onCompleted([target] {
            if (auto* e = target.get()) e->setStyle(ui::StyleProperty::Opacity, 1.0f);
        });
    }
}

void Window::Hide(bool animated) {
    OnHide();
    if (!isInited_) {
        pendingAction_ = animated ? PendingAction::HideAnimated : PendingAction::Hide;
        return;
    }
    UIUtils::Show(root_.get(), false);
}

void Window::Release() {
    if (auto* running = animation_.get()) running->stop();
    root_.reset();
    animation_.reset();
}

}  // namespace vesk
