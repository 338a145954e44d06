/*
 * Tests the connection with HEAD requests for one fixed path, in two degrees of strictness. The
 * awaitable form repeats until an answer is a success or the tries run out; the callback form
 * starts probe, which asks once and reports through the callback.
 */
#include "services/net_utils.h"

#include "engine/core/log.h"

namespace vesk::services {

namespace {
const char* outcomeName(net::HttpOutcome outcome) {
    switch (outcome) {
        case net::HttpOutcome::Success: return "Success";
        case net::HttpOutcome::ProtocolError: return "ProtocolError";
        case net::HttpOutcome::ConnectionError: return "ConnectionError";
        case net::HttpOutcome::DataError: return "DataProcessingError";
    }
    return "Unknown";
}
}  // namespace

Task<bool> NetUtils::IsHaveConnect() {
    for (int attempt = 0; attempt < kTries; ++attempt) {
        auto response = co_await web_.head(kPath);
        if (response.ok()) {
            log::info("Connection test 01: result:{}, haveConnection:True", outcomeName(response.outcome));
            co_return true;
        }
        log::warn("Connection test 02, Exception: {} {}", outcomeName(response.outcome), response.error);
        co_await NextFrame();
    }
    co_return false;
}

void NetUtils::IsHaveConnect(std::function<void(bool)> callback) {
    routines_.start(probe(std::move(callback)));
}

Task<> NetUtils::probe(std::function<void(bool)> callback) {
    net::HttpOptions options;
    options.timeout = kLenientTimeout;
    auto response = co_await web_.head(kPath, options);
    // A reply with an HTTP error status, such as 404, still proves that the host was reached, so
    // ConnectionError alone counts as no connection.
    bool connected = response.outcome != net::HttpOutcome::ConnectionError;
    log::info("Check Net Connection Result: {}", connected ? "True" : "False");
    if (callback) callback(connected);
}

}  // namespace vesk::services
