/*
 * Ties the income screen to the lobby: `Init` finds it and routes its return button to the main
 * window, `OnShow` refreshes it, and after `Release` the empty handle makes `OnShow` do nothing.
 */
#include "lobby/windows/income_window.h"

#include "lobby/lobby_ui_manager.h"

namespace vesk::lobby {

void InComeWindow::Init(const std::string& xmlPath) {
    LobbyWindow::Init(xmlPath);
    ui_ = Handle<ui::InComeUI>(view<ui::InComeUI>());
    if (auto* screen = ui_.get())
        screen->clickCallback = [this](ui::InComeUI::Elements e) {
            if (e == ui::InComeUI::Elements::ReturnBtn) uiManager().SwitchTo(WindowType::MainWindow);
        };
}

void InComeWindow::OnShow(const std::any&) {
    if (auto* screen = ui_.get()) screen->Refresh();
}

void InComeWindow::Release() {
    if (auto* screen = ui_.get()) screen->Release();
    ui_.reset();
    LobbyWindow::Release();
}

}  // namespace vesk::lobby
