#pragma once
/// The account window: signs in with WeChat (or Apple, where the platform has it), signs out to the id the device
/// had before, and closes an account by deleting its cloud records. Sign-out and closing run to their end also
/// when the lobby goes meanwhile; only what they would show is dropped then.

#include <any>
#include <memory>
#include <string>

#include "engine/core/task.h"
#include "lobby/lobby_window.h"
#include "lobby/ui/user_info_ui.h"

namespace vesk::lobby {

class UserInfoWindow : public LobbyWindow {
public:
    static constexpr const char* kNoWeChatText = "您未安装微信，请安装后重试!";
    static constexpr const char* kNetworkErrorText = "网络错误，请稍后重试";

    explicit UserInfoWindow(LobbyUIManager& manager) : LobbyWindow(WindowType::UserInfo, manager) {}
    ~UserInfoWindow() override;

    void Init() override;
    void OnShow(const std::any& parameters) override;
    void Update() override;
    void Release() override;
    void OnClick(ui::UserInfoUI::Element_ element);

    /// Signs out: back to the kept id, or to a new one from the web API, and loads its records.
    static Task<> Logout();
    /// Signs out, then deletes the records of the id that was signed in.
    static Task<> CloseCount();
    /// Whether a sign-out or an account closing is still running.
    static bool accountBusy() { return running_ > 0; }
    /// Stores the sign-in's user and loads its records, whether or not the window is still there.
    static void signedIn(const std::string& userId, const std::string& name);

    ui::UserInfoUI* ui() const { return ui_.get(); }

private:
    void refreshAfterSignIn();
    static Task<> getIconTexture(std::string url, std::weak_ptr<UserInfoWindow*> window);

    Handle<ui::UserInfoUI> ui_;
    std::shared_ptr<UserInfoWindow*> alive_ = std::make_shared<UserInfoWindow*>(this);
    static inline int running_ = 0;
};

}  // namespace vesk::lobby
