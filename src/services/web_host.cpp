#include "services/web_host.h"

#include "engine/net/url.h"

namespace vesk::services {

namespace {
constexpr long kHttpOk = 200;
constexpr long kFirstErrorStatus = 400;
}  // namespace

RemoteWebHost::RemoteWebHost(net::Http& http, std::string_view setting) : http_(http), base_(net::hostUrl(setting)) {}

Task<net::HttpResponse> RemoteWebHost::get(std::string path, net::HttpOptions options) {
    return http_.get(base_ + path, std::move(options));
}

Task<net::HttpResponse> RemoteWebHost::head(std::string path, net::HttpOptions options) {
    return http_.head(base_ + path, std::move(options));
}

Task<net::HttpResponse> LocalWebHost::get(std::string path, net::HttpOptions) {
    return answer("GET", std::move(path));
}

Task<net::HttpResponse> LocalWebHost::head(std::string path, net::HttpOptions) {
    return answer("HEAD", std::move(path));
}

Task<net::HttpResponse> LocalWebHost::answer(std::string method, std::string path) {
    co_await NextFrame();
    auto response = answer_(method, path);
    response.url = address(path);
    if (method == "HEAD") response.body.clear();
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
