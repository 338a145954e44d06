#pragma once
/// The user id of the install and the sign-ins that switch it: a new id from the app's web API, WeChat through the
/// host and the web API's code exchange, and Apple through the platform's sign-in, linked in the user table.
///
/// A sign-in that yields no user id has failed: nothing is stored and nobody is called back, or the device would be
/// signed in under an empty id. Sign-in codes never reach the diagnostic log.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/task.h"
#include "engine/host/host.h"
#include "services/user_data.h"
#include "services/web_host.h"

namespace vesk::services {

/// Shows a short message to the learner; the lobby sets how.
using Toast = std::function<void(const std::string& text)>;

struct ServerUtils {
    static constexpr int kNewUserIdTries = 3;
    static constexpr double kNewUserIdRetryWait = 1;  ///< s of game time

    /// GET "/api/new_uid": the whole body, unchanged; "" when the request failed (logged).
    static Task<std::string> GetNewUserIdAsync(WebHost& api);
    /// Up to `tries` requests, `wait` seconds apart (also after the last empty answer); the first non-empty id, or "".
    static Task<std::string> GetNewUserIdWithRetries(WebHost& api, int tries = kNewUserIdTries,
                                                     double wait = kNewUserIdRetryWait);
    /// Marks the device signed in as `userName`; for another user id, keeps the current one to return to, stores the
    /// new one and reloads the records (blocking; the table's error reaches the caller). An empty id is refused.
    static void LoginWithUserId(UserData& userData, const std::string& userId, const std::string& userName);
};

/// `text` as one segment of a path, percent-encoded; none for "." and "..", which would change the path.
std::optional<std::string> pathSegment(const std::string& text);

/// The WeChat sign-in: the host asks WeChat for a code, and the web API exchanges it for the user.
class Pay {
public:
    static constexpr const char* kFailedText = "出现错误，请稍后重试";
    static constexpr const char* kNetworkErrorText = "网络错误，请稍后重试";

    struct WechatLoginResponse {
        std::string userId;
        std::string unionID;
        std::int32_t sex = 0;
        std::string nickname;
        std::string iconUrl;
    };
    using Callback = std::function<void(const WechatLoginResponse&)>;

    Pay(host::Host& host, WebHost& api, Toast toast) : host_(host), api_(api), toast_(std::move(toast)) {}

    bool IsWechatInstalled();
    /// Replaces the user id and callback of a sign-in still under way; `callback` runs once for a successful one.
    void WechatLogin(std::string uid, Callback callback);
    /// The host's answer: the authorisation code, empty when WeChat refused.
    void WechatLoginCallback(const std::string& code);

    /// Reads an exchange answer; a key that is missing leaves its field empty. Throws for a body that is not JSON.
    static WechatLoginResponse parseResponse(const std::string& body);

private:
    Task<> exchange(std::string code);
    void fail(const std::string& why);

    host::Host& host_;
    WebHost& api_;
    Toast toast_;
    std::string uid_;
    Callback callback_;
    Routines routines_;
};

/// The platform's Sign in with Apple; absent on a desktop.
class AppleSignIn {
public:
    virtual ~AppleSignIn() = default;
    /// Asks for an Apple ID with e-mail and full name; `done` gets the Apple user identifier, or none and the
    /// platform's authorisation error code.
    virtual void login(std::function<void(std::optional<std::string> appleId, int errorCode)> done) = 0;
};

class LoginWithApple {
public:
    struct AppleLoginResponse {
        std::string userId;   ///< the user id to use after linking
        std::string unionId;  ///< the Apple user id
    };

    /// `platform` may be null: then no sign-in happens.
    LoginWithApple(host::Host& host, UserData& userData, AppleSignIn* platform)
        : host_(host), userData_(userData), platform_(platform) {}

    /// Calls `loginResponse` at most once, only for a sign-in whose link is in the table.
    void Login(std::string userId, std::function<void(const AppleLoginResponse&)> loginResponse);

private:
    host::Host& host_;
    UserData& userData_;
    AppleSignIn* platform_;
};

/// Where the host's verification-code input would report; no screen shows that input yet.
class VerificationCodeBridge {
public:
    void Show() {}
    void Hide() {}
    void SetTransform(float, float, float, float) {}
    /// Called by the host when the code has been typed.
    void OnInputFinished();

    std::function<void()> InputFinishCallback;
};

}  // namespace vesk::services
