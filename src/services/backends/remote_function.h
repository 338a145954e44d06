#pragma once
/// A serverless function in the cloud, called with a JSON payload and answered with one, its requests signed with
/// the anonymous credentials of an identity pool. Only a developer page calls one.

#include <string>

#include "engine/core/task.h"
#include "engine/net/http.h"
#include "services/backends/identity_pool.h"

namespace vesk::services {

class RemoteFunction {
public:
    static constexpr const char* kRegion = "cn-northwest-1";

    /// `endpoint` is the function service as `net::hostUrl` takes it; empty: the one of `kRegion`.
    /// Throws `std::invalid_argument` for an endpoint it cannot use.
    RemoteFunction(net::Http& http, IdentityPool& pool, const std::string& endpoint = {});

    /// The function service of a region.
    static std::string endpointOf(const std::string& region);

    /// Runs `function` with `payload` and waits for its answer, which it gives as text. `CloudError` when the call
    /// fails or the function itself reports an error.
    Task<std::string> invoke(std::string function, std::string payload);

private:
    net::Http& http_;
    IdentityPool& pool_;
    std::string url_;
};

}  // namespace vesk::services
