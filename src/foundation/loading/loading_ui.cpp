/*
 * Hosts the look of a scene change as a child element and passes the tip, the progress and the
 * loaded notice on to it. `Show` and `Hide` both go through `removeTransition`, so a new look is
 * added only after the old one is gone. Without a look the forwarding calls do nothing.
 */
#include "foundation/loading/loading_ui.h"

#include "foundation/loading/transition_style_black_fade.h"
#include "foundation/loading/transition_style_default.h"
#include "foundation/windows/ui_utils.h"

namespace vesk {

// The plain pointer is handed out only while the handle to the same element is live, so a look
// that has been destroyed reads as null.
scene_loading::TransitionStyle* LoadingUI::transition() const {
    return transitionRoot_ ? transition_ : nullptr;
}

void LoadingUI::Show(TransitionStyle style, std::string_view, std::string_view tip) {
    UIUtils::Show(this, true);
    removeTransition();
    std::unique_ptr<ui::Element> made;
    scene_loading::TransitionStyle* look = nullptr;
    switch (style) {
        case TransitionStyle::BlackFadein: {
            // The fade calls the loader through a copy, so that a later change of `finishCallback` reaches it.
            Handle<LoadingUI> self(this);
            auto fade = std::make_unique<TransitionStyleBlackFade>([self] {
                if (self) invokeSlot(self->finishCallback);
            });
            // Taken before the move below, which leaves `fade` empty.
            look = fade.get();
            made = std::move(fade);
            break;
        }
        case TransitionStyle::Default: {
            auto loading = std::make_unique<TransitionStyleDefault>();
            look = loading.get();
            made = std::move(loading);
            break;
        }
        default: break;
    }
    if (!made) return;
    // The overlay owns the look from here on; the handle and pointer only refer to it.
    transitionRoot_ = Handle<ui::Element>(&add(std::move(made)));
    transition_ = look;
    transition_->SetTip(tip);
}

void LoadingUI::Hide() {
    UIUtils::Show(this, false);
    removeTransition();
}

void LoadingUI::removeTransition() {
    if (auto* root = transitionRoot_.get()) {
        if (auto* fade = dynamic_cast<TransitionStyleBlackFade*>(root)) fade->DropFinishCallback();
        root->destroy();
    }
    transitionRoot_.reset();
    transition_ = nullptr;
}

void LoadingUI::SetTip(std::string_view tip) {
    if (auto* t = transition()) t->SetTip(tip);
}

void LoadingUI::UpdateProgeress(float progress) {
    if (auto* t = transition()) t->UpdateProgress(progress);
}

void LoadingUI::NotifySceneLoaded() {
    if (auto* t = transition()) t->NotifySceneLoaded();
}

}  // namespace vesk
