/*
 * Drives the sign-in code with answers set by hand: a web host gives the HTTP replies, a fake
 * device holds the WeChat callback, and a table in memory holds the users. A test makes the call,
 * releases the pending callback or runs frames, then reads the users handed back, the toasts, the
 * logged errors and the requested paths. Web answers come a frame after the request, so `run` or
 * `frames` has to turn the scheduler before a result can be checked.
 */
#include "services/sign_in.h"

#include "services_fixture.h"

namespace vesk::services {
namespace {

class SignInTest : public ServicesTest {
protected:
    LocalData& settings() { return LocalData::Instance(); }

    RecordingWebHost api;
    MemoryTable table;
    UserData data{table};
    FakeHost host;
    std::vector<std::string> toasts;
    // Built last, since members are initialised in the order they are declared and this one takes
    // `host`, `api` and, through the lambda, `toasts`. Moving it above them would hand it objects
    // not yet constructed.
    Pay pay{host, api, [this](const std::string& t) { toasts.push_back(t); }};
};

TEST_F(SignInTest, ANewIdIsTheWholeBodyOrEmptyOnFailure) {
    api.answerStatuses({200}, "  id-1\n");
    EXPECT_EQ(run(ServerUtils::GetNewUserIdAsync(api)), "  id-1\n");
    EXPECT_EQ(api.requests.at(0).path, "/api/new_uid");
    api.answerStatuses({500});
    EXPECT_EQ(run(ServerUtils::GetNewUserIdAsync(api)), "");
    EXPECT_TRUE(errorContains("GetNewUserIdAsync exception HTTP 500"));
}

TEST_F(SignInTest, TheIdRequestIsTriedThreeTimesASecondApart) {
    // A 200 with an empty body counts as a failed try just like no answer, so all three tries are
    // used up.
    api.answerStatuses({0, 200, 200}, "");  // no answer, then empty bodies
    double start = Scheduler::main().now();
    EXPECT_EQ(run(ServerUtils::GetNewUserIdWithRetries(api), 1000), "");
    EXPECT_EQ(api.requests.size(), 3u);
    EXPECT_GE(Scheduler::main().now() - start, 3.0);  // the wait also follows the last try

    api.requests.clear();
    api.answerStatuses({500, 200}, "id-2");
    EXPECT_EQ(run(ServerUtils::GetNewUserIdWithRetries(api), 1000), "id-2");
    EXPECT_EQ(api.requests.size(), 2u);
}

TEST_F(SignInTest, SigningInAsAnotherUserKeepsTheOldIdAndReloads) {
    settings().SetUserId("install");
    // 13500506 is 206 * 65536 + 90: lesson 206 in the upper bits, proficiency 90 in the lower 16.
    table.save({"wechat-user", "trea"}, {{"XP", AttributeValue::string("[13500506]")}});
    run(data.InitAsync("install"));

    ServerUtils::LoginWithUserId(data, "install", "Same");
    EXPECT_TRUE(settings().IsLoggedin());
    EXPECT_EQ(settings().UserName(), "Same");
    EXPECT_EQ(settings().TempUserId(), "");
    EXPECT_EQ(data.treasure()->ID, "install");

    ServerUtils::LoginWithUserId(data, "wechat-user", "小明");
    EXPECT_EQ(settings().TempUserId(), "install");
    EXPECT_EQ(settings().UserId(), "wechat-user");
    EXPECT_EQ(data.GetProficiency(LicenseType::C1, 206), 90);
    EXPECT_FALSE(data.userInfo());  // nothing is created on a reload

    // An empty id changes nothing, not even the name.
    ServerUtils::LoginWithUserId(data, "", "nobody");
    EXPECT_EQ(settings().UserId(), "wechat-user");
    EXPECT_EQ(settings().UserName(), "小明");
}

TEST_F(SignInTest, WeChatExchangesTheCodeForTheUser) {
    std::vector<Pay::WechatLoginResponse> answers;
    api.answerWith([](const SeenRequest&) {
        return LocalWebHost::ok(R"({"userId":"u9","unionID":"un","nickname":"小明","iconUrl":"http://x/i.png"})");
    });
    pay.WechatLogin("me-1", [&](const auto& r) { answers.push_back(r); });
    // The login only leaves a callback with the host; the exchange is requested once that callback
    // gets a code. Calling an empty one would throw, hence the assertion first.
    ASSERT_TRUE(host.pendingWeChat);
    host.pendingWeChat("code_42");
    frames(3);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(api.requests.at(0).path, "/api/me-1/code_42");
    EXPECT_EQ(answers[0].userId, "u9");
    EXPECT_EQ(answers[0].nickname, "小明");
    EXPECT_EQ(answers[0].sex, 0);
    EXPECT_TRUE(toasts.empty());
}

TEST_F(SignInTest, EachPartOfTheExchangePathIsOneSegment) {
    pay.WechatLogin("a/b c", {});
    host.pendingWeChat("x?y=1#..");
    frames(2);
    ASSERT_EQ(api.requests.size(), 1u);
    EXPECT_EQ(api.requests[0].path, "/api/a%2Fb%20c/x%3Fy%3D1%23..");

    api.requests.clear();
    toasts.clear();
    // Escaping leaves dots as they are, so a part that is just `..` would step up a folder in the
    // path. It is refused before a request is made, with the network error as toast.
    pay.WechatLogin("..", {});
    host.pendingWeChat("code");
    frames(2);
    EXPECT_TRUE(api.requests.empty());
    EXPECT_EQ(toasts, std::vector<std::string>{Pay::kNetworkErrorText});
}

TEST_F(SignInTest, AFailedWeChatSignInCallsNobodyBack) {
    // Bad answers can arrive with status 200, so the body has to be checked as a whole: the
    // cut-short text and the one with 1e999 both hold a good user id and are still refused. An
    // empty code is how WeChat's refusal arrives, and it has its own text.
    struct Case {
        const char* what;
        std::string code;
        long status;
        std::string body;
        const char* toast;
    } cases[] = {
        {"WeChat refused", "", 200, "", Pay::kFailedText},
        {"the exchange failed", "c", 500, "", Pay::kNetworkErrorText},
        {"the answer is not JSON", "c", 200, "<html>", Pay::kNetworkErrorText},
        {"the answer names no user", "c", 200, R"({"nickname":"x"})", Pay::kNetworkErrorText},
        {"the user id is empty", "c", 200, R"({"userId":""})", Pay::kNetworkErrorText},
        {"the answer is cut short", "c", 200, R"({"userId":"u-1","nick)", Pay::kNetworkErrorText},
        {"the user id is a number", "c", 200, R"({"userId":12})", Pay::kNetworkErrorText},
        {"the user id is broken UTF-8", "c", 200, "{\"userId\":\"u\xFF\"}", Pay::kNetworkErrorText},
        {"a number beyond any range", "c", 200, R"({"userId":"u-1","sex":1e999})", Pay::kNetworkErrorText},
        {"the answer is empty", "c", 200, "", Pay::kNetworkErrorText},
    };
    for (const auto& c : cases) {
        toasts.clear();
        int called = 0;
        api.answerStatuses({c.status}, c.body);
        pay.WechatLogin("me", [&](const auto&) { ++called; });
        host.pendingWeChat(c.code);
        frames(3);
        EXPECT_EQ(called, 0) << c.what;
        EXPECT_EQ(toasts, std::vector<std::string>{c.toast}) << c.what;
    }
}

class FakeApple : public AppleSignIn {
public:
    // Answers at once, within the call, so no frames are needed. An empty `answer` means failure;
    // 1001 is passed along with a good answer too.
    void login(std::function<void(std::optional<std::string>, int)> done) override { done(answer, 1001); }
    std::optional<std::string> answer;
};

TEST_F(SignInTest, AppleSignsInOnlyWithALinkInTheTable) {
    FakeApple platform;
    LoginWithApple apple(host, data, &platform);
    std::vector<std::string> users;
    auto collect = [&](const LoginWithApple::AppleLoginResponse& r) { users.push_back(r.userId); };
    platform.answer = "apple-b";
    apple.Login("a", collect);  // the desktop has no Apple sign-in
    EXPECT_TRUE(users.empty());

    host.apple = true;
    table.save({"ap#apple-b", "ap"}, {{"UID", AttributeValue::string("b")}});
    apple.Login("a", collect);
    platform.answer.reset();  // cancelled
    apple.Login("a", collect);
    platform.answer = "apple-new";
    // An unlinked Apple id makes the login store a link to `a`. With saves refused there is no
    // link, and the callback must stay silent.
    table.failSaves = true;
    apple.Login("a", collect);
    EXPECT_EQ(users, std::vector<std::string>{"b"});
    EXPECT_TRUE(errorContains("Login failed, error 1001"));
    EXPECT_FALSE(table.find("ap#apple-new", "ap"));
}

}  // namespace
}  // namespace vesk::services
