#pragma once
/// The lobby's home screen over the showroom: four entry tiles (Subject 2, Subject 3, basic and advanced
/// practice) and a top bar with the city icon, the vehicle icon, the learner's avatar and name and the settings
/// button. It reports presses by `LobbyButton`, and a tap that no button took as an empty click (the car may be
/// under it). It also hosts the city picker and, once per install, the licence chooser.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "foundation/data/vehicle_enums.h"
#include "foundation/ui/element_base.h"

namespace vesk::ui {

class Label;
class LobbyTopIcon;
class CitySelectView;
class LicenseSelectView;

enum class LobbyButton : std::int32_t {
    BasicPractice = 0,
    K2 = 1,
    K3 = 2,
    AdvancedPractice = 3,
    Location = 4,
    UserInfo = 5,
    Settings = 7,
    VehicleSelect = 8,
    InCome = 10,
    Admin = 11,
    RefreshLocation = 12,
};

class LobbyUI : public ElementBase {
public:
    static constexpr const char* kDisabledUss = "Disabled";
    static constexpr Colour kPressedColor{210 / 255.0f, 210 / 255.0f, 210 / 255.0f, 1};
    static constexpr const char* kDefaultAvatar = "images/lobby/user_icon.svg";
    static constexpr const char* kSignInText = "登录";

    LobbyUI();

    void Init() override;
    void Release() override;

    /// Kept until the screen is laid out; "" shows "登录", no icon the default avatar.
    void SetUserNameAndIcon(std::string userName, std::string userIcon);
    void SetLocatedCity(std::string cityName);
    void DisableK3Advanced(bool disable);
    void ShowCitySelectView();
    void HideCitySelectView();
    /// Waits for the vehicle icon to be laid out, so that the chooser knows where to fly.
    void ShowLicenseSelect(std::function<void(LicenseType)> callback);
    /// Shows the agent's income button, made on first use and kept for the screen's life.
    void ShowIncomeBtn();
    Element* inComeBtn() const { return inComeBtn_.get(); }

    void OnClick(LobbyButton button) { invokeSlot(clickCallback, button); }
    void OnCityClicked(const std::string& cityName, std::int32_t cityCode) {
        invokeSlot(citySelectCallback, cityName, cityCode);
    }

    std::function<void(LobbyButton)> clickCallback;
    std::function<void(const std::string&, std::int32_t)> citySelectCallback;
    std::function<void(Vec2)> emptyClickCallback;

    LobbyTopIcon* location() const;
    LobbyTopIcon* vehicleSelect() const;
    CitySelectView* citySelect() const;
    LicenseSelectView* licenseSelect() const;
    Element* k3() const { return k3_; }
    Label* userNameLabel() const { return userNameLabel_; }

private:
    void wire(Element* element, LobbyButton button, Element* tinted);
    void applyDisabled(bool disable);
    void applyUser();
    void openLicenseSelect();
    void onLicenseSelected(LicenseType type);
    void onLicenseFadeoutFinished();

    Element *basicPractice_ = nullptr, *k2_ = nullptr, *k3_ = nullptr, *advancedPractice_ = nullptr;
    Element *imageBasicPractice_ = nullptr, *imageAdvancedPractice_ = nullptr;
    Element *userInfo_ = nullptr, *settings_ = nullptr, *userIconVe_ = nullptr;
    Label* userNameLabel_ = nullptr;
    Handle<Element> location_, vehicleSelect_, citySelect_, licenseSelect_, inComeBtn_;
    bool showIncomeBtn_ = false;
    std::string cityName_, userName_, userIcon_;
    bool disableK3Advanced_ = false;
    bool licenseSelectPending_ = false;
    std::function<void(LicenseType)> licenseSelectCallback_;
    Connections connections_;
};

}  // namespace vesk::ui
