/*
 * Asks for the first-run agreement in two layers: an element that animates the popup and sorts the
 * presses, and a scene component that opens the layout and stores the answer. Only the agreement
 * passes from the element through `clickCallback` to the component, which then removes itself and
 * runs the caller's function. Quitting and the two links are dealt with in the element.
 */
#include "lobby/ui/first_time_aggrement.h"

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/runtime/display.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/panel.h"
#include "foundation/settings/local_data.h"
#include "lobby/ui/web_view.h"

namespace vesk::ui {

FirstTimeAggrement::FirstTimeAggrement() : Element("FirstTimeAggrement") {
    // Runs `Init` on a geometry change and tries again on later ones until it has succeeded, since
    // `isInited_` is set only at its end.
    connections_ += geometryChanged.connect([this](const render::Rect&, const render::Rect&) {
        if (isInited_) return;
        Init();
    });
}

void FirstTimeAggrement::Init() {
    container_ = find("Container");
    if (!container_) return;
    for (auto [name, element] : {std::pair{"Quit", Element_::QuitBtn}, std::pair{"Agree", Element_::AgreeBtn},
                                 std::pair{"UserAggrement", Element_::UserAggrement},
                                 std::pair{"PrivateAggrement", Element_::PrivateAggrement}}) {
        auto* e = container_->find(name);
        // A button missing from the layout is skipped, and the others still work.
        if (!e) continue;
        connections_ += e->on(PointerEventType::Click, [this, element](PointerEvent& event) {
            event.stopPropagation();
            OnClick(element);
        });
    }
    isInited_ = true;
    // Makes up for a `Show` that came before the first layout and could only set the flag.
    if (isShow_) playShow();
}

// Switches the parent's display, not its own; without a parent only the flag changes and the
// animation may start.
void FirstTimeAggrement::Show() {
    isShow_ = true;
    if (auto* p = parent()) p->setStyle(StyleProperty::Display, StyleValue(static_cast<int>(Display::Flex)));
    if (isInited_) playShow();
}

void FirstTimeAggrement::Hide() {
    isShow_ = false;
    if (auto* p = parent()) p->setStyle(StyleProperty::Display, StyleValue(static_cast<int>(Display::None)));
}

void FirstTimeAggrement::playShow() {
    Element* c = container_;
    if (!c) return;
    // The start values are set at once, so the popup isn't seen at full size before the animations
    // take over. The fade ends at 600 ms, the growth at 800.
    c->setStyle(StyleProperty::Opacity, 0.0f);
    c->setStyle(StyleProperty::Scale, StyleValue(Vec2{kStartScale, kStartScale}));
    c->animate<float>(
        0, 1, kFadeMs, [c](const float& v) { c->setStyle(StyleProperty::Opacity, v); }, TimingFunction::Linear);
    c->animate<float>(
        kStartScale, 1, kGrowMs, [c](const float& v) { c->setStyle(StyleProperty::Scale, StyleValue(Vec2{v, v})); },
        TimingFunction::OutCubic);
}

void FirstTimeAggrement::OnClick(Element_ element) {
    switch (element) {
        case Element_::AgreeBtn: {
            // Copied first, because the component's handler destroys its object, and `onDestroy`
            // clears `clickCallback`.
            auto report = clickCallback;
            Hide();
            if (report) report(element);
            break;
        }
        case Element_::QuitBtn: invokeSlot(quitApplication); break;
        case Element_::UserAggrement: WebView::Show(WebView::UserAggrementURL()); break;
        case Element_::PrivateAggrement: WebView::Show(WebView::PrivacyAggrementURL()); break;
        default: log::error("Unprocessed Element {}", static_cast<int>(element)); break;
    }
}

void UserPrivateAggrementWindow::Show(std::function<void()> agreeCallback) {
    // Static, so it can be stored before the component exists and still be called after the
    // component's object is destroyed.
    agreeCallback_ = std::move(agreeCallback);
    auto* world = scene::World::current();
    if (!world) {
        log::error("The first-run agreement cannot open: no scene runs");
        return;
    }
    world->activeScene().addRoot(kObjectName).addComponent<UserPrivateAggrementWindow>();
}

void UserPrivateAggrementWindow::start() {
    auto* display = vesk::Display::main();
    if (!display) return;
    try {
        auto& doc = display->loader().open(display->panel(), kLayout, "first-time-aggrement", kSortingOrder);
        document_ = Handle<Document>(&doc);
        auto* ui = dynamic_cast<FirstTimeAggrement*>(doc.root().find("Root"));
        if (!ui) return;
        ui_ = Handle<FirstTimeAggrement>(ui);
        ui->clickCallback = [this](FirstTimeAggrement::Element_ e) { OnClick(e); };
        ui->Show();
    } catch (const std::exception& e) {
        // A layout that fails to open is only logged. The handles then stay empty, which
        // `onDestroy` allows for.
        log::error("{}", e.what());
    }
}

void UserPrivateAggrementWindow::OnClick(FirstTimeAggrement::Element_ element) {
    log::info("OnClick {}", static_cast<int>(element));
    if (element != FirstTimeAggrement::Element_::AgreeBtn) {
        log::error("Unprocessed Element {}", static_cast<int>(element));
        return;
    }
    // The acceptance is stored before the caller's function runs, so that function already finds
    // it set.
    LocalData::Instance().SetAggredUserPrivateAggrement(true);
    object().destroy();
    invokeSlot(agreeCallback_);
}

void UserPrivateAggrementWindow::onDestroy() {
    // The element's callback holds a raw `this`, so it must be cut before the component goes.
    if (auto* ui = ui_.get()) ui->clickCallback = nullptr;
    if (auto* d = document_.get()) d->destroy();
}

}  // namespace vesk::ui
