/*
 * Builds the sign-in and signed-in pages in their constructors and turns presses into callbacks
 * that the owner sets. On the sign-in page the consent box flips a flag, and both ways of signing
 * in test it before they call out, so a press without consent ends in a message. The agreement
 * links carry a number that is looked up in a map when tapped. Release drops a page's callbacks
 * and element pointers, and the null checks in the methods rely on that.
 */
#include "lobby/ui/login_pages.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/ui/widgets/label.h"
#include "foundation/ui/popups.h"
#include "lobby/ui/web_view.h"

namespace vesk::ui {

LoginPage::LoginPage() : ElementBase(true, false, "LoginPage") {
    addClass("LoginPage");
    // The guest's picture stands where the learner's own will once signed in.
    auto& icon = make<Element>();
    icon.setName("GuestIcon");
    icon.addClass("UserIcon");
    icon.addClass("LoginPage_Icon");
    auto& group = make<Element>();
    group.setName("ButtonGroup");
    group.addClass("LoginButtonGroup");
    auto& wechat = group.make<Element>();
    wechat.setName("WeChat");
    wechat.addClass("LoginButton");
    wechat.addClass("WeChatButton");
    auto& caption = wechat.make<Label>("微信登录");
    caption.addClass("WeChatButton_Label");
    caption.setPickingMode(PickingMode::Ignore);
    wechatBtn_ = &wechat;
    // The pressed look follows Down and Up, while the sign-in itself waits for Click.
    connections_ +=
        wechat.on(PointerEventType::Down, [this](PointerEvent&) { wechatBtn_->addClass("LoginButtonPressed"); });
    connections_ +=
        wechat.on(PointerEventType::Up, [this](PointerEvent&) { wechatBtn_->removeClass("LoginButtonPressed"); });
    connections_ += wechat.on(PointerEventType::Click, [this](PointerEvent& e) {
        e.stopPropagation();
        wechatClicked();
    });

    auto& consent = make<Element>();
    consent.setName("Aggrement");
    consent.addClass("Aggrement");
    agreeToggle_ = &consent.make<Element>();
    agreeToggle_->setName("Aggreed");
    agreeToggle_->addClass("Aggrement_Check");
    // The box changes once a press, and only here.
    connections_ += agreeToggle_->on(PointerEventType::Down, [this](PointerEvent& e) {
        e.stopPropagation();
        aggrementPressed();
    });
    auto& line = consent.make<Element>();
    line.setName("Text");
    line.addClass("Aggrement_Text");
    // Adds one piece of the consent sentence; link 0 makes plain text without a handler. The tap
    // handler copies the number, because this parameter is gone by the time the learner taps.
    auto part = [&](const char* text, int link) {
        auto& label = line.make<Label>(text);
        label.addClass(link ? "Aggrement_Link" : "Aggrement_Plain");
        if (link)
            connections_ += label.on(PointerEventType::Up, [this, link](PointerEvent& e) {
                e.stopPropagation();
                HyperlinkOnPointerUp(link);
            });
    };
    part("我已阅读并同意", 0);
    part("《用户协议》", 1);
    part("和", 0);
    part("《隐私协议》", 2);
    // Functions are stored instead of addresses, so each tap asks for the address anew.
    UrlLookup = {{1, &WebView::UserAggrementURL}, {2, &WebView::PrivacyAggrementURL}};
    // Clicks that no child has stopped end here and do not bubble to the page's ancestors.
    connections_ += on(PointerEventType::Click, [](PointerEvent& e) { e.stopPropagation(); });
}

bool LoginPage::agreed() const {
    return agreed_;
}

void LoginPage::wechatClicked() {
    // The toggle pointer is null after Release, so a late press neither shows the message nor
    // calls out.
    if (!agreeToggle_) return;
    if (!agreed_) {
        PopupMessage::Show(kNeedConsentText);
        return;
    }
    invokeSlot(loginWithWechatCallback);
}

void LoginPage::appleClicked() {
    // The same two gates as in wechatClicked; the flag is shared, so one tick serves both.
    if (!agreeToggle_) return;
    if (!agreed_) {
        PopupMessage::Show(kNeedConsentText);
        return;
    }
    invokeSlot(loginWithAppleCallback);
}

void LoginPage::aggrementPressed() {
    log::info("Aggrement pressed.");
    if (!agreeToggle_) return;
    // Flag and style class change together: the first press gives true and adds the class, the
    // second gives false and removes it.
    agreed_ = !agreed_;
    if (agreed_)
        agreeToggle_->addClass("Aggrement_Check--On");
    else
        agreeToggle_->removeClass("Aggrement_Check--On");
}

void LoginPage::HyperlinkOnPointerUp(int linkId) {
    // Link 2 finds the privacy entry and shows its page; 0, the number of the plain pieces, has no
    // entry.
    auto it = UrlLookup.find(linkId);
    if (it != UrlLookup.end()) WebView::Show(it->second());
}

void LoginPage::Release() {
    ElementBase::Release();
    loginWithWechatCallback = nullptr;
    loginWithAppleCallback = nullptr;
    // The press handlers use wechatBtn_ without a null check, so they are disconnected before that
    // pointer is cleared.
    connections_.clear();
    wechatBtn_ = appleBtn_ = nullptr;
    text_ = nullptr;
    agreeToggle_ = nullptr;
}

LogoutPage::LogoutPage() : ElementBase(true, false, "LogoutPage") {
    addClass("LogoutPage");
    auto& icon = make<Element>();
    icon.setName("UserIcon");
    icon.addClass("UserIcon");
    userIcon_ = &icon;
    userName_ = &make<Label>(kDefaultName);
    userName_->setName("UserLabel");
    userName_->addClass("UserName");
    auto& group = make<Element>();
    group.setName("ButtonGroup");
    group.addClass("LogoutButtonGroup");
    logoutBtn_ = &group.make<AttitudeButton2>();
    logoutBtn_->setName("Logout");
    logoutBtn_->addClass("LogoutButton");
    logoutBtn_->SetText("退出登录");
    logoutBtn_->SetAttitude(Attitude::Positive);
    logoutBtn_->clickCallback = [this](int) { invokeSlot(logoutCallback); };
    closeCountBtn_ = &group.make<AttitudeButton2>();
    closeCountBtn_->setName("CloseCount");
    closeCountBtn_->addClass("LogoutButton");
    closeCountBtn_->SetText("账号注销");
    closeCountBtn_->SetAttitude(Attitude::Negative);
    closeCountBtn_->clickCallback = [this](int) { invokeSlot(closeCountCallback); };
}

void LogoutPage::SetUserIcon(const std::string& icon) {
    if (userIcon_) userIcon_->setStyle("background-image", fmt::format("url(\"{}\")", icon));
}

void LogoutPage::SetUserName(const std::string& userName) {
    // Replaces the default name given at construction; after Release the pointer is null and the
    // call does nothing.
    if (userName_) userName_->setText(userName);
}

void LogoutPage::Release() {
    logoutCallback = nullptr;
    closeCountCallback = nullptr;
    userIcon_ = nullptr;
    userName_ = nullptr;
    // The buttons are released while their pointers are still set; the null test lets a second
    // Release pass over them.
    for (auto* b : {logoutBtn_, closeCountBtn_})
        if (b) b->Release();
    logoutBtn_ = closeCountBtn_ = nullptr;
}

}  // namespace vesk::ui
