#pragma once
/// The agent income window: reads the agent's record each time it shows, and again on "刷新".

#include <any>

#include "lobby/lobby_window.h"
#include "lobby/ui/income_ui.h"

namespace vesk::lobby {

class InComeWindow : public LobbyWindow {
public:
    static constexpr const char* kLayout = "ui/lobby/income.xml";

    explicit InComeWindow(LobbyUIManager& manager) : LobbyWindow(WindowType::InCome, manager) {}

    void Init() override { Init(kLayout); }
    void Init(const std::string& xmlPath) override;
    void OnShow(const std::any& parameters) override;
    void Release() override;

    ui::InComeUI* ui() const { return ui_.get(); }

private:
    Handle<ui::InComeUI> ui_;
};

}  // namespace vesk::lobby
