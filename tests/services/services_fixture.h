#pragma once
/// What the service tests share: a settings store in a temporary folder, the error log, frames and time driven by
/// hand, a host whose answers the test sets, a web host that answers from a function and keeps what it was asked,
/// and a user table in memory that can be made to fail.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/host/host.h"
#include "foundation/settings/local_data.h"
#include "services/user_table.h"
#include "services/web_host.h"

namespace vesk::services {

/// A request as a web host saw it.
struct SeenRequest {
    std::string method;
    std::string path;
    net::HttpOptions options;
};

/// Answers from a function, in the next frame, and keeps every request.
class RecordingWebHost : public WebHost {
public:
    using Answer = std::function<net::HttpResponse(const SeenRequest&)>;
    explicit RecordingWebHost(Answer answer = {}) : answer_(std::move(answer)) {}

    Task<net::HttpResponse> get(std::string path, net::HttpOptions options = {}) override {
        return respond({"GET", std::move(path), std::move(options)});
    }
    Task<net::HttpResponse> head(std::string path, net::HttpOptions options = {}) override {
        return respond({"HEAD", std::move(path), std::move(options)});
    }
    std::string address(const std::string& path) const override { return "test:" + path; }

    void answerWith(Answer answer) { answer_ = std::move(answer); }
    /// Answers each request with the next status of the list (the last one repeats); 0 is no answer at all.
    void answerStatuses(std::vector<long> statuses, std::string body = "") {
        answer_ = [statuses, body, n = std::size_t(0)](const SeenRequest&) mutable {
            long status = statuses[std::min(n++, statuses.size() - 1)];
            if (status == 0) {
                net::HttpResponse none;
                none.error = "could not connect";
                return none;
            }
            auto r = LocalWebHost::status(status);
            if (r.ok()) r.body = body;
            return r;
        };
    }

    std::vector<SeenRequest> requests;

private:
    Task<net::HttpResponse> respond(SeenRequest request) {
        requests.push_back(request);
        co_await NextFrame();
        co_return answer_ ? answer_(request) : LocalWebHost::status(404);
    }
    Answer answer_;
};

/// The device as a test wants it.
class FakeHost : public host::Host {
public:
    int channel() override {
        if (channelFails) throw std::runtime_error("no bridge");
        return channelNumber;
    }
    void openStorePage(std::string_view app, int ch, std::string_view market) override {
        if (storeFails) throw std::runtime_error("no store app");
        storePages.push_back(std::string(app) + " " + std::to_string(ch) + " " + std::string(market));
    }
    bool weChatInstalled() override { return weChat; }
    void requestWeChatLogin(std::function<void(const std::string&)> done) override { pendingWeChat = std::move(done); }
    bool appleSignInAvailable() override { return apple; }
    void startLocation(float accuracy) override {
        startedAccuracy = accuracy;
        ++starts;
    }
    void stopLocation() override { ++stops; }
    host::LocationStatus locationStatus() override { return status; }
    std::optional<host::GeoPosition> lastLocation() override { return position; }
    std::uint64_t freeSpaceBytes() override { return freeBytes; }
    host::SafeArea safeArea() override { return {}; }
    int navigationBarHeight() override { return 0; }
    void startCrashReports(std::string_view) override {}
    std::filesystem::path writeCrashReport(std::string_view) override { return {}; }
    const std::filesystem::path& dataFolder() const override { return folder; }

    int channelNumber = host::kDefaultChannel;
    bool channelFails = false;
    bool storeFails = false;
    std::vector<std::string> storePages;
    bool weChat = false;
    std::function<void(const std::string&)> pendingWeChat;
    bool apple = false;
    host::LocationStatus status = host::LocationStatus::Stopped;
    std::optional<host::GeoPosition> position;
    float startedAccuracy = 0;
    int starts = 0, stops = 0;
    std::filesystem::path folder;
    std::uint64_t freeBytes = std::uint64_t(1) << 40;
};

/// Items in memory. The awaitable calls answer a frame later, so that they can overlap; the `fail` switches make
/// calls of that kind throw.
class MemoryTable : public UserTable {
public:
    std::optional<TableItem> load(const ItemKey& key) override {
        ++loads;
        if (failLoads) throw TableError("load refused");
        auto it = items.find(name(key));
        if (it == items.end()) return std::nullopt;
        return it->second;
    }
    void save(const ItemKey& key, const TableItem& attributes) override {
        ++saves;
        if (failSaves || (failSavesOf && *failSavesOf == key.sk)) throw TableError("save refused");
        auto& item = items[name(key)];
        item["ID"] = AttributeValue::string(key.id);
        item["SK"] = AttributeValue::string(key.sk);
        for (const auto& [attribute, value] : attributes) item[attribute] = value;
    }
    void remove(const ItemKey& key) override {
        if (failRemoves) throw TableError("delete refused");
        removed.push_back(name(key));
        items.erase(name(key));
    }
    Task<std::optional<TableItem>> loadAsync(ItemKey key) override {
        co_await NextFrame();
        co_return load(key);
    }
    Task<> saveAsync(ItemKey key, TableItem attributes) override {
        co_await NextFrame();
        save(key, attributes);
    }
    Task<> removeAsync(ItemKey key) override {
        co_await NextFrame();
        remove(key);
    }

    static std::string name(const ItemKey& key) { return key.id + "|" + key.sk; }
    const TableItem* find(const std::string& id, const std::string& sk) const {
        auto it = items.find(id + "|" + sk);
        return it == items.end() ? nullptr : &it->second;
    }

    std::map<std::string, TableItem> items;
    int loads = 0, saves = 0;
    bool failLoads = false, failSaves = false, failRemoves = false;
    std::optional<std::string> failSavesOf;  ///< a range key whose saves fail
    std::vector<std::string> removed;
};

class ServicesTest : public ::testing::Test {
public:
    /// Runs frames of `step` seconds each.
    static void frames(int count, double step = 1.0 / 60) {
        auto& s = Scheduler::main();
        for (int i = 0; i < count; ++i) {
            s.setNow(s.now() + step);
            s.runFrame();
            s.runEndOfFrame();
        }
    }

protected:
    void SetUp() override {
        char pattern[] = "/tmp/vesk-services-XXXXXX";
        folder_ = mkdtemp(pattern);
        LocalData::Instance().Open(folder_ / "preferences.db");
        sink_ = log::addErrorSink([this](std::string_view line) { errors_.emplace_back(line); });
        Scheduler::main().clear();
        Scheduler::main().setNow(0);
    }
    void TearDown() override {
        log::removeErrorSink(sink_);
        Scheduler::main().clear();
        LocalData::Instance().Close();
        std::filesystem::remove_all(folder_);
    }

    bool errorContains(std::string_view text) const {
        return std::any_of(errors_.begin(), errors_.end(),
                           [&](const std::string& e) { return e.find(text) != std::string::npos; });
    }

    std::filesystem::path folder_;
    std::vector<std::string> errors_;
    int sink_ = 0;
};

namespace detail {
template <class T>
Task<> take(Task<T>& task, std::optional<T>& out, std::exception_ptr& error) {
    try {
        out = co_await task;
    } catch (...) {
        error = std::current_exception();
    }
}
inline Task<> take(Task<>& task, std::optional<bool>& out, std::exception_ptr& error) {
    try {
        co_await task;
        out = true;
    } catch (...) {
        error = std::current_exception();
    }
}
}  // namespace detail

/// Awaits the task while frames run, at most `limit` of them; gives its result or rethrows its error.
template <class T>
T run(Task<T> task, int limit = 1000) {
    using Out = std::conditional_t<std::is_void_v<T>, bool, T>;
    std::optional<Out> out;
    std::exception_ptr error;
    auto taking = detail::take(task, out, error);
    for (int i = 0; i < limit && !taking.done(); ++i) ServicesTest::frames(1);
    if (error) std::rethrow_exception(error);
    if (!out) throw std::logic_error("the task has not finished");
    if constexpr (!std::is_void_v<T>) return std::move(*out);
}

}  // namespace vesk::services
