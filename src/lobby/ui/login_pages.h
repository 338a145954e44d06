#pragma once
/// The two pages of the account window: the sign-in page (the WeChat button and the consent line with its two
/// agreements) while the device is not signed in, and the signed-in page (avatar, name, sign-out and closing the
/// account) while it is. They report presses; the window acts.

#include <functional>
#include <map>
#include <string>

#include "engine/core/signal.h"
#include "foundation/ui/attitude_button.h"
#include "foundation/ui/element_base.h"

namespace vesk::ui {

class Label;

class LoginPage : public ElementBase {
public:
    static constexpr const char* kNeedConsentText = "您需要同意用户协议和隐私协议才能登录";

    LoginPage();
    void Release() override;

    void wechatClicked();
    void appleClicked();
    void aggrementPressed();
    /// Opens the agreement of link 1 or 2 in the web view; any other id opens nothing.
    void HyperlinkOnPointerUp(int linkId);
    bool agreed() const;

    std::function<void()> loginWithWechatCallback;
    std::function<void()> loginWithAppleCallback;

private:
    Element* wechatBtn_ = nullptr;
    Element* appleBtn_ = nullptr;     ///< the page offers no Apple button
    Element* agreeToggle_ = nullptr;  ///< the consent box, unchecked whenever a page is built
    bool agreed_ = false;
    Label* text_ = nullptr;
    std::map<int, std::string (*)()> UrlLookup;
    Connections connections_;
};

class LogoutPage : public ElementBase {
public:
    static constexpr const char* kDefaultName = "春天的花儿";

    LogoutPage();
    void SetUserIcon(const std::string& icon);
    void SetUserName(const std::string& userName);
    void Release() override;

    std::function<void()> logoutCallback;
    std::function<void()> closeCountCallback;

private:
    Element* userIcon_ = nullptr;
    Label* userName_ = nullptr;
    AttitudeButton2* logoutBtn_ = nullptr;
    AttitudeButton2* closeCountBtn_ = nullptr;
};

}  // namespace vesk::ui
