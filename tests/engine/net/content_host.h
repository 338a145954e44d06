#pragma once
/// Files on a loopback web host, served as the maker's web site serves them (HEAD with the length, GET with a
/// "Range" from a byte on: 206 with the rest, 416 when nothing is left), and the faults a real host shows: it can be
/// slow, cut a transfer after some bytes, ignore the range, answer an error status or answer garbage. A test can
/// also hold a body after some bytes until it lets it go, so that what it looks at mid-transfer is there.
///
///     ContentHost host;
///     host.put("/AA/K3RealEnv/1/2.bytes", bytes);
///     host.cutAfter = 4096;  // the next body breaks off after 4096 bytes

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "test_server.h"

namespace vesk::net {

class ContentHost {
public:
    static constexpr std::size_t kPiece = 16 * 1024;  ///< bytes a write

    ContentHost() {
        server.routes().Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) { serve(req, res); });
        server.start();
    }
    ~ContentHost() {
        stopping_ = true;
        server.stop();
    }

    /// Serves `bytes` at `path`; `delay` holds every answer back that long.
    void put(const std::string& path, std::string bytes, std::chrono::milliseconds delay = {}) {
        std::lock_guard lock(mutex_);
        files_[path] = File{std::move(bytes), delay};
    }
    void remove(const std::string& path) {
        std::lock_guard lock(mutex_);
        files_.erase(path);
    }
    std::string base() const { return server.url(""); }

    /// The "Range" headers of the GET requests, in order ("" for none); of one path only, when given.
    std::vector<std::string> ranges(const std::string& path = {}) {
        std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (const auto& [of, range] : ranges_)
            if (path.empty() || of == path) out.push_back(range);
        return out;
    }
    int requests() const { return requests_; }

    /// Random bytes that are the same for the same seed.
    static std::string bytes(std::size_t size, unsigned seed = 1) {
        std::mt19937 random(seed);
        std::string out(size, '\0');
        for (auto& c : out) c = static_cast<char>(random() & 0xFF);
        return out;
    }

    std::atomic<std::size_t> bytesPerSecond{0};  ///< 0: as fast as it goes
    std::atomic<long long> cutAfter{-1};         ///< the next body breaks off after this many bytes; -1: never
    std::atomic<bool> cutEveryTime{false};       ///< keep `cutAfter` for every body, not only the next
    std::atomic<bool> ignoreRange{false};        ///< answer 200 with the whole file whatever was asked
    std::atomic<bool> garbage{false};            ///< answer 200 with bytes of the right length that are not the file
    std::atomic<int> failStatus{0};              ///< answer this status with an empty body; 0: none
    std::atomic<long long> holdAfter{-1};        ///< bodies wait after this many bytes until `release`; -1: never

    /// Lets the bodies that `holdAfter` holds go on.
    void release() { holdAfter = -1; }

    TestServer server;

private:
    struct File {
        std::string bytes;
        std::chrono::milliseconds delay{};
    };

    void serve(const httplib::Request& req, httplib::Response& res) {
        ++requests_;
        File file;
        {
            std::lock_guard lock(mutex_);
            if (req.method == "GET") ranges_.emplace_back(req.path, req.get_header_value("Range"));
            auto it = files_.find(req.path);
            if (it == files_.end()) {
                res.status = 404;
                return;
            }
            file = it->second;
        }
        if (file.delay.count() > 0) std::this_thread::sleep_for(file.delay);
        // The range is ours to answer: the library would otherwise cut the body a second time.
        const_cast<httplib::Request&>(req).ranges.clear();
        if (int status = failStatus) {
            res.status = status;
            return;
        }
        std::size_t from = 0;
        auto range = req.get_header_value("Range");
        if (!ignoreRange && range.rfind("bytes=", 0) == 0) from = std::stoull(range.substr(6));
        if (from >= file.bytes.size() && from > 0) {
            res.status = 416;
            res.set_header("Content-Range", "bytes */" + std::to_string(file.bytes.size()));
            return;
        }
        auto body = garbage ? bytes(file.bytes.size(), 99) : file.bytes;
        res.status = from > 0 ? 206 : 200;
        if (from > 0)
            res.set_header("Content-Range", "bytes " + std::to_string(from) + "-" +
                                                std::to_string(file.bytes.size() - 1) + "/" +
                                                std::to_string(file.bytes.size()));
        long long cut = req.method == "GET" ? cutAfter.load() : -1;
        if (cut >= 0 && !cutEveryTime) cutAfter = -1;
        auto rest = std::make_shared<std::string>(body.substr(from));
        res.set_content_provider(
            rest->size(), "application/octet-stream",
            [this, rest, cut](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                while (!stopping_ && holdAfter >= 0 && offset >= static_cast<std::size_t>(holdAfter.load()))
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                if (stopping_) return false;
                std::size_t n = std::min({length, kPiece, rest->size() - offset});
                if (cut >= 0) {
                    if (offset >= static_cast<std::size_t>(cut)) return false;
                    n = std::min(n, static_cast<std::size_t>(cut) - offset);
                }
                if (std::size_t rate = bytesPerSecond; rate > 0)
                    std::this_thread::sleep_for(std::chrono::microseconds(n * 1000000 / rate));
                sink.write(rest->data() + offset, n);
                return true;
            });
    }

    std::mutex mutex_;
    std::map<std::string, File> files_;
    std::vector<std::pair<std::string, std::string>> ranges_;
    std::atomic<int> requests_{0};
    std::atomic<bool> stopping_{false};
};

}  // namespace vesk::net
