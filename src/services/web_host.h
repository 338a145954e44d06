#pragma once
/// A web host as the services see it: requests by path. The remote one sends them to the host of a setting; a local
/// one answers in the process, so that nothing leaves the machine while no host is set.

#include <functional>
#include <string>

#include "engine/core/task.h"
#include "engine/net/http.h"

namespace vesk::services {

/// The agreement pages on the maker's web site.
constexpr const char* kUserAgreementPath = "/aggrement/";
constexpr const char* kPrivacyAgreementPath = "/privacyaggrement/";

class WebHost {
public:
    virtual ~WebHost() = default;

    /// `path` starts with "/" and may carry a query.
    virtual Task<net::HttpResponse> get(std::string path, net::HttpOptions options = {}) = 0;
    virtual Task<net::HttpResponse> head(std::string path, net::HttpOptions options = {}) = 0;
    /// The full address of a path, for the diagnostic log.
    virtual std::string address(const std::string& path) const = 0;
};

/// Sends every request to one host through the web client.
class RemoteWebHost : public WebHost {
public:
    /// `setting` as `net::hostUrl` takes it; throws `std::invalid_argument` for one it refuses.
    RemoteWebHost(net::Http& http, std::string_view setting);

    Task<net::HttpResponse> get(std::string path, net::HttpOptions options = {}) override;
    Task<net::HttpResponse> head(std::string path, net::HttpOptions options = {}) override;
    std::string address(const std::string& path) const override { return base_ + path; }

private:
    net::Http& http_;
    std::string base_;
};

/// Answers in the process, from a function of method and path, in the frame after the request as a web host would:
/// a HEAD with the body's length, a "Range" from a byte on with the rest (416 when nothing is left), and a body for
/// a receiver in pieces over the following frames.
class LocalWebHost : public WebHost {
public:
    using Answer = std::function<net::HttpResponse(const std::string& method, const std::string& path)>;
    explicit LocalWebHost(Answer answer) : answer_(std::move(answer)) {}

    Task<net::HttpResponse> get(std::string path, net::HttpOptions options = {}) override;
    Task<net::HttpResponse> head(std::string path, net::HttpOptions options = {}) override;
    std::string address(const std::string& path) const override { return "local:" + path; }

    /// Answers of the usual shapes.
    static net::HttpResponse ok(std::string body);
    static net::HttpResponse status(long status);

    /// Bytes a receiver gets in one frame.
    static constexpr std::size_t kPieceBytes = 192 * 1024;

private:
    Task<net::HttpResponse> answer(std::string method, std::string path, net::HttpOptions options);
    Answer answer_;
};

}  // namespace vesk::services
