#pragma once
/// The lobby's home window over the showroom: the entries lead to the lesson list, the top bar to the city picker
/// and the vehicle window; a tap on the car switches between the overview and the close camera, and Back asks
/// before quitting. For the B2 licence only Subject 2 is open.

#include <any>
#include <string>

#include "engine/core/task.h"
#include "foundation/data/vehicle_enums.h"
#include "lobby/lobby_window.h"
#include "lobby/ui/lobby_ui.h"

namespace vesk::lobby {

class MainWindow : public LobbyWindow {
public:
    static constexpr const char* kClosedText = "稍后开放, 敬请期待";
    static constexpr const char* kQuitText = "是否退出Vesk学车？";
    static constexpr const char* kSignedInText = "已登录";

    explicit MainWindow(LobbyUIManager& manager) : LobbyWindow(WindowType::MainWindow, manager) {}

    void Init() override;
    void OnShow(const std::any& parameters) override;
    void OnHide() override;
    void Update() override;
    void Release() override;

    /// Shows the licence chooser; completes once the learner's choice is stored as the first vehicle of that
    /// class.
    Task<LicenseType> ShowLicenseSelect();

    void OnButtonClicked(ui::LobbyButton button);
    void OnCitySelected(const std::string& cityName, std::int32_t cityCode);
    /// A tap that no button took, in screen pixels from the bottom left: the car, when it hits the car.
    void OnEmptyClicked(Vec2 screenPosition);
    void RefreshUILocation();
    /// Shows the agent's income button on the home screen.
    void ShowIncomeBtn();

    ui::LobbyUI* ui() const { return ui_.get(); }
    bool isOverall() const { return isOverall_; }

private:
    Handle<ui::LobbyUI> ui_;
    bool isOverall_ = true;
};

}  // namespace vesk::lobby
