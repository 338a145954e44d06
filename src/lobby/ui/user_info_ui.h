#pragma once
/// The account screen: the sign-in page or the signed-in page, the line with the device's user id, and a busy
/// spinner while a sign-in is under way.

#include <functional>

#include "engine/core/handle.h"
#include "foundation/ui/element_base.h"

namespace vesk::ui {

class Label;
class LoginPage;
class LogoutPage;
class CommonButton;
class RunningCircle2;

class UserInfoUI : public ElementBase {
public:
    enum class Element_ : std::int32_t {
        ReturnBtn = 0,
        LoginByWechat = 1,
        LoginByApple = 2,
        Logout = 3,
        CloseCount = 4
    };
    static constexpr const char* kSignedInName = "已登录";

    UserInfoUI();
    void Init() override;
    void Release() override;

    /// Brings the pages and the id line up to date with the device's account.
    void Refresh();
    void SetUserIcon(const std::string& icon);
    void SetUserName(const std::string& userName);
    void ShowRunningCircle();
    void HideRunningCircle();
    bool busy() const { return runningCircle_.get() != nullptr; }
    void OnClick(Element_ element);

    LoginPage* loginPage() const { return loginPage_; }
    LogoutPage* logoutPage() const { return logoutPage_; }

    std::function<void(Element_)> clickCallback;

private:
    LoginPage* loginPage_ = nullptr;
    LogoutPage* logoutPage_ = nullptr;
    Label* id_ = nullptr;
    CommonButton* returnBtn_ = nullptr;
    Handle<RunningCircle2> runningCircle_;
};

}  // namespace vesk::ui
