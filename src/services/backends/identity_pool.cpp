#include "services/backends/identity_pool.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/net/url.h"

namespace vesk::services {

namespace {

using nlohmann::json;

constexpr const char* kContentType = "application/x-amz-json-1.1";
constexpr const char* kGetId = "AWSCognitoIdentityService.GetId";
constexpr const char* kGetCredentials = "AWSCognitoIdentityService.GetCredentialsForIdentity";
constexpr double kLatestExpiration = 9e9;  // s since 1970, near the end of the clock's range

json parseObject(const std::string& body, const char* what) {
    auto parsed = json::parse(body, nullptr, false);
    if (!parsed.is_object()) throw CloudError(std::string(what) + ": the answer is not a JSON object");
    return parsed;
}

/// A text member of an answer; one that is missing or of another kind reads as empty, which the caller refuses.
std::string text(const json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

IdentityPool::IdentityPool(net::Http& http, std::string poolId, const std::string& endpoint)
    : http_(http), poolId_(std::move(poolId)) {
    if (poolId_.find(':') == std::string::npos)
        throw std::invalid_argument("an identity pool is written as its region, a colon and its id");
    url_ = net::hostUrl(endpoint.empty() ? endpointOf(poolId_) : endpoint) + "/";
}

std::string IdentityPool::endpointOf(const std::string& poolId) {
    auto region = poolId.substr(0, poolId.find(':'));
    return "https://cognito-identity." + region + ".amazonaws.com" + (region.starts_with("cn-") ? ".cn" : "");
}

bool IdentityPool::refused(const net::HttpResponse& response) {
    if (response.outcome != net::HttpOutcome::ProtocolError) return false;
    auto body = json::parse(response.body, nullptr, false);
    if (!body.is_object()) return false;
    auto type = text(body, "__type");
    return type.find("ExpiredToken") != std::string::npos || type.find("UnrecognizedClient") != std::string::npos ||
           type.find("InvalidSignature") != std::string::npos;
}

bool IdentityPool::fresh() const {
    return credentials_ && std::chrono::system_clock::now() + kRenewMargin < credentials_->expiration;
}

net::HttpOptions IdentityPool::options(const char* target, std::optional<double> timeout) const {
    net::HttpOptions options;
    options.headers = {{"X-Amz-Target", target}, {"Content-Type", kContentType}};
    options.timeout = timeout;
    return options;
}

void IdentityPool::takeIdentity(const net::HttpResponse& response) {
    auto answer = parseObject(cloudAnswer(response, "GetId"), "GetId");
    identityId_ = text(answer, "IdentityId");
    if (identityId_.empty()) throw CloudError("GetId: the answer names no identity");
}

void IdentityPool::takeCredentials(const net::HttpResponse& response) {
    const char* what = "GetCredentialsForIdentity";
    auto answer = parseObject(cloudAnswer(response, what), what);
    auto c = answer.find("Credentials");
    if (c == answer.end() || !c->is_object()) throw CloudError(std::string(what) + ": no credentials");
    Credentials credentials;
    credentials.accessKeyId = text(*c, "AccessKeyId");
    credentials.secretKey = text(*c, "SecretKey");
    credentials.sessionToken = text(*c, "SessionToken");
    auto expiration = c->find("Expiration");
    double seconds = expiration != c->end() && expiration->is_number() ? expiration->get<double>() : 0;
    // Seconds since 1970 that the clock can hold; beyond them the conversion would be undefined.
    if (!(std::abs(seconds) < kLatestExpiration))
        throw CloudError(std::string(what) + ": an expiration beyond any date");
    credentials.expiration = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds)));
    if (credentials.accessKeyId.empty() || credentials.secretKey.empty())
        throw CloudError(std::string(what) + ": incomplete credentials");
    credentials_ = std::move(credentials);
}

void IdentityPool::renewBlocking(const std::function<double()>& secondsLeft) {
    if (fresh()) return;
    if (identityId_.empty())
        takeIdentity(
            net::fetchBlocking("POST", url_, json{{"IdentityPoolId", poolId_}}.dump(), options(kGetId, secondsLeft())));
    takeCredentials(net::fetchBlocking("POST", url_, json{{"IdentityId", identityId_}}.dump(),
                                       options(kGetCredentials, secondsLeft())));
}

Task<> IdentityPool::renew() {
    if (fresh()) co_return;
    if (identityId_.empty())
        takeIdentity(
            co_await http_.post(url_, json{{"IdentityPoolId", poolId_}}.dump(), options(kGetId, std::nullopt)));
    takeCredentials(
        co_await http_.post(url_, json{{"IdentityId", identityId_}}.dump(), options(kGetCredentials, std::nullopt)));
}

net::AwsSigning IdentityPool::signing(const std::string& region, const std::string& service) const {
    if (!credentials_) throw CloudError("the credentials were refused meanwhile");
    return {"aws:amz:" + region + ":" + service, credentials_->accessKeyId, credentials_->secretKey,
            credentials_->sessionToken};
}

std::string cloudAnswer(const net::HttpResponse& response, const std::string& what) {
    if (response.ok()) return response.body;
    std::string reason = response.error;
    if (response.outcome == net::HttpOutcome::ProtocolError) {
        auto body = json::parse(response.body, nullptr, false);
        if (body.is_object()) {
            auto type = text(body, "__type");
            auto message = body.contains("message") ? text(body, "message") : text(body, "Message");
            reason = type.substr(type.find('#') + 1) + ": " + message;
        }
    }
    throw CloudError(what + " failed: " + reason);
}

}  // namespace vesk::services
