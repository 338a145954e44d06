/*
 * Handles sign-in, sign-out and closing of the learner's account. Sign-in answers arrive through
 * callbacks, while sign-out, closing and the icon download run as coroutines on the shared agent.
 * Sign-in callbacks reach the window only through a weak pointer to alive_, so the account change
 * is carried out even when the window has gone. Each change of user id also drops the selected
 * lesson, and running_ counts the sign-outs and closings under way.
 */
#include "lobby/windows/user_info_window.h"

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "foundation/audio/click_audio.h"
#include "foundation/base/coroutine_agent.h"
#include "foundation/data/context.h"
#include "foundation/settings/local_data.h"
#include "foundation/ui/popups.h"
#include "lobby/lobby_ui_manager.h"
#include "lobby/user_icon_utils.h"
#include "services/services.h"

namespace vesk::lobby {

using Element_ = ui::UserInfoUI::Element_;

namespace {

/// Counts a running sign-out or closing for as long as it runs, also when it ends by an error.
struct Running {
    // Counting instead of a flag lets the routines nest: closing raises the count to 1, the
    // sign-out inside it to 2, and it falls back to 0 only when both have ended.
    explicit Running(int& n) : count(n) { ++count; }
    ~Running() { --count; }
    int& count;
};

/// A changed user id: the lesson kept from before belongs to the other user's records.
void forgetLessonIfUserChanged(const std::string& before) {
    // `before` has to be read ahead of the id change. Signing in again under the same id keeps the
    // lesson.
    if (LocalData::Instance().UserId() != before) Context::selectedLesson = SelectedLesson::Default();
}

void start(Task<> routine) {
    if (auto* agent = base::CoroutineAgent::Instance()) agent->StartCoroutine(std::move(routine));
}

}  // namespace

UserInfoWindow::~UserInfoWindow() = default;

void UserInfoWindow::Init() {
    LobbyWindow::Init();
    ui_ = Handle<ui::UserInfoUI>(view<ui::UserInfoUI>());
    if (auto* screen = ui_.get()) screen->clickCallback = [this](Element_ e) { OnClick(e); };
}

void UserInfoWindow::OnShow(const std::any&) {
    if (auto* screen = ui_.get()) screen->Refresh();
}

void UserInfoWindow::Update() {
    if (uiManager().backPressed()) OnClick(Element_::ReturnBtn);
}

void UserInfoWindow::OnClick(Element_ element) {
    if (auto* audio = ClickAudio::Instance()) audio->Play(ClickAudio::Type::Main);
    auto* services = services::Services::main();
    auto* screen = ui_.get();
    // Release drops alive_, after which lock() gives nothing and the callbacks skip the screen.
    std::weak_ptr<UserInfoWindow*> window = alive_;
    switch (element) {
        case Element_::ReturnBtn: uiManager().SwitchTo(WindowType::MainWindow); break;
        case Element_::LoginByWechat:
        case Element_::LoginByApple: {
            // A sign-out still waiting for its new id would overwrite the id a sign-in stores.
            if (accountBusy()) {
                log::info("Sign-in ignored while the account is changing");
                return;
            }
            if (!services || !screen) return;
            if (element == Element_::LoginByWechat) {
                // Checked before the running circle is shown, so this early return leaves no
                // circle turning.
                if (!services->pay.IsWechatInstalled()) {
                    ui::PopupMessage::Show(kNoWeChatText);
                    return;
                }
                screen->ShowRunningCircle();
                services->pay.WechatLogin(LocalData::Instance().UserId(),
                                          [window](const services::Pay::WechatLoginResponse& r) {
                                              // The icon is fetched on its own; the sign-in does
                                              // not wait for the download, and a failed download
                                              // does not undo it.
                                              start(getIconTexture(r.iconUrl, window));
                                              signedIn(r.userId, r.nickname);
                                              if (auto w = window.lock()) (*w)->refreshAfterSignIn();
                                          });
            } else {
                screen->ShowRunningCircle();
                services->loginWithApple.Login(LocalData::Instance().UserId(),
                                               [window](const services::LoginWithApple::AppleLoginResponse& r) {
                                                   // This path has no nickname to pass on and fetches
                                                   // no icon.
                                                   signedIn(r.userId, "");
                                                   if (auto w = window.lock()) (*w)->refreshAfterSignIn();
                                               });
            }
            break;
        }
        case Element_::Logout:
            start(Logout());
            if (screen) screen->Refresh();
            break;
        case Element_::CloseCount:
            log::info("CloseCount");
            start(CloseCount());
            if (screen) screen->Refresh();
            break;
        default: log::error("Unprocessed {}", enumName(element)); break;
    }
}

// Uses no window, so it also works after the window was released. The error is caught here so that
// the lesson check below and the caller's refresh, which hides the running circle, still take
// place.
void UserInfoWindow::signedIn(const std::string& userId, const std::string& name) {
    auto* services = services::Services::main();
    const auto before = LocalData::Instance().UserId();
    if (services) {
        try {
            services::ServerUtils::LoginWithUserId(services->userData, userId, name);
        } catch (const std::exception& e) {
            // The new id is stored; its records come with the next start.
            log::error("Reload after sign-in failed: {}", e.what());
            ui::PopupMessage::Show(kNetworkErrorText);
        }
    }
    forgetLessonIfUserChanged(before);
}

void UserInfoWindow::refreshAfterSignIn() {
    if (auto* screen = ui_.get()) {
        screen->HideRunningCircle();
        screen->Refresh();
    }
}

// Gives the device another user id and then loads that user's records. The order matters: the
// lesson check and InitAsync both need the new id in place. An error in an awaited call passes to
// the caller, and CloseCount catches it.
Task<> UserInfoWindow::Logout() {
    Running running(running_);
    auto& s = LocalData::Instance();
    const auto before = s.UserId();
    s.SetIsLoggedin(false);
    // A stored temporary id is used again and cleared, so it serves one sign-out; with none
    // stored, a new id is requested from the server.
    if (!s.TempUserId().empty()) {
        s.SetUserId(s.TempUserId());
        s.SetTempUserId("");
    } else if (auto* services = services::Services::main()) {
        s.SetUserId(co_await services::ServerUtils::GetNewUserIdAsync(services->api()));
    }
    forgetLessonIfUserChanged(before);
    if (auto* services = services::Services::main()) {
        // The former user's data is reset before the load under the new id begins.
        services->userData.Reset();
        co_await services->userData.InitAsync(s.UserId());
    }
}

Task<> UserInfoWindow::CloseCount() {
    Running running(running_);
    // Kept before the sign-out, which replaces the stored id; read afterwards, it would name the
    // new user, and the wrong records would be deleted.
    const auto closing = LocalData::Instance().UserId();
    try {
        co_await Logout();
    } catch (const std::exception& e) {
        // The account is gone from this device all the same, so its records go too.
        log::error("Sign-out before closing the account failed: {}", e.what());
    }
    auto* services = services::Services::main();
    if (!services) co_return;
    // Runs after a failed sign-out too, and stands outside the handler because C++ does not allow
    // co_await inside a catch block.
    if (!co_await services->userData.DeleteUserData(closing)) ui::PopupMessage::Show(kNetworkErrorText);
}

// The address is taken by value because the response it came from may be gone while the download
// runs.
Task<> UserInfoWindow::getIconTexture(std::string url, std::weak_ptr<UserInfoWindow*> window) {
    log::info("Start getIconTexture, url: {}", url);
    auto* services = services::Services::main();
    if (url.empty() || !services) co_return;
    net::HttpOptions options;
    options.timeout = 20;
    auto response = co_await services->http().get(url, options);
    if (!response.ok()) {
        log::error("Error: {}", response.error);
        co_return;
    }
    // The picture is saved first because the screen is given the stored icon, not the downloaded
    // bytes. Without a window it is still saved, and only the display is skipped.
    if (!UserIconUtils::SavePicture(response.body)) co_return;
    if (auto w = window.lock())
        if (auto* screen = (*w)->ui_.get()) screen->SetUserIcon(UserIconUtils::GetUserIcon());
}

void UserInfoWindow::Release() {
    // Goes first, so that no sign-in or icon answer finds the window while its screen is being
    // taken down.
    alive_.reset();
    if (auto* screen = ui_.get()) screen->Release();
    ui_.reset();
    LobbyWindow::Release();
}

}  // namespace vesk::lobby
