/*
 * Answers requests by path either through the HTTP client, with a base address put in front, or in
 * the process from a callback. Both local request kinds go through `answer`, which gets the
 * response, cuts it to the requested range, records the length, drops a HEAD's body and last feeds
 * a receiver. That order matters: the length must follow the cut and precede the dropping of the
 * body.
 */
#include "services/web_host.h"

#include <charconv>
#include <span>

#include "engine/net/url.h"

namespace vesk::services {

namespace {
constexpr long kHttpOk = 200;
constexpr long kHttpPartial = 206;
constexpr long kRangeNotSatisfiable = 416;
constexpr long kFirstErrorStatus = 400;
}  // namespace

RemoteWebHost::RemoteWebHost(net::Http& http, std::string_view setting) : http_(http), base_(net::hostUrl(setting)) {}

Task<net::HttpResponse> RemoteWebHost::get(std::string path, net::HttpOptions options) {
    return http_.get(base_ + path, std::move(options));
}

Task<net::HttpResponse> RemoteWebHost::head(std::string path, net::HttpOptions options) {
    return http_.head(base_ + path, std::move(options));
}

Task<net::HttpResponse> LocalWebHost::get(std::string path, net::HttpOptions options) {
    return answer("GET", std::move(path), std::move(options));
}

Task<net::HttpResponse> LocalWebHost::head(std::string path, net::HttpOptions options) {
    return answer("HEAD", std::move(path), std::move(options));
}

namespace {
/// The first byte a "bytes=N-" header asks for; 0 for none.
std::size_t rangeStart(const net::HttpOptions& options) {
    for (const auto& [name, value] : options.headers) {
        if (name != "Range" || !value.starts_with("bytes=")) continue;
        std::size_t from = 0;
        // Skips the six characters of "bytes=" and stops at the dash, so "bytes=500-" gives 500
        // and an end position is ignored. "bytes=-500" does not parse as unsigned and leaves 0,
        // the whole body.
        std::from_chars(value.data() + 6, value.data() + value.size(), from);
        return from;
    }
    return 0;
}
}  // namespace

Task<net::HttpResponse> LocalWebHost::answer(std::string method, std::string path, net::HttpOptions options) {
    // The arguments are taken by value, so they survive this suspension even if the caller's own
    // strings are gone.
    co_await NextFrame();
    auto response = answer_(method, path);
    response.url = address(path);
    if (response.ok()) {
        if (std::size_t from = rangeStart(options); from > 0 && method == "GET") {
            // With 1000 bytes, a start of 999 gives a 206 with one byte, while 1000 already has
            // nothing left and gives 416.
            if (from >= response.body.size()) {
                response = status(kRangeNotSatisfiable);
            } else {
                response.status = kHttpPartial;
                response.body.erase(0, from);
            }
        }
        response.headers.emplace_back("Content-Length", std::to_string(response.body.size()));
    }
    if (method == "HEAD") response.body.clear();
    auto receiver = options.receiver;
    if (!receiver || method == "HEAD") co_return response;
    // A receiver takes the body as a host's would arrive: after the status, piece by piece.
    auto body = std::move(response.body);
    response.body.clear();
    // A refusal turns only a good answer into a data error; an HTTP error keeps its own outcome
    // and message.
    if (receiver->onStatus && !receiver->onStatus(response.status, response.headers)) {
        if (response.ok()) {
            response.outcome = net::HttpOutcome::DataError;
            response.error = "the receiver refused the answer";
        }
        co_return response;
    }
    // A body of 500000 bytes goes out as 196608, 196608 and 106784 bytes over three frames, the
    // first in the same frame as the status. An empty body makes no `onChunk` call.
    for (std::size_t at = 0; at < body.size(); at += kPieceBytes) {
        if (at > 0) co_await NextFrame();
        // The piece is a view into `body`, valid only during the callback's turn; a receiver that
        // needs the bytes later must copy them.
        auto piece = std::string_view(body).substr(at, kPieceBytes);
        if (receiver->onChunk && !receiver->onChunk(std::as_bytes(std::span(piece.data(), piece.size())))) {
            response.outcome = net::HttpOutcome::DataError;
            response.error = "the receiver refused the answer";
            co_return response;
        }
    }
    co_return response;
}

net::HttpResponse LocalWebHost::ok(std::string body) {
    net::HttpResponse r;
    r.outcome = net::HttpOutcome::Success;
    r.status = kHttpOk;
    r.body = std::move(body);
    return r;
}

net::HttpResponse LocalWebHost::status(long status) {
    net::HttpResponse r;
    r.status = status;
    r.outcome = status >= kFirstErrorStatus ? net::HttpOutcome::ProtocolError : net::HttpOutcome::Success;
    if (status >= kFirstErrorStatus) r.error = "HTTP " + std::to_string(status);
    return r;
}

}  // namespace vesk::services
