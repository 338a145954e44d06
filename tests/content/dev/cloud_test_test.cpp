// The developer page's cloud call: the text-message function asked once with the test number, signed with the
// identity pool's anonymous keys, against a stand-in for both services on loopback; and the number kept out of
// every line it logs or shows, also when the services repeat it.

#include "content/dev/cloud_test_scene.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <mutex>

#include "../../engine/net/test_server.h"
#include "engine/core/log.h"

namespace vesk::content {
namespace {

using nlohmann::json;

// The number has to arrive unmasked in the request body, and to be absent from the log, the shown
// lines and the error sink.
constexpr const char* kPhone = "13800138000";

/// The identity service and the function service in one.
class FakeCloud {
public:
    FakeCloud() {
        server.routes().Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            // The server handles requests off the test's thread, so the recorded calls are guarded
            // here and in callsMade().
            std::lock_guard lock(mutex);
            auto target = req.get_header_value("X-Amz-Target");
            // The operation is told by the end of the target header, which carries a service
            // prefix before it. Both identity operations return early, so `calls` holds function
            // invocations alone.
            if (target.ends_with("GetId")) {
                res.set_content(json{{"IdentityId", "cn-north-1:device"}}.dump(), "application/json");
                return;
            }
            if (target.ends_with("GetCredentialsForIdentity")) {
                // An hour ahead of the present, so that the credentials are still valid while the
                // test runs.
                auto expires = std::chrono::duration_cast<std::chrono::seconds>(
                                   std::chrono::system_clock::now().time_since_epoch() + std::chrono::hours(1))
                                   .count();
                res.set_content(json{{"Credentials",
                                      {{"AccessKeyId", "AKIDCLOUD"},
                                       {"SecretKey", "cloud-secret"},
                                       {"SessionToken", "cloud-token"},
                                       {"Expiration", expires}}}}
                                    .dump(),
                                "application/json");
                return;
            }
            calls.push_back({req.path, req.get_header_value("X-Amz-Invocation-Type"),
                             req.get_header_value("Authorization"), req.body});
            res.status = status;
            // Lambda reports an error inside the function by this header, with the status still
            // 200, so a caller that looks at the status alone would take it for success.
            if (!functionError.empty()) res.set_header("X-Amz-Function-Error", functionError);
            // The function's answer repeats the number it was given, as such services do.
            res.set_content(json{{"message", std::string("sent to ") + kPhone}}.dump(), "application/json");
        });
        server.start();
    }
    struct Call {
        std::string path, invocationType, authorization, body;
    };
    // Both service addresses are this one server. An empty `phone` gives the settings of a page
    // that was told no number.
    CloudTestSettings settings(std::string phone = kPhone) const {
        return {std::move(phone), "cn-north-1:00000000-0000-0000-0000-000000000000", server.url(""), server.url("")};
    }

    net::TestServer server;
    std::mutex mutex;
    std::vector<Call> calls;
    int status = 200;
    std::string functionError;
};

class CloudTestPage : public ::testing::Test {
protected:
    void SetUp() override {
        sink_ = log::addErrorSink([this](std::string_view line) { errors.emplace_back(line); });
    }
    // The sink's lambda holds `this`, so it must be gone before the fixture is destroyed.
    void TearDown() override { log::removeErrorSink(sink_); }

    /// Runs the test to its end; gives everything it wrote to the log.
    std::string run(CloudTestSettings settings) {
        ::testing::internal::CaptureStderr();
        auto task = runCloudTest(http, std::move(settings), [this](const std::string& line) { shown.push_back(line); });
        // The task moves on while frames are run here. EXPECT rather than ASSERT lets the function
        // go on to end the stderr capture when the task has not finished.
        EXPECT_TRUE(net::runFramesUntil([&] { return task.done(); }));
        return ::testing::internal::GetCapturedStderr();
    }
    std::vector<std::string> callsMade() {
        std::lock_guard lock(cloud.mutex);
        std::vector<std::string> paths;
        for (auto& c : cloud.calls) paths.push_back(c.path);
        return paths;
    }
    void expectNoPhone(const std::string& logged) {
        EXPECT_EQ(logged.find(kPhone), std::string::npos) << logged;
        for (auto& line : shown) EXPECT_EQ(line.find(kPhone), std::string::npos) << line;
        for (auto& line : errors) EXPECT_EQ(line.find(kPhone), std::string::npos) << line;
    }

    FakeCloud cloud;
    net::Http http;
    // Both lists grow over all runs within a test, so a test that runs more than once clears them
    // before it counts lines.
    std::vector<std::string> shown, errors;
    int sink_ = 0;
};

TEST_F(CloudTestPage, CallsTheFunctionOnceWithTheNumberAndLogsItMasked) {
    auto logged = run(cloud.settings());
    ASSERT_EQ(cloud.calls.size(), 1u);
    const auto& call = cloud.calls[0];
    EXPECT_EQ(call.path, "/2015-03-31/functions/SMS/invocations");
    EXPECT_EQ(call.invocationType, "RequestResponse");
    EXPECT_TRUE(call.authorization.starts_with("AWS4-HMAC-SHA256 Credential=AKIDCLOUD/")) << call.authorization;
    // The signature's scope must name the function's region and service. The identity pool in the
    // settings lies in cn-north-1, so taking the region from the pool id would fail here.
    EXPECT_NE(call.authorization.find("/cn-northwest-1/lambda/aws4_request"), std::string::npos);
    // Masking applies to what is written out; the function itself has to get the real number.
    EXPECT_EQ(json::parse(call.body), (json{{"phoneNum", kPhone}}));

    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], std::string("info str is: {\"phoneNum\":\"") + kMaskedPhone + "\"}");
    EXPECT_EQ(shown[1], std::string("Lambda output: {\"message\":\"sent to ") + kMaskedPhone + "\"}");
    EXPECT_TRUE(errors.empty());
    expectNoPhone(logged);
    for (const char* secret : {"cloud-secret", "cloud-token"}) EXPECT_EQ(logged.find(secret), std::string::npos);
}

TEST_F(CloudTestPage, AFailureEndsTheTestAsUnhandledAndStillNamesNoNumber) {
    // One failure is told by the status and the other by the error header on a 200, and both must
    // end the same way.
    for (auto [status, functionError] : {std::pair{500, ""}, std::pair{200, "Unhandled"}}) {
        cloud.status = status;
        cloud.functionError = functionError;
        shown.clear();
        errors.clear();
        auto logged = run(cloud.settings());
        ASSERT_EQ(errors.size(), 1u) << status;
        EXPECT_TRUE(errors[0].starts_with("TestAWS: Invoke SMS failed")) << errors[0];
        EXPECT_TRUE(shown.back().starts_with("Failed: ")) << shown.back();
        expectNoPhone(logged);
    }
}

TEST_F(CloudTestPage, WithoutANumberOrAPoolSendsNothing) {
    // The two settings differ in what they lack: the first has a pool but no number, this one a
    // number but no pool.
    auto noPool = cloud.settings();
    noPool.identityPool.clear();
    for (const auto& settings : {cloud.settings(""), noPool}) {
        shown.clear();
        run(settings);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].find("nothing is sent"), std::string::npos) << shown[0];
    }
    EXPECT_TRUE(callsMade().empty());
    EXPECT_TRUE(errors.empty());
}

TEST(CloudTestMask, MasksEveryOccurrenceAndLeavesOtherTextAlone) {
    EXPECT_EQ(maskedText("a 1380 b 1380", "1380"), std::string("a ") + kMaskedPhone + " b " + kMaskedPhone);
    // An empty number must leave the text as it is: an empty search string matches at every
    // position, so a plain find and replace would have no sensible end.
    EXPECT_EQ(maskedText("no number", ""), "no number");
}

}  // namespace
}  // namespace vesk::content
