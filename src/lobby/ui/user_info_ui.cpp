/*
 * Shows either the sign-in page or the signed-in page, depending on the account state in
 * `LocalData`, and passes the clicks of both on through one callback. `Init` finds the parts,
 * wires them to `OnClick` and ends with `Refresh`, which can be called again whenever the account
 * changes. The spinner lives apart from this: it is created on demand and destroyed when hidden.
 */
#include "lobby/ui/user_info_ui.h"

#include "engine/ui/widgets/label.h"
#include "foundation/settings/local_data.h"
#include "foundation/ui/animated_row.h"
#include "foundation/ui/plain_elements.h"
#include "foundation/windows/ui_utils.h"
#include "lobby/ui/login_pages.h"
#include "lobby/user_icon_utils.h"

namespace vesk::ui {

UserInfoUI::UserInfoUI() : ElementBase(true, false, "UserInfoUI") {}

void UserInfoUI::Init() {
    ElementBase::Init();
    returnBtn_ = dynamic_cast<CommonButton*>(find("ReturnBtn"));
    if (returnBtn_) returnBtn_->clickCallback = [this] { OnClick(Element_::ReturnBtn); };
    loginPage_ = findByType<LoginPage>();
    if (loginPage_) {
        loginPage_->loginWithWechatCallback = [this] { OnClick(Element_::LoginByWechat); };
        loginPage_->loginWithAppleCallback = [this] { OnClick(Element_::LoginByApple); };
    }
    logoutPage_ = findByType<LogoutPage>();
    if (logoutPage_) {
        logoutPage_->logoutCallback = [this] { OnClick(Element_::Logout); };
        logoutPage_->closeCountCallback = [this] { OnClick(Element_::CloseCount); };
    }
    id_ = dynamic_cast<Label*>(find("ID"));
    Refresh();
}

void UserInfoUI::Refresh() {
    if (!IsInited()) return;  // `Init` refreshes
    auto& s = LocalData::Instance();
    const bool signedIn = s.IsLoggedin();
    // The two conditions are opposites, so one page at most is shown. The signed-in page is filled
    // only while signed in; otherwise it keeps its last icon and name.
    UIUtils::Show(loginPage_, !signedIn);
    UIUtils::Show(logoutPage_, signedIn);
    if (signedIn && logoutPage_) {
        logoutPage_->SetUserIcon(lobby::UserIconUtils::GetUserIcon());
        // An account without a name shows `kSignedInName` instead of a blank line.
        logoutPage_->SetUserName(s.UserName().empty() ? kSignedInName : s.UserName());
    }
    // The prefix tells the account kinds apart: id "42" reads "用户ID: 42" when signed in and "游客ID:
    // 42" for a guest.
    if (id_) id_->setText((signedIn ? "用户ID: " : "游客ID: ") + s.UserId());
}

void UserInfoUI::SetUserIcon(const std::string& icon) {
    if (logoutPage_) logoutPage_->SetUserIcon(icon);
}

void UserInfoUI::SetUserName(const std::string& userName) {
    if (logoutPage_) logoutPage_->SetUserName(userName);
}

void UserInfoUI::ShowRunningCircle() {
    // A repeated call shows the existing spinner again rather than stacking a second one.
    if (!runningCircle_) {
        auto& spinner = make<RunningCircle2>();
        spinner.closeCallback = [this] { HideRunningCircle(); };
        runningCircle_ = Handle<RunningCircle2>(&spinner);
    }
    runningCircle_->Show(true);
}

void UserInfoUI::HideRunningCircle() {
    auto* spinner = runningCircle_.get();
    // Nothing to do when no spinner exists, so `Release` can call this unconditionally.
    if (!spinner) return;
    spinner->Show(false);
    spinner->Release();
    spinner->destroy();
    // Clearing the handle makes `busy()` false and lets the next `ShowRunningCircle` create a new
    // spinner.
    runningCircle_.reset();
}

void UserInfoUI::OnClick(Element_ element) {
    invokeSlot(clickCallback, element);
}

void UserInfoUI::Release() {
    clickCallback = nullptr;
    if (loginPage_) loginPage_->Release();
    if (logoutPage_) logoutPage_->Release();
    loginPage_ = nullptr;
    logoutPage_ = nullptr;
    if (returnBtn_) {
        returnBtn_->clickCallback = nullptr;
        returnBtn_->Release();
    }
    returnBtn_ = nullptr;
    id_ = nullptr;
    HideRunningCircle();
}

}  // namespace vesk::ui
