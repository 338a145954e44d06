/*
 * Obtains user ids and carries out the sign-ins that change the current user. A WeChat sign-in
 * goes from the host's code to a web request and then to the stored callback; an Apple one goes
 * from the platform's answer to a link in the user table. Both hand the resulting id to their
 * caller and don't switch the user themselves. The switch is made by LoginWithUserId, which
 * updates the local settings and then the cached records.
 */
#include "services/sign_in.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/net/url.h"
#include "foundation/settings/local_data.h"

namespace vesk::services {

Task<std::string> ServerUtils::GetNewUserIdAsync(WebHost& api) {
    auto response = co_await api.get("/api/new_uid");
    if (!response.ok()) {
        log::error("GetNewUserIdAsync exception {}", response.error);
        co_return "";
    }
    co_return response.body;
}

// A failed request and an empty body both count as an empty id and are tried again. With `tries`
// at 0 no request is sent.
Task<std::string> ServerUtils::GetNewUserIdWithRetries(WebHost& api, int tries, double wait) {
    for (int attempt = 0; attempt < tries; ++attempt) {
        auto id = co_await GetNewUserIdAsync(api);
        if (!id.empty()) co_return id;
        co_await Seconds(wait);
    }
    co_return "";
}

void ServerUtils::LoginWithUserId(UserData& userData, const std::string& userId, const std::string& userName) {
    if (userId.empty()) {
        log::error("A sign-in without a user id is refused");
        return;
    }
    auto& settings = LocalData::Instance();
    settings.SetIsLoggedin(true);
    settings.SetUserName(userName);
    // Signing in again under the same id updates the flag and the name but keeps the cached
    // records.
    if (userId == settings.UserId()) return;
    // Must come before SetUserId, or the id to return to would already be the new one.
    settings.SetTempUserId(settings.UserId());
    settings.SetUserId(userId);
    // Reload fetches only records that are absent, so without this the former user's records would
    // stay in place under the new id.
    userData.Reset();
    userData.Reload(userId);
}

std::optional<std::string> pathSegment(const std::string& text) {
    if (text == "." || text == "..") return std::nullopt;
    return net::urlEscape(text);
}

bool Pay::IsWechatInstalled() {
    bool installed = host_.weChatInstalled();
    log::info("Is installed: {}", installed);
    return installed;
}

void Pay::WechatLogin(std::string uid, Callback callback) {
    uid_ = std::move(uid);
    callback_ = std::move(callback);
    host_.requestWeChatLogin([this](const std::string& code) { WechatLoginCallback(code); });
}

void Pay::WechatLoginCallback(const std::string& code) {
    log::info("WeChat sign-in answered");
    if (code.empty()) {
        if (toast_) toast_(kFailedText);
        return;
    }
    routines_.start(exchange(code));
}

void Pay::fail(const std::string& why) {
    if (toast_) toast_(kNetworkErrorText);
    log::error("getAccessToken error: {}", why);
}

// Takes the code by value because the coroutine can still be running after the host's string is
// gone.
Task<> Pay::exchange(std::string code) {
    auto uid = pathSegment(uid_);
    auto codeSegment = pathSegment(code);
    if (!uid || !codeSegment) {
        fail("the user id or the code is not a path segment");
        co_return;
    }
    auto response = co_await api_.get("/api/" + *uid + "/" + *codeSegment);
    if (!response.ok()) {
        fail(response.error);
        co_return;
    }
    WechatLoginResponse answer;
    try {
        answer = parseResponse(response.body);
    } catch (const std::exception& e) {
        fail(std::string("the answer is not JSON: ") + e.what());
        co_return;
    }
    if (answer.userId.empty()) {
        fail("the answer names no user");
        co_return;
    }
    // Runs from a copy, since the callback may start another sign-in and so replace `callback_`
    // while it is being called.
    auto callback = callback_;
    if (callback) callback(answer);
}

// Throws for JSON that is not an object too; exchange turns either error into the network message.
// A key of the wrong type is treated like a missing one, so its field keeps its default.
Pay::WechatLoginResponse Pay::parseResponse(const std::string& body) {
    auto json = nlohmann::json::parse(body);
    if (!json.is_object()) throw std::invalid_argument("the answer is not a JSON object");
    WechatLoginResponse r;
    auto text = [&](const char* key, std::string& out) {
        if (auto it = json.find(key); it != json.end() && it->is_string()) out = it->get<std::string>();
    };
    text("userId", r.userId);
    text("unionID", r.unionID);
    text("nickname", r.nickname);
    text("iconUrl", r.iconUrl);
    if (auto it = json.find("sex"); it != json.end() && it->is_number_integer()) r.sex = it->get<std::int32_t>();
    return r;
}

void LoginWithApple::Login(std::string userId, std::function<void(const AppleLoginResponse&)> loginResponse) {
    if (!platform_ || !host_.appleSignInAvailable()) return;
    platform_->login([this, userId, loginResponse](std::optional<std::string> appleId, int errorCode) {
        if (!appleId) {
            log::error("Login failed, error {}", errorCode);
            return;
        }
        log::info("Login success, appleId {}", *appleId);
        // The id that comes back may differ from `userId`: an Apple account linked earlier yields
        // the user it was linked to, and that is the one to sign in.
        auto linked = userData_.AddAppleLoginEntry(userId, *appleId);
        if (linked.empty()) {
            log::error("Login failed, the Apple account could not be linked");
            return;
        }
        if (loginResponse) loginResponse({linked, *appleId});
    });
}

// The local copy lets the callback replace or clear InputFinishCallback while it runs.
void VerificationCodeBridge::OnInputFinished() {
    log::info("VerificationCodeBridge Input Finished.");
    auto callback = InputFinishCallback;
    if (callback) callback();
}

}  // namespace vesk::services
