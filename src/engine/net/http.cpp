/*
 * Runs web requests through one curl multi handle that a posted pump drives without blocking. A
 * request becomes a Transfer, which curl fills through static callbacks; the pump collects ended
 * transfers, turns curl's result into an outcome and then completes the event the request's
 * coroutine waits on. Starting or cancelling from inside a callback is put off until curl returns,
 * because curl forbids changing its set of handles there. The client's state has no lock and
 * belongs to the thread that runs the pump. Blocking requests share the setup and the outcome
 * rules but bypass the pump, and two MD5 helpers stand apart from all this.
 */
#include "engine/net/http.h"

#include <curl/curl.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>

#include "engine/core/log.h"

namespace vesk::net {

namespace {

constexpr long kMillisecondsPerSecond = 1000;
constexpr char kProtocols[] = "http,https";

long milliseconds(double seconds) {
    return static_cast<long>(seconds * kMillisecondsPerSecond);
}

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The cast matters: tolower is undefined for negative values, which a plain char
               // may hold for bytes above 127.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

void initialiseCurl() {
    static std::once_flag once;
    // Both the client and fetchBlocking come through here, possibly from different threads, and
    // the flag makes them share one global initialisation.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Maps the codes of failed transfers; finish asks only after ruling out a status of 400 or more
// and a refusal. A timeout falls under the default, so it is a ConnectionError even if part of the
// body had arrived.
HttpOutcome outcomeOf(CURLcode code) {
    switch (code) {
        case CURLE_PARTIAL_FILE:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_WRITE_ERROR:
        case CURLE_FILESIZE_EXCEEDED:
        case CURLE_RECV_ERROR: return HttpOutcome::DataError;
        default: return HttpOutcome::ConnectionError;
    }
}

}  // namespace

std::optional<std::string> HttpResponse::header(std::string_view name) const {
    // The first match wins, so of several headers with one name, such as Set-Cookie, the later
    // ones must be read from the list itself.
    for (const auto& [key, value] : headers)
        if (sameName(key, name)) return value;
    return std::nullopt;
}

/// One transfer: its curl handle, what it has received, and the event its request routine waits for.
struct Transfer {
    // curl keeps raw pointers to this object, its error buffer and its header list, so a Transfer
    // must stay at its address while the handle is in use; it is held by shared pointer for that.
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    HttpOptions options;
    HttpResponse response;
    Event done;
    bool statusSeen = false;
    // Set when a receiver callback returned false or threw; finish reports it ahead of the curl
    // error that the abort causes.
    bool refused = false;
    bool cancelled = false;
    char error[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The handle goes first because it still refers to the header list. It must have left the
        // multi handle by then, which remove and the client's destructor see to.
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headerList);
    }

    /// Runs a receiver's callback; an exception must not cross curl, so it counts as a refusal.
    template <class F>
    bool ask(const F& callback) {
        try {
            return callback();
        } catch (...) {
            reportUnhandled(std::current_exception(), "web request receiver");
            return false;
        }
    }

    // Tells the receiver the status at most once and returns whether the transfer may go on. The
    // first body chunk triggers it, or finish when no body came; later calls repeat the earlier
    // verdict.
    bool announceStatus() {
        if (statusSeen) return !refused;
        statusSeen = true;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
        if (!options.receiver || !options.receiver->onStatus) return true;
        auto onStatus = options.receiver->onStatus;  // a copy: the callback may replace its own slot
        if (!ask([&] { return onStatus(response.status, response.headers); })) refused = true;
        return !refused;
    }

    // Returning fewer bytes than were offered makes curl abort with CURLE_WRITE_ERROR. That is how
    // a cancellation or a refusal stops the download.
    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        std::size_t bytes = size * count;
        if (t.cancelled || !t.announceStatus()) return 0;
        if (t.options.receiver) {
            // Copied for the same reason as onStatus: the function must survive being replaced
            // while it runs.
            auto onChunk = t.options.receiver->onChunk;
            if (onChunk &&
                !t.ask([&] { return onChunk(std::span(reinterpret_cast<const std::byte*>(data), bytes)); })) {
                t.refused = true;
                return 0;
            }
        } else {
            t.response.body.append(data, bytes);
        }
        // The callback may itself have cancelled this transfer, so the flag is looked at again.
        return t.cancelled ? 0 : bytes;
    }

    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        std::size_t bytes = size * count;
        std::string_view line(data, bytes);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
        if (line.starts_with("HTTP/")) {
            t.response.headers.clear();  // a new answer: a redirect or a final one after "100 Continue"
        } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
            auto value = line.substr(colon + 1);
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
            t.response.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
        }
        return bytes;
    }
};

// The client's working state, held by shared pointer so that a posted pump can refer to it weakly.
// The transfers map owns each Transfer from add to remove, which keeps curl's raw pointers valid.
struct Http::Impl : std::enable_shared_from_this<Http::Impl> {
    CURLM* multi = nullptr;
    std::map<CURL*, std::shared_ptr<Transfer>> transfers;
    std::vector<std::shared_ptr<Transfer>> toAdd, toRemove;  ///< while curl runs, which forbids both
    bool inCurl = false;
    bool pumpScheduled = false;

    Impl() {
        initialiseCurl();
        multi = curl_multi_init();
    }
    ~Impl() {
        // Handles leave the multi handle before clearing the map can destroy them, and the multi
        // handle is cleaned up last. The events are not completed.
        for (auto& [easy, t] : transfers) curl_multi_remove_handle(multi, easy);
        transfers.clear();
        curl_multi_cleanup(multi);
    }

    void add(const std::shared_ptr<Transfer>& t) {
        // Entered at once, even if curl gets the handle later, so that active counts it and cancel
        // can find it.
        transfers[t->easy] = t;
        if (inCurl)
            toAdd.push_back(t);
        else
            curl_multi_add_handle(multi, t->easy);
        schedulePump();
    }

    void cancel(const std::shared_ptr<Transfer>& t) {
        // Until the pump can remove the transfer, this flag makes onBody turn away further data
        // without calling the receiver.
        t->cancelled = true;
        if (inCurl) {
            toRemove.push_back(t);  // curl may not lose a handle inside its own callbacks
            return;
        }
        remove(t);
    }

    void remove(const std::shared_ptr<Transfer>& t) {
        // A transfer no longer in the map is left alone, so removing twice is harmless. One still
        // waiting in toAdd never reached curl and is just taken off that list.
        if (transfers.erase(t->easy) && std::erase(toAdd, t) == 0) curl_multi_remove_handle(multi, t->easy);
    }

    void schedulePump() {
        // One pump serves all transfers, so a request made while one is posted needs no second.
        if (pumpScheduled) return;
        pumpScheduled = true;
        // Weak, so a posted pump does not keep a dropped client alive; it then finds nothing and
        // returns.
        std::weak_ptr<Impl> weak = shared_from_this();
        Scheduler::main().post([weak] {
            if (auto self = weak.lock()) self->pump();
        });
    }

    /// Advances every transfer, completes those that ended, and comes back next frame while any remain.
    void pump() {
        auto keep = shared_from_this();  // a completion may destroy the client
        pumpScheduled = false;
        int running = 0;
        inCurl = true;
        curl_multi_perform(multi, &running);
        inCurl = false;
        // Removals come before additions: a transfer started and cancelled during the same perform
        // is in both lists, and remove takes it out of toAdd before that list is handed to curl.
        for (auto& t : std::exchange(toRemove, {})) remove(t);
        for (auto& t : std::exchange(toAdd, {})) curl_multi_add_handle(multi, t->easy);

        std::vector<std::shared_ptr<Transfer>> finished;
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto it = transfers.find(message->easy_handle);
            if (it == transfers.end()) continue;
            // A copy, since finish may call onStatus, which may cancel this transfer and erase the
            // map entry. The remove below then does nothing.
            auto t = it->second;
            // The result is taken from the message before remove, because curl invalidates the
            // message once its handle is removed.
            finish(*t, message->data.result);
            remove(t);
            finished.push_back(t);
        }
        // Scheduled before the completions, while the map reflects just this round. Completing
        // comes last because it may run code that starts, cancels or destroys requests.
        if (!transfers.empty()) schedulePump();
        for (auto& t : finished) t->done.complete();
    }

    static void finish(Transfer& t, CURLcode code) {
        auto& r = t.response;
        // A body-less answer did not pass through onBody, so the receiver hears of it here. This
        // may set refused and so must precede the choice of outcome.
        if (code == CURLE_OK) t.announceStatus();
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
        char* url = nullptr;
        curl_easy_getinfo(t.easy, CURLINFO_EFFECTIVE_URL, &url);
        if (url) r.url = url;
        // The order decides: a 404 whose receiver returned false is a ProtocolError with "HTTP
        // 404", not a DataError. A 200 that broke off with CURLE_PARTIAL_FILE gets past the first
        // two tests and becomes a DataError.
        if (r.status >= 400) {
            r.outcome = HttpOutcome::ProtocolError;
            r.error = "HTTP " + std::to_string(r.status);
        } else if (t.refused) {
            r.outcome = HttpOutcome::DataError;
            r.error = "the receiver refused the answer";
        } else if (code != CURLE_OK) {
            r.outcome = outcomeOf(code);
            // curl does not fill the buffer for every failure; the general text for the code
            // stands in when it is empty.
            r.error = t.error[0] ? t.error : curl_easy_strerror(code);
        } else {
            r.outcome = HttpOutcome::Success;
        }
    }
};

namespace {

std::shared_ptr<Transfer> makeTransfer(const std::string& method, const std::string& url, std::string body,
                                       HttpOptions options) {
    auto t = std::make_shared<Transfer>();
    t->options = std::move(options);
    t->response.url = url;
    CURL* e = t->easy = curl_easy_init();
    // curl copies string options, so the url and the temporary strings below need not outlive this
    // function.
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for its timeouts, which does not go well with several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "vesk");
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(t->options.connectTimeout));
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, kStallSpeed);
    // curl takes whole seconds and reads 0 as no stall check, so 0.5 is cut to 0 and raised to 1,
    // while 2.9 becomes 2.
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, std::max(1L, static_cast<long>(t->options.stallTime)));
    // Zero would mean no limit to curl, so a tiny timeout such as 0.0004 s, cut to 0 ms, is raised
    // to 1 ms.
    if (t->options.timeout) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(1L, milliseconds(*t->options.timeout)));
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    // GET is curl's default and needs no branch; a method name other than HEAD and POST is sent as
    // GET too.
    if (method == "HEAD") {
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else if (method == "POST") {
        // The size must be set before the copy: curl would otherwise measure the body up to its
        // first zero byte.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, body.c_str());
    }
    for (const auto& [name, value] : t->options.headers)
        t->headerList = curl_slist_append(t->headerList, (name + ": " + value).c_str());
    if (const auto& sign = t->options.signing) {
        // curl computes the signature itself and takes the key pair from the user name and
        // password options.
        curl_easy_setopt(e, CURLOPT_AWS_SIGV4, sign->provider.c_str());
        curl_easy_setopt(e, CURLOPT_USERNAME, sign->accessKeyId.c_str());
        curl_easy_setopt(e, CURLOPT_PASSWORD, sign->secretAccessKey.c_str());
        if (!sign->sessionToken.empty())
            t->headerList = curl_slist_append(t->headerList, ("X-Amz-Security-Token: " + sign->sessionToken).c_str());
    }
    // Set once the list is complete, since curl keeps the pointer and does not copy the list.
    if (t->headerList) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headerList);
    return t;
}

/// Cancels its transfer when the request routine ends early.
struct CancelOnDrop {
    std::weak_ptr<Http::Impl> client;
    std::shared_ptr<Transfer> transfer;
    ~CancelOnDrop() {
        // A completed event means the routine ended normally, and there is nothing to cancel. The
        // client is held weakly because it may be gone before the routine is.
        if (transfer->done.completed()) return;
        if (auto c = client.lock()) c->cancel(transfer);
    }
};

}  // namespace

Http::Http() : impl_(std::make_shared<Impl>()) {}
// If this happens during a pump, the pump's own reference keeps the state alive until it returns.
Http::~Http() = default;

std::size_t Http::active() const {
    return impl_->transfers.size();
}

Task<HttpResponse> Http::send(std::string method, std::string url, std::string body, HttpOptions options) {
    auto transfer = makeTransfer(method, url, std::move(body), std::move(options));
    // Stands in the coroutine's frame before the transfer starts, so destroying the frame at the
    // co_await below cancels the request.
    CancelOnDrop guard{impl_, transfer};
    impl_->add(transfer);
    co_await transfer->done;
    co_return std::move(transfer->response);
}

Task<HttpResponse> Http::get(std::string url, HttpOptions options) {
    return send("GET", std::move(url), {}, std::move(options));
}
Task<HttpResponse> Http::head(std::string url, HttpOptions options) {
    return send("HEAD", std::move(url), {}, std::move(options));
}
Task<HttpResponse> Http::post(std::string url, std::string body, HttpOptions options) {
    return send("POST", std::move(url), std::move(body), std::move(options));
}

// `alive` lives in the routine's frame until its owner drops it, which is what the posted callback checks.
Task<> Http::deliver(Task<HttpResponse> request, std::function<void(const HttpResponse&)> done,
                     std::shared_ptr<int> alive) {
    // Shared, so copying the posted callback does not copy the body.
    auto response = std::make_shared<HttpResponse>(co_await request);
    Scheduler::main().post([owner = std::weak_ptr<int>(alive), done = std::move(done), response] {
        if (!owner.expired() && done) done(*response);
    });
}

Task<> Http::get(std::string url, HttpOptions options, std::function<void(const HttpResponse&)> done) {
    // The integer's value is not used; its lifetime alone shows whether the returned task still
    // exists.
    return deliver(get(std::move(url), std::move(options)), std::move(done), std::make_shared<int>());
}
Task<> Http::head(std::string url, HttpOptions options, std::function<void(const HttpResponse&)> done) {
    return deliver(head(std::move(url), std::move(options)), std::move(done), std::make_shared<int>());
}

// Needs no client: curl_easy_perform drives the transfer to its end, and receiver callbacks run on
// the calling thread.
HttpResponse fetchBlocking(std::string method, std::string url, std::string body, HttpOptions options) {
    initialiseCurl();
    auto transfer = makeTransfer(method, url, std::move(body), std::move(options));
    CURLcode code = curl_easy_perform(transfer->easy);
    Http::Impl::finish(*transfer, code);
    return std::move(transfer->response);
}

std::optional<std::string> md5Hex(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr);
    constexpr std::size_t kChunk = 1 << 16;
    std::vector<char> buffer(kChunk);
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // The last read usually comes up short and fails the stream, yet its bytes count: a file
        // of 70000 bytes is read as 65536 and then 4464, after which the loop ends.
        if (in.gcount() > 0) EVP_DigestUpdate(context.get(), buffer.data(), static_cast<std::size_t>(in.gcount()));
    }
    // End of file does not set bad, a read error does; without this test the digest of a partly
    // read file would be returned.
    if (in.bad()) return std::nullopt;
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    EVP_DigestFinal_ex(context.get(), digest.data(), &size);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < size; ++i) {
        // High half first, so the byte 0x3f becomes "3f" and the 16 bytes become 32 digits.
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 0xF];
    }
    return out;
}

std::string md5Bytes(std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_md5(), nullptr);
    // Built with an explicit length, because a digest may contain zero bytes.
    return std::string(reinterpret_cast<const char*>(digest.data()), size);
}

}  // namespace vesk::net
