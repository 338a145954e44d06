#pragma once
/// Anonymous credentials of a cloud identity pool: an identity asked for once, then short-lived keys for it,
/// fetched on first need and again when they run out or a service refuses them. The cloud user table and the
/// developer page's function call sign their requests with them.

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/task.h"
#include "engine/net/http.h"

namespace vesk::services {

/// A cloud call that failed: no answer, an answer the service refused, or one that is not its kind.
class CloudError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IdentityPool {
public:
    /// Keys are renewed this long before they run out.
    static constexpr std::chrono::minutes kRenewMargin{5};

    /// `poolId` is "<region>:<uuid>"; `endpoint` the identity service, empty for the one of the pool's region.
    /// Throws `std::invalid_argument` for a pool or endpoint it cannot use.
    IdentityPool(net::Http& http, std::string poolId, const std::string& endpoint = {});

    /// The identity service of a pool's region.
    static std::string endpointOf(const std::string& poolId);
    /// Whether an answer says the keys it was signed with are no good (run out, revoked, unknown).
    static bool refused(const net::HttpResponse& response);

    /// Fetches keys unless good ones are at hand, waiting on this thread at most `secondsLeft()` a request.
    void renewBlocking(const std::function<double()>& secondsLeft);
    /// The same, awaited.
    Task<> renew();
    /// Drops the keys, so that the next call fetches new ones.
    void forget() { credentials_.reset(); }

    /// How to sign a request to `service` in `region` with the keys at hand; `CloudError` when there are none.
    net::AwsSigning signing(const std::string& region, const std::string& service) const;

private:
    struct Credentials {
        std::string accessKeyId, secretKey, sessionToken;
        std::chrono::system_clock::time_point expiration;
    };
    bool fresh() const;
    net::HttpOptions options(const char* target, std::optional<double> timeout) const;
    void takeIdentity(const net::HttpResponse& response);
    void takeCredentials(const net::HttpResponse& response);

    net::Http& http_;
    std::string poolId_;
    std::string url_;
    std::string identityId_;
    std::optional<Credentials> credentials_;
};

/// The body of a successful answer; `CloudError` naming `what` and the service's reason otherwise.
std::string cloudAnswer(const net::HttpResponse& response, const std::string& what);

}  // namespace vesk::services
