/*
 * Drives the HTTP client against a loopback server whose routes each provoke one behaviour: a
 * redirect, an error status, a late answer, a stalled body, a large body or an echo. Answers reach
 * a waiting routine only while scheduler frames run, so the tests start a request and then run
 * frames until a condition holds; the fixture's `fetch` wraps that for a single request. Handlers
 * run on the server's threads and share only the atomic `stopping_` with the test. The last two
 * tests need no server and check the file digest and the URL helpers.
 */
#include "engine/net/http.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>

#include "engine/net/url.h"
#include "test_server.h"

namespace vesk::net {
namespace {

using namespace std::chrono_literals;

// 1 << 20 is 1,048,576. It has to stay larger than one chunk, because the receiver test expects
// more than one call for the whole body.
constexpr std::size_t kBigBody = 1 << 20;  // bytes; arrives in many chunks

// Lets a test name only the options it changes, inside the call itself; the rest keep their
// defaults. `set` runs before this returns, so a lambda passed here may capture locals by
// reference.
HttpOptions with(const std::function<void(HttpOptions&)>& set) {
    HttpOptions options;
    set(options);
    return options;
}

class HttpTest : public ::testing::Test {
protected:
    // The main scheduler is shared by the tests of the process, so tasks left in it by an earlier
    // one are cleared first. The routes are registered before the server's thread starts to read
    // them.
    void SetUp() override {
        Scheduler::main().clear();
        auto& r = server_.routes();
        r.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Lesson", "206");
            // A request without "X-Learner" gets an empty name, so its body is the greeting with a
            // trailing space. Several tests compare with exactly that.
            res.set_content("你好 " + req.get_header_value("X-Learner"), "text/plain; charset=utf-8");
        });
        r.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        r.Get("/old", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        // A redirect that leaves HTTP: following it would let a web server make the client read a
        // local file.
        r.Get("/to-file",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
        r.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(kBigBody, 'b'), "application/octet-stream");  // the server serves ranges
        });
        // Answers after 150 * 10 ms = 1.5 s, well over the 0.3 s timeout used on it. Sleeping in
        // short pieces lets the handler see `stopping_`, so `TearDown` does not sit out the rest.
        r.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 150 && !stopping_; ++i) std::this_thread::sleep_for(10ms);
            res.set_content("late", "text/plain");
        });
        // Long enough for a request to be still open after 30 ms of frames, short enough for the
        // test to wait past the answer.
        r.Get("/pause", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(100ms);
            res.set_content("after a pause", "text/plain");
        });
        // Sends one byte at once and then nothing for 250 * 10 ms = 2.5 s, so the transfer has
        // begun but stalls. `done` ends the chunked body; without it the provider would be called
        // again.
        r.Get("/drip", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
                sink.write("x", 1);
                for (int i = 0; i < 250 && !stopping_; ++i) std::this_thread::sleep_for(10ms);
                sink.done();
                return true;
            });
        });
        // Echoes what arrived as body|Authorization|token, so a test can see the signed headers as
        // the server got them. A missing header leaves its place empty.
        r.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body + "|" + req.get_header_value("Authorization") + "|" +
                                req.get_header_value("X-Amz-Security-Token"),
                            "text/plain");
        });
        server_.start();
    }
    // The order matters: the flag first ends the sleeping handlers, then the client closes its
    // connections, and only then is the server's thread joined.
    void TearDown() override {
        stopping_ = true;
        client_.reset();  // closes the connections it keeps open, which the server would otherwise wait for
        server_.stop();
        Scheduler::main().clear();
    }

    // Runs frames until the request has answered. On a hang it records a failure and gives a
    // default response, so the caller's own checks still run.
    HttpResponse fetch(Task<HttpResponse> request) {
        std::optional<HttpResponse> out;
        // The captures of a coroutine lambda live in the lambda object, not in the coroutine's
        // frame. It therefore needs a name and must outlive `task`; calling a temporary would
        // leave the routine with dangling references.
        auto wait = [&]() -> Task<> { out = co_await request; };
        auto task = wait();
        EXPECT_TRUE(runFramesUntil([&] { return out.has_value(); }));
        return out.value_or(HttpResponse{});
    }

    // Written by the test's thread and read by the handlers on the server's threads, hence atomic.
    std::atomic<bool> stopping_ = false;
    TestServer server_;
    std::unique_ptr<Http> client_ = std::make_unique<Http>();
    // Refers into `client_`, so it must be declared after it and must not be used once `TearDown`
    // has reset the client.
    Http& http_ = *client_;
};

TEST_F(HttpTest, AnswersWithStatusBodyAndHeadersAndResumesInALaterFrame) {
    bool resumed = false;
    std::optional<HttpResponse> answer;
    auto wait = [&]() -> Task<> {
        answer = co_await http_.get(server_.url("/hello"),
                                    with([](HttpOptions& o) { o.headers = {{"X-Learner", "小李"}}; }));
        resumed = true;
    };
    auto task = wait();
    // No frame has run yet, so the routine must still be suspended, however fast the server is.
    EXPECT_FALSE(resumed);
    ASSERT_TRUE(runFramesUntil([&] { return resumed; }));
    EXPECT_EQ(answer->outcome, HttpOutcome::Success);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, "你好 小李");
    // Asked for in lower case although the server sent "X-Lesson": header names compare without
    // regard to case.
    EXPECT_EQ(answer->header("x-lesson"), "206");

    // The library answers HEAD through the GET route and leaves out the body.
    auto head = fetch(http_.head(server_.url("/hello")));
    EXPECT_EQ(head.outcome, HttpOutcome::Success);
    EXPECT_EQ(head.status, 200);
    EXPECT_TRUE(head.body.empty());
    EXPECT_EQ(http_.active(), 0u);
}

TEST_F(HttpTest, SortsFailuresIntoTheirOutcomes) {
    TestServer closed;  // a port that was free and has nobody listening
    closed.start();
    auto refusedUrl = closed.url("/hello");
    closed.stop();
    struct Case {
        std::string url;
        HttpOutcome outcome;
        // 0 where no HTTP answer came at all. A redirect that is refused keeps the status of the
        // redirect itself, 302, though its outcome is a connection error.
        long status;
    };
    const Case cases[] = {
        {server_.url("/missing"), HttpOutcome::ProtocolError, 404},
        {refusedUrl, HttpOutcome::ConnectionError, 0},
        {server_.url("/old"), HttpOutcome::Success, 200},
        {server_.url("/to-file"), HttpOutcome::ConnectionError, 302},  // the redirect is not followed
        {"ftp://127.0.0.1/hello", HttpOutcome::ConnectionError, 0},
        {"file:///etc/passwd", HttpOutcome::ConnectionError, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto r = fetch(http_.get(c.url));
        EXPECT_EQ(r.outcome, c.outcome) << r.error;
        EXPECT_EQ(r.status, c.status);
        if (c.outcome != HttpOutcome::Success) {
            EXPECT_FALSE(r.error.empty());
            // "root:" in a body would show that the system's account file was read through one of
            // the file URLs.
            EXPECT_EQ(r.body.find("root:"), std::string::npos);
        }
    }
    auto redirected = fetch(http_.get(server_.url("/old")));
    // The response carries the address reached after the redirect, not the one asked for.
    EXPECT_EQ(redirected.url, server_.url("/hello"));
    EXPECT_EQ(redirected.body, "你好 ");
    // An error status does not discard the body; the page the server sent with it is still there.
    EXPECT_EQ(fetch(http_.get(server_.url("/missing"))).body, "no such page");
}

TEST_F(HttpTest, AReceiverTakesTheBodyInChunksAndMayRefuseIt) {
    struct Case {
        const char* name;
        bool acceptStatus;
        int acceptChunks;  // chunks accepted before refusing; -1: all
        HttpOutcome outcome;
    };
    const Case cases[] = {
        {"takes all", true, -1, HttpOutcome::Success},
        {"refuses at the status", false, -1, HttpOutcome::DataError},
        {"refuses the first chunk", true, 0, HttpOutcome::DataError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto receiver = std::make_shared<HttpReceiver>();
        long seenStatus = 0;
        int chunks = 0;
        std::size_t bytes = 0;
        receiver->onStatus = [&](long status, const HttpHeaders&) {
            // The status must be reported before the first chunk, so that a receiver can refuse
            // without taking any data.
            EXPECT_EQ(chunks, 0);
            seenStatus = status;
            return c.acceptStatus;
        };
        receiver->onChunk = [&](std::span<const std::byte> chunk) {
            // Counted before the decision, so a refused chunk shows in `chunks` but not in
            // `bytes`. With `acceptChunks` 0 the first call makes `chunks` 1, 1 > 0 refuses, and
            // `bytes` stays 0.
            ++chunks;
            if (c.acceptChunks >= 0 && chunks > c.acceptChunks) return false;
            bytes += chunk.size();
            return true;
        };
        auto r = fetch(http_.get(server_.url("/big"), with([&](HttpOptions& o) { o.receiver = receiver; })));
        EXPECT_EQ(r.outcome, c.outcome) << r.error;
        EXPECT_EQ(seenStatus, 200);
        // With a receiver the body goes to it alone; the response's own body stays empty even on
        // success.
        EXPECT_TRUE(r.body.empty());
        if (c.acceptChunks < 0 && c.acceptStatus) {
            EXPECT_EQ(bytes, kBigBody);
            EXPECT_GT(chunks, 1);
        } else {
            EXPECT_EQ(bytes, 0u);
            // 0 when the status was refused, 1 when the first chunk was: no further chunk may
            // follow a refusal.
            EXPECT_LE(chunks, 1);
        }
    }
}

// The range is open-ended, "bytes=1000-", so 1,048,576 - 1000 = 1,047,576 bytes come back. 206 has
// to count as success just as 200 does.
TEST_F(HttpTest, ARangeResumesADownload) {
    constexpr std::size_t kHave = 1000;
    auto r = fetch(http_.get(server_.url("/big"), with([&](HttpOptions& o) {
                                 o.headers = {{"Range", "bytes=" + std::to_string(kHave) + "-"}};
                             })));
    EXPECT_EQ(r.outcome, HttpOutcome::Success);
    EXPECT_EQ(r.status, 206);
    EXPECT_EQ(r.body.size(), kBigBody - kHave);
}

TEST_F(HttpTest, ATransferThatTakesTooLongOrStallsIsAConnectionError) {
    // Both answers would come in full, later.
    auto late = fetch(http_.get(server_.url("/slow"), with([](HttpOptions& o) { o.timeout = 0.3; })));
    EXPECT_EQ(late.outcome, HttpOutcome::ConnectionError);
    // No total timeout is set here. The first byte arrives at once, and the 2.5 s of silence after
    // it exceed the 1 s allowed.
    auto stalled = fetch(http_.get(server_.url("/drip"), with([](HttpOptions& o) { o.stallTime = 1; })));
    EXPECT_EQ(stalled.outcome, HttpOutcome::ConnectionError) << stalled.error;
}

TEST_F(HttpTest, DroppingTheRequestCancelsItAndNothingOfItIsCalled) {
    bool called = false;
    auto receiver = std::make_shared<HttpReceiver>();
    // The assignment yields true, so the receiver would accept the status if it were called.
    receiver->onStatus = [&](long, const HttpHeaders&) { return called = true; };
    {
        auto request = http_.get(server_.url("/pause"), with([&](HttpOptions& o) { o.receiver = receiver; }));
        auto withCallback = http_.get(server_.url("/pause"), {}, [&](const HttpResponse&) { called = true; });
        // The condition never holds, so this simply runs frames for 30 ms. The answers take 100
        // ms, which leaves both requests open.
        runFramesUntil([] { return false; }, 0.03);
        EXPECT_EQ(http_.active(), 2u);
    }
    // Leaving the block destroyed both tasks, and that alone must end the transfers: no frame runs
    // in between.
    EXPECT_EQ(http_.active(), 0u);
    runFramesUntil([] { return false; }, 0.4);  // well past the answers
    EXPECT_FALSE(called);

    // A callback whose task is dropped after the answer, but before the callback's frame, is not called either.
    auto dropped = http_.get(server_.url("/hello"), {}, [&](const HttpResponse&) { called = true; });
    std::optional<HttpResponse> kept;
    auto keptTask = http_.get(server_.url("/hello"), {}, [&](const HttpResponse& r) { kept = r; });
    // `done` on the first task means that its answer is in while its callback is still due in a
    // frame; `stop` falls into that gap. The second request shows that callbacks are delivered in
    // the frames that follow.
    ASSERT_TRUE(runFramesUntil([&] { return dropped.done(); }));
    dropped.stop();
    ASSERT_TRUE(runFramesUntil([&] { return kept.has_value(); }));
    EXPECT_EQ(kept->body, "你好 ");
    EXPECT_FALSE(called);
}

TEST_F(HttpTest, AReceiverMayDropItsOwnRequestAndStartAnother) {
    std::optional<Task<HttpResponse>> first;
    std::optional<HttpResponse> second;
    Task<> followUp;
    auto receiver = std::make_shared<HttpReceiver>();
    int chunks = 0;
    receiver->onChunk = [&](std::span<const std::byte>) {
        ++chunks;
        // Destroys the task whose transfer is making this very call, so the client must not touch
        // the request's state after the callback returns. Although the callback accepts the chunk,
        // no second one may come: `chunks` ends at 1.
        first.reset();  // inside the transfer's own callback
        auto wait = [&]() -> Task<> { second = co_await http_.get(server_.url("/hello")); };
        static std::function<Task<>()> keep;  // the routine's lambda outlives it
        keep = wait;
        followUp = keep();
        return true;
    };
    first = http_.get(server_.url("/big"), with([&](HttpOptions& o) { o.receiver = receiver; }));
    ASSERT_TRUE(runFramesUntil([&] { return second.has_value(); }));
    EXPECT_EQ(chunks, 1);
    EXPECT_EQ(second->body, "你好 ");
    EXPECT_EQ(http_.active(), 0u);
}

TEST_F(HttpTest, AClientGoneWithItsTransfersLeavesTheirRoutinesWaiting) {
    auto client = std::make_unique<Http>();
    bool resumed = false;
    auto wait = [&]() -> Task<> {
        co_await client->get(server_.url("/slow"));
        resumed = true;
    };
    auto task = wait();
    runFramesUntil([] { return false; }, 0.05);
    // The transfer is still open here, since the answer takes 1.5 s. The routine must neither
    // resume nor touch the destroyed client; its frame is freed when `task` goes out of scope.
    client.reset();
    runFramesUntil([] { return false; }, 0.1);
    EXPECT_FALSE(resumed);
}

TEST_F(HttpTest, SignsARequestWithoutSendingTheSecret) {
    AwsSigning signing{"aws:amz:cn-north-1:dynamodb", "AKIDEXAMPLE", "wJalrXUtnFEMI/K7MDENG", "token-1"};
    auto r = fetch(http_.post(server_.url("/echo"), R"({"TableName":"VeskCar"})", with([&](HttpOptions& o) {
                                  o.headers = {{"Content-Type", "application/x-amz-json-1.0"}};
                                  o.signing = signing;
                              })));
    ASSERT_EQ(r.outcome, HttpOutcome::Success) << r.error;
    EXPECT_TRUE(r.body.starts_with(R"({"TableName":"VeskCar"}|AWS4-HMAC-SHA256 Credential=AKIDEXAMPLE/)")) << r.body;
    // The region and the service come from the last two fields of the signing's first string.
    EXPECT_NE(r.body.find("/cn-north-1/dynamodb/aws4_request"), std::string::npos) << r.body;
    EXPECT_NE(r.body.find("Signature="), std::string::npos);
    EXPECT_TRUE(r.body.ends_with("|token-1"));
    // The secret only feeds the signature; neither the body nor the two echoed headers may contain
    // it.
    EXPECT_EQ(r.body.find(signing.secretAccessKey), std::string::npos);
}

TEST(Md5Test, DigestsAFileAndSaysWhenItCannot) {
    // `mkdtemp` writes the folder's real name over the X's, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/vesk-md5-XXXXXX";
    std::filesystem::path folder = mkdtemp(pattern);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // digest reads it.
    std::ofstream(folder / "fox.bytes") << "The quick brown fox jumps over the lazy dog";
    std::ofstream(folder / "empty.bytes");
    EXPECT_EQ(md5Hex(folder / "fox.bytes"), "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(md5Hex(folder / "empty.bytes"), "d41d8cd98f00b204e9800998ecf8427e");
    // A file that cannot be read gives no value, which differs from the digest of an empty file
    // above.
    EXPECT_EQ(md5Hex(folder / "none.bytes"), std::nullopt);
    std::filesystem::remove_all(folder);
}

// A host without a scheme gets https, an explicit http is kept, a trailing slash is dropped, and
// only the scheme is put in lower case.
TEST(UrlTest, HostSettingsAndEscaping) {
    const std::pair<const char*, const char*> hosts[] = {
        {"api.example.com", "https://api.example.com"},
        {"api.example.com:8443/", "https://api.example.com:8443"},
        {"http://localhost:8080", "http://localhost:8080"},
        {"HTTPS://Example.com", "https://Example.com"},
    };
    for (const auto& [setting, url] : hosts) EXPECT_EQ(hostUrl(setting), url);
    // Nothing at all, a scheme other than http or https, and a scheme without a host are refused.
    for (const char* bad : {"", "ftp://example.com", "file:///etc", "http://"})
        EXPECT_THROW(hostUrl(bad), std::invalid_argument) << bad;

    // Escaping works on UTF-8 bytes, so "é" becomes two escapes, %C3%A9. "/" is escaped too, while
    // "~" stays.
    EXPECT_EQ(urlEscape("a b&c=d/é~"), "a%20b%26c%3Dd%2F%C3%A9~");
    EXPECT_EQ(queryString({{"topic", "科目二"}, {"score", "90"}}), "topic=%E7%A7%91%E7%9B%AE%E4%BA%8C&score=90");
    // The query is cut off before the last segment is taken.
    EXPECT_EQ(lastPathSegment("https://h/AA/K3RealEnv/1/2.bytes?x=1"), "2.bytes");
}

}  // namespace
}  // namespace vesk::net
