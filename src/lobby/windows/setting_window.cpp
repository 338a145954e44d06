/*
 * Handles presses in the settings window and remembers the tab. Showing the window applies the tab
 * kept in LocalData, and a tab press writes the new one back, so the two calls together carry the
 * tab from one opening to the next. Back and the return button share one path to the main window.
 */
#include "lobby/windows/setting_window.h"

#include "foundation/audio/click_audio.h"
#include "foundation/settings/local_data.h"
#include "lobby/lobby_ui_manager.h"

namespace vesk::lobby {

using Element_ = ui::SettingUI::Element_;

void SettingWindow::Init() {
    LobbyWindow::Init();
    ui_ = Handle<ui::SettingUI>(view<ui::SettingUI>());
    if (auto* screen = ui_.get()) screen->clickCallback = [this](Element_ e) { OnClick(e); };
}

void SettingWindow::OnShow(const std::any&) {
    if (auto* screen = ui_.get()) screen->SetCurrentTab(LocalData::Instance().SettingTab(), false);
}

void SettingWindow::Update() {
    if (uiManager().backPressed()) OnClick(Element_::ReturnBtn);
}

void SettingWindow::OnClick(Element_ element) {
    // Sorts the three tab buttons from the rest; this picks the sound and decides whether anything
    // is stored.
    const bool tab = element == Element_::OperationSettingBtn || element == Element_::SoundSettingBtn ||
                     element == Element_::AboutBtn;
    // The tab chosen for the first opening is not the learner's press: it makes no sound.
    if (curTab_ != ui::SettingUI::Tab::Invalid)
        if (auto* audio = ClickAudio::Instance()) audio->Play(tab ? ClickAudio::Type::Tab : ClickAudio::Type::Main);
    if (element == Element_::ReturnBtn) {
        uiManager().SwitchTo(WindowType::MainWindow);
        return;
    }
    if (!tab) return;
    // The cast relies on the three tab buttons having the same numeric values in Element_ and Tab,
    // so both enums must change together.
    curTab_ = static_cast<ui::SettingUI::Tab>(element);
    LocalData::Instance().SetSettingTab(curTab_);
}

void SettingWindow::Release() {
    if (auto* screen = ui_.get()) screen->Release();
    ui_.reset();
    LobbyWindow::Release();
}

}  // namespace vesk::lobby
