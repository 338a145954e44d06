#pragma once
/// The vehicle window: the learner's licence class and vehicle. Confirming stores the choice; a changed vehicle
/// replaces the car in the showroom.

#include <any>

#include "lobby/lobby_window.h"
#include "lobby/ui/vehicle_select_ui.h"

namespace vesk::lobby {

class VehicleSelectWindow : public LobbyWindow {
public:
    static constexpr const char* kLayout = "ui/lobby/vehicle_select.xml";

    explicit VehicleSelectWindow(LobbyUIManager& manager) : LobbyWindow(WindowType::VehicleSelect, manager) {}

    void Init() override { Init(kLayout); }
    void Init(const std::string& xmlPath) override;
    void OnShow(const std::any& parameters) override;
    void Update() override;
    void OnClicked(ui::VehicleSelectUI::Elements element, LicenseType licence, std::int32_t index);

    ui::VehicleSelectUI* ui() const { return ui_.get(); }

private:
    Handle<ui::VehicleSelectUI> ui_;
};

}  // namespace vesk::lobby
