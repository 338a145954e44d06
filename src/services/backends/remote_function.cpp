#include "services/backends/remote_function.h"

#include "engine/net/url.h"

namespace vesk::services {

namespace {
constexpr const char* kInvocations = "/2015-03-31/functions/";
}  // namespace

RemoteFunction::RemoteFunction(net::Http& http, IdentityPool& pool, const std::string& endpoint)
    : http_(http), pool_(pool), url_(net::hostUrl(endpoint.empty() ? endpointOf(kRegion) : endpoint)) {}

std::string RemoteFunction::endpointOf(const std::string& region) {
    return "https://lambda." + region + ".amazonaws.com" + (region.starts_with("cn-") ? ".cn" : "");
}

Task<std::string> RemoteFunction::invoke(std::string function, std::string payload) {
    auto url = url_ + kInvocations + net::urlEscape(function) + "/invocations";
    // Keys the service refuses (run out early, or revoked) are renewed once and the call tried again.
    for (int attempt = 0;; ++attempt) {
        co_await pool_.renew();
        net::HttpOptions options;
        options.headers = {{"X-Amz-Invocation-Type", "RequestResponse"}, {"Content-Type", "application/json"}};
        options.signing = pool_.signing(kRegion, "lambda");
        auto response = co_await http_.post(url, payload, options);
        if (IdentityPool::refused(response)) {
            pool_.forget();
            if (attempt == 0) continue;
        }
        auto answer = cloudAnswer(response, "Invoke " + function);
        if (auto failed = response.header("X-Amz-Function-Error"))
            throw CloudError("Invoke " + function + " failed: the function reports " + *failed);
        co_return answer;
    }
}

}  // namespace vesk::services
