/*
 * Wires the settings screen's tab buttons to its pages and the pages' controls to `LocalData`.
 * `Init` builds a page for each part it finds in the document, connects the buttons and then
 * selects the remembered tab. A selection travels from the button's signal to `OnButtonClicked`,
 * then to `UpdateChange`, which shows one page, hides the others and lets the shown page reload
 * its stored values through `OnShow`. Parts missing from the document are left null and skipped.
 * `Release` undoes the wiring, so `Init` has to come first.
 */
#include "lobby/ui/setting_ui.h"

#include "engine/core/log.h"
#include "engine/ui/widgets/label.h"
#include "foundation/settings/local_data.h"
#include "foundation/ui/plain_elements.h"
#include "foundation/ui/selectors.h"
#include "foundation/windows/ui_utils.h"
#include "lobby/ui/web_view.h"
#include "services/services.h"

namespace vesk::ui {

namespace {

class OperationSettingPage : public SettingUI::Page {
public:
    OperationSettingPage(Element& root, SettingUI& ui) : Page(root, ui) {
        wheelAutoReturn_ = dynamic_cast<SlideToggle*>(root.find("WheelAutoReturn"));
        if (wheelAutoReturn_)
            connections += wheelAutoReturn_->valueChanged.connect(
                [](bool v) { LocalData::Instance().SetSteeringWheelAutoReturn(v); });
    }
    void OnShow() override {
        // Loads the stored value without raising `valueChanged`; a notifying setter would write
        // the value just read straight back to `LocalData`.
        if (wheelAutoReturn_) wheelAutoReturn_->SetValueWithoutNotify(LocalData::Instance().SteeringWheelAutoReturn());
    }

private:
    SlideToggle* wheelAutoReturn_;
};

class SoundSettingPage : public SettingUI::Page {
public:
    SoundSettingPage(Element& root, SettingUI& ui) : Page(root, ui) {
        // Looks in two steps because both toggles have an inner element with the same name,
        // "Root"; searching for that name from the page root could not tell them apart.
        auto toggle = [&](const char* holder) -> ToggleButton* {
            auto* h = root.find(holder);
            return h ? dynamic_cast<ToggleButton*>(h->find("Root")) : nullptr;
        };
        yuyinBtn_ = toggle("YuYinToggleButton");
        yinxiaoBtn_ = toggle("YinXiaoToggleButton");
        yuyinSlider_ = dynamic_cast<SettingSlider*>(root.find("YuYinSlider"));
        yinxiaoSlider_ = dynamic_cast<SettingSlider*>(root.find("YinXiaoSlider"));
        auto& s = LocalData::Instance();
        // `s` refers to the `LocalData` object itself, not to a constructor local, so these
        // handlers can run after the constructor has returned.
        if (yuyinBtn_) yuyinBtn_->stateChangeCallback = [&s](bool open) { s.SetBobaoOpened(open); };
        if (yinxiaoBtn_) yinxiaoBtn_->stateChangeCallback = [&s](bool open) { s.SetYinxiaoOpened(open); };
        if (yuyinSlider_) connections += yuyinSlider_->valueChanged.connect([&s](float v) { s.SetBobaoVolume(v); });
        if (yinxiaoSlider_)
            connections += yinxiaoSlider_->valueChanged.connect([&s](float v) { s.SetYinxiaoVolume(v); });
    }
    void OnShow() override {
        auto& s = LocalData::Instance();
        if (yuyinBtn_) yuyinBtn_->setOpened(s.BobaoOpened());
        if (yinxiaoBtn_) yinxiaoBtn_->setOpened(s.YinxiaoOpened());
        if (yuyinSlider_) yuyinSlider_->SetValueWithoutNotify(s.BobaoVolume());
        if (yinxiaoSlider_) yinxiaoSlider_->SetValueWithoutNotify(s.YinxiaoVolume());
    }
    void Release() override {
        // The toggles report through plain callback slots, not signals, so clearing `connections`
        // in `Page::Release` would leave these two in place.
        if (yuyinBtn_) yuyinBtn_->stateChangeCallback = nullptr;
        if (yinxiaoBtn_) yinxiaoBtn_->stateChangeCallback = nullptr;
        Page::Release();
    }

private:
    ToggleButton *yuyinBtn_, *yinxiaoBtn_;
    SettingSlider *yuyinSlider_, *yinxiaoSlider_;
};

class AboutPage : public SettingUI::Page {
public:
    AboutPage(Element& root, SettingUI& ui) : Page(root, ui) {
        appVersion_ = dynamic_cast<Label*>(root.find("AppVersion"));
        link("UserAggrement", [] { return WebView::UserAggrementURL(); });
        link("PrivateAggrement", [] { return WebView::PrivacyAggrementURL(); });
        link("BeiAn", [] { return std::string(WebView::kBeiAnSearchURL); });
    }
    void OnShow() override {
        if (appVersion_) appVersion_->setText(std::string("V") + services::Services::kVersion);
    }

private:
    // Takes a plain function pointer, which the captureless lambdas above convert to, and calls it
    // at click time, so the address is fetched on each click. A missing element just gets no
    // handler.
    void link(const char* name, std::string (*url)()) {
        if (auto* e = root->find(name))
            connections += e->on(PointerEventType::Click, [url](PointerEvent& event) {
                event.stopPropagation();
                WebView::Show(url());
            });
    }
    Label* appVersion_;
};

}  // namespace

// Looks at the page's own inline style alone: no inline `Display` counts as visible, `Flex` does
// too, and any other value means hidden. A hidden ancestor is not noticed.
bool SettingUI::Page::visible() const {
    auto display = root->inlineStyle(StyleProperty::Display);
    return !display || *display == StyleValue(static_cast<int>(Display::Flex));
}

SettingUI::SettingUI() : ElementBase(true, false, "SettingUI") {}

void SettingUI::Init() {
    ElementBase::Init();
    // Reports straight to `clickCallback`, since `OnButtonClicked` accepts tab buttons only and
    // would log an error for `ReturnBtn`.
    if (auto* back = dynamic_cast<CommonButton*>(find("ReturnBtn")))
        back->clickCallback = [this] { invokeSlot(clickCallback, Element_::ReturnBtn); };
    // `P` appears in no parameter, so it can't be deduced; that is why the calls below spell out
    // `page.operator()<...>`.
    auto page = [this]<class P>(const char* name) -> std::unique_ptr<Page> {
        auto* part = find(name);
        return part ? std::make_unique<P>(*part, *this) : nullptr;
    };
    operationSettingPage_ = page.operator()<OperationSettingPage>("OperationSettingPage");
    soundSettingPage_ = page.operator()<SoundSettingPage>("SoundSettingPage");
    aboutPage_ = page.operator()<AboutPage>("AboutPage");
    auto button = [this](const char* name, Element_ element) -> ModeSelectButton* {
        auto* b = dynamic_cast<ModeSelectButton*>(find(name));
        if (b) connections_ += b->onSelected.connect([this, element] { OnButtonClicked(element); });
        return b;
    };
    operationSettingBtn_ = button("OperationSettingBtn", Element_::OperationSettingBtn);
    soundSettingBtn_ = button("SoundSettingBtn", Element_::SoundSettingBtn);
    aboutBtn_ = button("AboutBtn", Element_::AboutBtn);
    // Has to come last: selecting the button raises the signal connected above, and its handler
    // shows the pages created before it.
    SetCurrentTab(currentTab_, false);
}

ModeSelectButton* SettingUI::buttonOf(Tab tab) const {
    switch (tab) {
        case Tab::OperationSetting: return operationSettingBtn_;
        case Tab::SoundSetting: return soundSettingBtn_;
        case Tab::About: return aboutBtn_;
        default: return nullptr;
    }
}

void SettingUI::SetCurrentTab(Tab tab, bool anim) {
    currentTab_ = tab;
    if (auto* b = buttonOf(tab)) b->SetSelected(anim, true);
}

void SettingUI::OnButtonClicked(Element_ button) {
    if (button != Element_::OperationSettingBtn && button != Element_::SoundSettingBtn &&
        button != Element_::AboutBtn) {
        log::error("Unsupported button");
        return;
    }
    // The cast relies on `Tab` numbering its values like the first three of `Element_`:
    // `SoundSettingBtn` is 1 and must become `Tab::SoundSetting`. The check above keeps out
    // `ReturnBtn`, 3, which has no page.
    auto tab = static_cast<Tab>(button);
    // Switches before reporting, so a callback that asks for `currentTab()` already gets the new
    // tab.
    UpdateChange(tab);
    invokeSlot(clickCallback, button);
}

// Changes pages only: it neither moves the button highlight nor calls `clickCallback`. Choosing
// the tab already shown runs its `OnShow` again and so rereads the settings.
void SettingUI::UpdateChange(Tab tab) {
    currentTab_ = tab;
    const std::pair<Tab, Page*> pages[] = {{Tab::OperationSetting, operationSettingPage_.get()},
                                           {Tab::SoundSetting, soundSettingPage_.get()},
                                           {Tab::About, aboutPage_.get()}};
    for (auto [of, page] : pages) {
        if (!page) continue;
        UIUtils::Show(page->root, of == tab);
        if (of == tab) page->OnShow();
    }
}

void SettingUI::Release() {
    clickCallback = nullptr;
    connections_.clear();
    for (auto* b : {operationSettingBtn_, soundSettingBtn_, aboutBtn_})
        if (b) b->Release();
    operationSettingBtn_ = soundSettingBtn_ = aboutBtn_ = nullptr;
    // Loops over the addresses of the owning pointers so that `reset` empties the members
    // themselves. Each page drops its handlers before it is destroyed.
    for (auto* p : {&operationSettingPage_, &soundSettingPage_, &aboutPage_}) {
        if (*p) (*p)->Release();
        p->reset();
    }
}

}  // namespace vesk::ui
