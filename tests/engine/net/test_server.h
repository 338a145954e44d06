#pragma once
/// A web server on 127.0.0.1 at a free port, in a thread of its own, for the tests of the client.

#include <httplib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/core/task.h"

namespace vesk::net {

class TestServer {
public:
    TestServer() : TestServer(std::make_unique<httplib::Server>()) {}
    explicit TestServer(std::unique_ptr<httplib::Server> server) : server_(std::move(server)) {}
    ~TestServer() { stop(); }

    httplib::Server& routes() { return *server_; }

    void start() {
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void stop() {
        if (!thread_.joinable()) return;
        server_->stop();
        thread_.join();
    }
    int port() const { return port_; }
    std::string url(const std::string& path, const std::string& scheme = "http") const {
        return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
};

/// Seconds of wall time after which a wait for something that must come counts as a hang. A transfer advances once a
/// frame, and on a loaded machine a frame may take long: this only ends a test that would never end, it measures
/// nothing.
constexpr double kHangSeconds = 120;

/// Runs frames as the program does until `done` holds or `seconds` of wall time pass; gives whether it held.
inline bool runFramesUntil(const std::function<bool()>& done, double seconds = kHangSeconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Scheduler::main().runFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace vesk::net
