#pragma once
/// Web requests that never block the frame: GET, HEAD and, for the services that need them, signed POSTs.
/// Transfers advance once a frame on the main thread, and every callback and awaiting routine resumes there.
/// A request belongs to whoever holds its `Task`: dropping the task cancels the transfer, and nothing of it is
/// called afterwards.
///
///     auto response = co_await http.get(hostUrl(webHost) + "/ConnectionTest/data");
///     if (response.outcome != HttpOutcome::Success) log::warn("no connection: {}", response.error);
///
/// Only http and https are spoken, also when following redirects, and certificates are always verified.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/task.h"

namespace vesk::net {

enum class HttpOutcome {
    Success,          ///< an answer with a status below 400
    ProtocolError,    ///< an answer with a status of 400 or more
    ConnectionError,  ///< no answer: refused, unresolved, timed out, refused certificate, forbidden redirect
    DataError,        ///< the answer broke off, or its receiver refused it
};

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// Takes a body as it arrives, for downloads too large to keep in memory.
struct HttpReceiver {
    /// Called once with the final status and headers, before the first chunk (at the end for an empty body);
    /// false refuses the answer.
    std::function<bool(long status, const HttpHeaders& headers)> onStatus;
    /// Called for each piece of the body; false stops the transfer.
    std::function<bool(std::span<const std::byte> chunk)> onChunk;
};

/// Signs a request with AWS Signature Version 4.
struct AwsSigning {
    std::string provider;  ///< "aws:amz:<region>:<service>", as "aws:amz:cn-north-1:dynamodb"
    std::string accessKeyId;
    std::string secretAccessKey;
    std::string sessionToken;  ///< sent as X-Amz-Security-Token when not empty
};

constexpr double kDefaultConnectTimeout = 10;  ///< s to establish the connection
constexpr double kDefaultStallTime = 30;       ///< s below `kStallSpeed` before a transfer counts as stalled
constexpr long kStallSpeed = 1;                ///< bytes per second
constexpr long kMaxRedirects = 10;

struct HttpOptions {
    HttpHeaders headers;
    std::optional<double> timeout;  ///< s for the whole transfer; none: no limit but the stall time
    double connectTimeout = kDefaultConnectTimeout;
    double stallTime = kDefaultStallTime;
    std::optional<AwsSigning> signing;
    /// When set, the body goes here and not into the response.
    std::shared_ptr<HttpReceiver> receiver;
};

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::ConnectionError;
    long status = 0;  ///< 0 when no answer came
    std::string body;
    HttpHeaders headers;  ///< of the final answer, after redirects
    std::string error;    ///< what went wrong, empty on success
    std::string url;      ///< the address that answered, after redirects

    bool ok() const { return outcome == HttpOutcome::Success; }
    /// A header of the answer by name, in any case.
    std::optional<std::string> header(std::string_view name) const;
};

class Http {
public:
    Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;
    /// Cancels every transfer; routines awaiting them do not resume.
    ~Http();

    Task<HttpResponse> get(std::string url, HttpOptions options = {});
    Task<HttpResponse> head(std::string url, HttpOptions options = {});
    Task<HttpResponse> post(std::string url, std::string body, HttpOptions options = {});

    /// The same with a callback, called on the main thread in the frame after the answer, unless the returned
    /// task has been dropped by then.
    Task<> get(std::string url, HttpOptions options, std::function<void(const HttpResponse&)> done);
    Task<> head(std::string url, HttpOptions options, std::function<void(const HttpResponse&)> done);

    /// Transfers under way.
    std::size_t active() const;

    struct Impl;

private:
    Task<HttpResponse> send(std::string method, std::string url, std::string body, HttpOptions options);
    static Task<> deliver(Task<HttpResponse> request, std::function<void(const HttpResponse&)> done,
                          std::shared_ptr<int> alive);
    std::shared_ptr<Impl> impl_;
};

/// Sends a request and waits for its answer on the calling thread, for the few calls that must finish before the
/// frame goes on. Give it a short `timeout`: the frame stalls for as long as the transfer takes.
HttpResponse fetchBlocking(std::string method, std::string url, std::string body = {}, HttpOptions options = {});

/// The MD5 digest of a file as 32 lower-case hexadecimal digits; none when it cannot be read. Safe on a worker.
std::optional<std::string> md5Hex(const std::filesystem::path& file);
/// The 16 raw bytes of the MD5 digest of `bytes`.
std::string md5Bytes(std::string_view bytes);

}  // namespace vesk::net
