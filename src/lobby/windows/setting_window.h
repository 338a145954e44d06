#pragma once
/// The settings window: operation, sound and about tabs; the last tab shown opens again, also after a restart.

#include <any>

#include "lobby/lobby_window.h"
#include "lobby/ui/setting_ui.h"

namespace vesk::lobby {

class SettingWindow : public LobbyWindow {
public:
    explicit SettingWindow(LobbyUIManager& manager) : LobbyWindow(WindowType::Setting, manager) {}

    void Init() override;
    void OnShow(const std::any& parameters) override;
    void Update() override;
    void Release() override;
    void OnClick(ui::SettingUI::Element_ element);

    ui::SettingUI* ui() const { return ui_.get(); }
    ui::SettingUI::Tab curTab() const { return curTab_; }

private:
    Handle<ui::SettingUI> ui_;
    ui::SettingUI::Tab curTab_ = ui::SettingUI::Tab::Invalid;
};

}  // namespace vesk::lobby
