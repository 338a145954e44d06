// The maker's web site, the app's web API and the usage log as the settings name them: real requests to a host on
// loopback, which can also be slow, answer garbage or be gone.

#include <atomic>
#include <mutex>

#include "../../engine/net/test_server.h"
#include "../real_transfers.h"
#include "../services_fixture.h"
#include "services/backends/service_backends.h"
#include "services/services.h"

namespace vesk::services {
namespace {

/// One host for the site, the API and the log, with the answers of a healthy service unless told otherwise.
class LoopbackHost {
public:
    LoopbackHost() {
        auto& r = server.routes();
        // One route takes every GET, so a request to an unexpected path is recorded too and shows
        // up in the path checks.
        r.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) { answer(req, res); });
        server.start();
    }
    // Returns a copy made under the lock, as the server's threads may add to the list while the
    // test reads it.
    std::vector<std::string> paths() {
        std::lock_guard lock(mutex_);
        return paths_;
    }

    net::TestServer server;
    // The switches are atomic because the test changes them while the server is running and
    // answering on other threads.
    std::atomic<bool> garbage{false};
    std::atomic<int> status{200};
    std::atomic<int> delayMs{0};

private:
    void answer(const httplib::Request& req, httplib::Response& res) {
        {
            std::lock_guard lock(mutex_);
            paths_.push_back(req.target);
        }
        // Sleeps after the path is recorded and outside the lock, so a slow answer does not hold
        // up paths().
        if (int d = delayMs) std::this_thread::sleep_for(std::chrono::milliseconds(d));
        res.status = status;
        // The status is left as set, 200 by default, so a client can tell this answer is useless
        // only from its body.
        if (garbage) {
            res.set_content("<html><body>502 upstream gone</body></html>", "text/html");
            return;
        }
        // The order matters: the two special paths also begin with "/api/" and would get the
        // member's record if the general branch came first.
        if (req.path == "/api/new_uid")
            res.set_content("id-from-api", "text/plain");
        else if (req.path.starts_with("/api/locationbygps/"))
            res.set_content(R"({"code":1,"province":"广东省","city":"广州市"})", "application/json");
        else if (req.path.starts_with("/api/"))
            res.set_content(R"({"userId":"member","unionID":"un","sex":1,"nickname":"小明","iconUrl":""})",
                            "application/json");
        else
            res.set_content("ok", "text/plain");
    }
    std::mutex mutex_;
    std::vector<std::string> paths_;
};

class RemoteHostsTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        ServiceSettings s;
        // All three services share one server, so their requests land in a single list in the
        // order they were made.
        s.webHost = s.apiHost = s.logHost = host.server.url("");
        s.dataFolder = folder_;
        device.folder = folder_;
        services = std::make_unique<Services>(makeServiceBackends(s), device, "Pixel 7", "1.2.3");
        services->setToast([this](const std::string& t) { toasts.push_back(t); });
    }
    void TearDown() override {
        // The services go first, while the host, the device and the base fixture they were built
        // with are still there.
        services.reset();
        ServicesTest::TearDown();
    }
    /// Signs in with WeChat and the code given by the host; true when the sign-in called back.
    bool weChatSignIn(const std::string& code) {
        bool answered = false;
        // True only for the user id that the host's healthy answer carries, so a callback with any
        // other id does not count as signed in.
        services->pay.WechatLogin("guest", [&](const Pay::WechatLoginResponse& r) { answered = r.userId == "member"; });
        device.pendingWeChat(code);
        // Stops on a sign-in or on a toast. A toast left from an earlier attempt would end the
        // wait at once, so clear the list before signing in again.
        net::runFramesUntil([&] { return answered || !toasts.empty(); }, 3);
        return answered;
    }

    LoopbackHost host;
    FakeHost device;
    std::unique_ptr<Services> services;
    std::vector<std::string> toasts;
};

TEST_F(RemoteHostsTest, EachServiceAsksItsHostByTheFixedPaths) {
    EXPECT_TRUE(awaitReal(services->netUtils.IsHaveConnect()));
    EXPECT_EQ(awaitReal(ServerUtils::GetNewUserIdAsync(services->api())), "id-from-api");
    EXPECT_TRUE(weChatSignIn("secret-code-7"));

    // The device has its position before it is asked for, so only the city lookup is left to wait
    // for.
    device.status = host::LocationStatus::Running;
    device.position = host::GeoPosition{23.13, 113.26};
    bool located = false;
    services->location.Get([&](LocationInfo) { located = true; });
    // Bounded, so a lookup that never answers fails the check below instead of hanging the test.
    for (int i = 0; i < 2000 && !located; ++i) {  // the lookup also waits for the ends of frames
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(located);

    LocalData::Instance().SetUserId("guest");
    services->netLogger.LogStartLesson(LessonType(206), LessonMode::Exam, "Default");
    // The log is sent in the background; its path can be relied on only once nothing is being
    // sent.
    EXPECT_TRUE(net::runFramesUntil([&] { return services->netLogger.sending() == 0; }));

    auto paths = host.paths();
    // Five calls make exactly five requests, with no retry or extra probe. As an ASSERT it also
    // guards the indexing below.
    ASSERT_EQ(paths.size(), 5u);
    EXPECT_EQ(paths[0], "/ConnectionTest/data");
    EXPECT_EQ(paths[1], "/api/new_uid");
    EXPECT_EQ(paths[2], "/api/guest/secret-code-7");
    EXPECT_EQ(paths[3], "/api/locationbygps/113.26/23.13");  // longitude first
    EXPECT_TRUE(paths[4].starts_with("/logstores/logstore01/track?APIVersion=0.6.0&ID=guest&Lesson=DaoChe&Mode=Exam"))
        << paths[4];
    EXPECT_TRUE(paths[4].ends_with("&Basic=Pixel+7&Location=+0&Version=1.2.3")) << paths[4];
}

TEST_F(RemoteHostsTest, AGarbledSlowOrDeadHostFailsSafelyAndNeverNamesTheCode) {
    host.garbage = true;
    EXPECT_FALSE(weChatSignIn("secret-code-8"));
    EXPECT_EQ(toasts, std::vector<std::string>{Pay::kNetworkErrorText});

    // Slow: the frames keep coming while the answer is awaited.
    host.garbage = false;
    host.delayMs = 400;
    int framesMeanwhile = 0;
    // The id task, the result and the error are locals that the taking task works with, so they
    // have to live until it is done.
    auto id = ServerUtils::GetNewUserIdAsync(services->api());
    std::optional<std::string> got;
    std::exception_ptr error;
    auto taking = detail::take(id, got, error);
    net::runFramesUntil([&] {
        ++framesMeanwhile;
        return taking.done();
    });
    EXPECT_EQ(got, "id-from-api");
    // If waiting for the answer blocked the loop, the count would stay at about one during the 400
    // ms.
    EXPECT_GT(framesMeanwhile, 20);
    host.delayMs = 0;

    host.status = 500;
    // The body is still "ok" here, so it is the status that decides whether there is a connection.
    EXPECT_FALSE(awaitReal(services->netUtils.IsHaveConnect()));
    host.status = 200;

    host.server.stop();
    toasts.clear();
    EXPECT_FALSE(awaitReal(services->netUtils.IsHaveConnect()));
    // With the host gone the id comes back empty instead of an exception, so callers have to check
    // for an empty id.
    EXPECT_EQ(awaitReal(ServerUtils::GetNewUserIdAsync(services->api())), "");
    EXPECT_FALSE(weChatSignIn("secret-code-9"));
    services->netLogger.LogRoast("不好用");
    // A failed send must also leave the count, or waiting for zero would never end.
    EXPECT_TRUE(net::runFramesUntil([&] { return services->netLogger.sending() == 0; }));
    // The code is part of the request path, so an error line quoting the address would give it
    // away. The lines gathered here cover both the garbled and the dead host.
    for (const auto& line : errors_) EXPECT_EQ(line.find("secret-code"), std::string::npos) << line;
}

}  // namespace
}  // namespace vesk::services
