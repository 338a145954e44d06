#include "lobby/windows/vehicle_select_window.h"

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "foundation/base/coroutine_agent.h"
#include "foundation/data/context.h"
#include "foundation/data/pdata.h"
#include "foundation/settings/local_data.h"
#include "lobby/lobby.h"
#include "lobby/lobby_ui_manager.h"

namespace vesk::lobby {

void VehicleSelectWindow::Init(const std::string& xmlPath) {
    LobbyWindow::Init(xmlPath);
    ui_ = Handle<ui::VehicleSelectUI>(view<ui::VehicleSelectUI>());
    if (auto* screen = ui_.get())
        screen->clickCallback = [this](ui::VehicleSelectUI::Elements e, LicenseType l, std::int32_t i) {
            OnClicked(e, l, i);
        };
}

void VehicleSelectWindow::OnShow(const std::any&) {
    auto* screen = ui_.get();
    if (!screen) return;
    auto choice = LocalData::Instance().LicenseSelectedVehicle();
    const auto* vehicles = PData::vehicleData();
    if (vehicles && !vehicles->GetDataItem(choice.id)) {
        // A stored vehicle the catalogue no longer has: the first of its licence's list takes its place.
        const auto& ids = choice.licenseType == LicenseType::B2   ? vehicles->b2Ids
                          : choice.licenseType == LicenseType::C2 ? vehicles->c2Ids
                                                                  : vehicles->c1Ids;
        if (!ids.empty()) {
            choice.id = ids.front();
            LocalData::Instance().SetLicenseSelectedVehicle(choice);
        }
    }
    screen->SetData(vehicles, choice.licenseType, choice.id);
}

void VehicleSelectWindow::Update() {
    if (uiManager().backPressed()) OnClicked(ui::VehicleSelectUI::Elements::ReturnBtn, LicenseType::C1, 0);
}

void VehicleSelectWindow::OnClicked(ui::VehicleSelectUI::Elements element, LicenseType licence, std::int32_t index) {
    log::info("{}clicked, data is {}", enumName(element), index);
    switch (element) {
        case ui::VehicleSelectUI::Elements::ReturnBtn: uiManager().SwitchTo(WindowType::MainWindow); break;
        case ui::VehicleSelectUI::Elements::ConfirmBtn: {
            auto& settings = LocalData::Instance();
            const auto previous = settings.LicenseSelectedVehicle();
            SelectedVehicle choice;
            choice.id = index;
            choice.licenseType = licence;
            choice.gear = licence == LicenseType::C2 ? GearType::Auto : GearType::Manual;
            settings.SetLicenseSelectedVehicle(choice);
            // The lesson kept from before belongs to the other licence's records.
            if (previous.licenseType != licence) Context::selectedLesson = SelectedLesson::Default();
            if (index != previous.id)
                if (auto* agent = base::CoroutineAgent::Instance())
                    agent->StartCoroutine(Lobby::LoadVehicle(previous.id));
            break;
        }
        default: log::error("Unprocessed click: {}", enumName(element)); break;
    }
}

}  // namespace vesk::lobby
