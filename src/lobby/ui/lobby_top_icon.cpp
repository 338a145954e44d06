/*
 * Shows an icon over a one-line caption, which reads "..." until `SetLabel` is called, and pulses
 * by adding a style class that a coroutine takes off again.
 */
#include "lobby/ui/lobby_top_icon.h"

#include "engine/core/task.h"
#include "engine/ui/widgets/label.h"
#include "foundation/base/coroutine_agent.h"

namespace vesk::ui {

LobbyTopIcon::LobbyTopIcon() : ElementBase(true, false, "LobbyTopIcon") {
    addClass(kRootUss);
    icon_ = &make<Element>();
    icon_->setName("Icon");
    icon_->addClass(kIconUss);
    label_ = &make<Label>("...");
    label_->setName("Label");
    label_->addClass(kTextUss);
    label_->setMaxLines(1);
    click_ = on(PointerEventType::Click, [this](PointerEvent&) { invokeSlot(clickCallback); });
}

void LobbyTopIcon::SetLabel(std::string text) {
    label_->setText(std::move(text));
}

std::string_view LobbyTopIcon::caption() const {
    return label_->text();
}

void LobbyTopIcon::EnlargeAnimation() {
    // Looked up before the class is added: without an agent nothing would take the class off and
    // the icon would stay enlarged.
    auto* agent = base::CoroutineAgent::Instance();
    if (!agent) return;
    addClass(kEnlargedUss);
    // The handle is a parameter, not a capture, because parameters are copied into the coroutine's
    // frame while captures would die with this temporary lambda at the first wait.
    agent->StartCoroutine([](Handle<Element> self) -> Task<> {
        co_await Seconds(kPulseSeconds);
        if (auto* e = self.get()) e->removeClass(kEnlargedUss);
    }(Handle<Element>(this)));
}

}  // namespace vesk::ui
