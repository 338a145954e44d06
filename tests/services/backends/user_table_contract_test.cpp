// One contract for both back ends of the user table: the table on the machine, and the remote table spoken to
// over its JSON protocol, here against a stand-in for the cloud service that runs on loopback (installed by
// scripts/setup), with anonymous credentials from a stand-in identity pool.

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <atomic>

#include "../../engine/net/test_server.h"
#include "../real_transfers.h"
#include "../services_fixture.h"
#include "services/backends/remote_user_table.h"
#include "services/backends/sqlite_user_table.h"
#include "services/services.h"
#include "services/sign_in.h"
#include "services/user_data.h"

namespace vesk::services {
namespace {

using nlohmann::json;

// Binding with port 0 lets the system choose a free port, and getsockname reads which one it
// chose. The socket is closed again so that the service can bind the number, which is returned in
// host byte order.
int freePort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
    close(s);
    return ntohs(address.sin_port);
}

/// The table service stand-in, one process for the whole suite, with the two tables the program uses.
class TableService {
public:
    // Built on first use, so a run that never opens the remote back end starts no process. The
    // static's destructor stops the process when the test program exits.
    static TableService& instance() {
        static TableService service;
        return service;
    }
    bool running() const { return pid_ > 0 && ready_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    const std::string& problem() const { return problem_; }

    ~TableService() {
        // The check matters: pid_ is -1 when nothing was started, and kill(-1, ...) would signal
        // every process the user may signal. Waiting afterwards reaps the child, so no zombie is
        // left.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

private:
    TableService() {
        std::string cli = VESK_DYNALITE_CLI;
        if (!std::filesystem::exists(cli)) {
            // Leaves pid_ at -1, so running() is false and open() fails the test with this text.
            problem_ = cli + " is missing; scripts/setup installs it";
            return;
        }
        port_ = freePort();
        auto port = std::to_string(port_);
        pid_ = fork();
        // execlp returns only when it fails. The child then leaves through _exit, which runs none
        // of the exit handlers and static destructors it inherited from the test program. The null
        // that ends the arguments is cast because a variadic call does not convert it to a
        // pointer.
        if (pid_ == 0) {
            execlp("node", "node", cli.c_str(), "--host", "127.0.0.1", "--port", port.c_str(), "--createTableMs", "0",
                   "--deleteTableMs", "0", static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 200 && !ready_; ++i) {
            // Polls with a harmless call until the service answers 200. The pauses add up to 200 *
            // 25 ms = 5 s at most, and the time of the calls themselves comes on top.
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
            ready_ = call("ListTables", json::object()).status == 200;
        }
        if (!ready_) {
            problem_ = "the table service did not start";
            return;
        }
        // Must wait until the service answers. The user table is keyed by ID and SK, the phone
        // table by ID alone.
        createTable(kUserTableName, true);
        createTable(kPhoneTableName, false);
    }

    // Speaks the protocol directly instead of through RemoteUserTable, so setting up the tables
    // does not depend on the class under test. The signing keys are its own and do not come from
    // the identity pool.
    net::HttpResponse call(const std::string& operation, const json& body) {
        net::HttpOptions options;
        options.timeout = 2;
        options.headers = {{"X-Amz-Target", "DynamoDB_20120810." + operation},
                           {"Content-Type", "application/x-amz-json-1.0"}};
        options.signing = net::AwsSigning{"aws:amz:cn-northwest-1:dynamodb", "AKIDSETUP", "setup", ""};
        return net::fetchBlocking("POST", url() + "/", body.dump(), options);
    }

    // Declares just the key attributes, as the service demands; the others, such as GpId or XP,
    // vary from item to item and are not part of a table's definition.
    void createTable(const std::string& name, bool withRange) {
        json attributes = json::array({{{"AttributeName", "ID"}, {"AttributeType", "S"}}});
        json keys = json::array({{{"AttributeName", "ID"}, {"KeyType", "HASH"}}});
        if (withRange) {
            attributes.push_back({{"AttributeName", "SK"}, {"AttributeType", "S"}});
            keys.push_back({{"AttributeName", "SK"}, {"KeyType", "RANGE"}});
        }
        auto r =
            call("CreateTable", {{"TableName", name},
                                 {"AttributeDefinitions", attributes},
                                 {"KeySchema", keys},
                                 {"ProvisionedThroughput", {{"ReadCapacityUnits", 5}, {"WriteCapacityUnits", 5}}}});
        if (r.status != 200) problem_ = "CreateTable " + name + ": " + r.body;
    }

    pid_t pid_ = -1;
    int port_ = 0;
    bool ready_ = false;
    std::string problem_;
};

// Distinctive strings, so that finding one in the log can only mean that a credential was written
// there.
constexpr const char* kPoolSecret = "pool-secret-key";
constexpr const char* kPoolToken = "pool-session-token";

/// Anonymous credentials of an identity pool, each set good for `lifetime`.
class IdentityPool {
public:
    // One handler serves both identity calls: a target ending in GetId gets the id, and any other
    // is taken as a request for credentials.
    IdentityPool() {
        server.routes().Post("/", [this](const httplib::Request& req, httplib::Response& res) {
            auto target = req.get_header_value("X-Amz-Target");
            if (target.ends_with("GetId")) {
                res.set_content(json{{"IdentityId", "cn-north-1:learner-device"}}.dump(), "application/json");
                return;
            }
            // Counts sets of credentials, not GetId calls. The number also goes into the key id,
            // so the sets are told apart as AKID1, AKID2 and so on.
            ++handedOut;
            // The lifetime is read each time a set is handed out, so a change applies from the
            // next set on, and those already given keep their own expiry.
            auto expires = std::chrono::duration_cast<std::chrono::seconds>(
                               (std::chrono::system_clock::now() + lifetime.load()).time_since_epoch())
                               .count();
            res.set_content(json{{"IdentityId", "cn-north-1:learner-device"},
                                 {"Credentials",
                                  {{"AccessKeyId", "AKID" + std::to_string(handedOut.load())},
                                   {"SecretKey", kPoolSecret},
                                   {"SessionToken", kPoolToken},
                                   {"Expiration", expires}}}}
                                .dump(),
                            "application/json");
        });
        server.start();
    }
    net::TestServer server;
    // Atomic, like the counter below, because the test sets it while the server's handler may be
    // reading it.
    std::atomic<std::chrono::seconds> lifetime{std::chrono::hours(1)};
    std::atomic<int> handedOut{0};
};

enum class Backend { OnTheMachine, Remote };

/// The two tables of one back end.
class TablesTest : public ServicesTest {
protected:
    void open(Backend backend) {
        // Counts across all tests of the program, giving t1-, t2- and so on. A remote table keeps
        // its items from test to test, and the prefix keeps one test from finding those of
        // another.
        static int run = 0;
        prefix = "t" + std::to_string(++run) + "-";  // one suite shares the remote tables
        if (backend == Backend::OnTheMachine) {
            table = std::make_unique<SqliteUserTable>(folder_ / SqliteUserTable::kFileName);
            phones = std::make_unique<SqliteUserTable>(folder_ / SqliteUserTable::kPhoneFileName);
            return;
        }
        auto& service = TableService::instance();
        // The assertion returns from open() alone and leaves both tables null. As open() runs
        // within SetUp, the fatal failure keeps the test body from running and using them.
        ASSERT_TRUE(service.running()) << service.problem();
        RemoteTableSettings s;
        s.endpoint = service.url();
        s.identityPool = "cn-north-1:00000000-0000-0000-0000-000000000000";
        s.identityEndpoint = pool.server.url("");
        table = std::make_unique<RemoteUserTable>(http, s);
        // The settings for the phone table differ from those of the user table in the table name
        // alone; the first table is built with the default name.
        s.tableName = kPhoneTableName;
        phones = std::make_unique<RemoteUserTable>(http, s);
    }
    std::string id(const std::string& name) const { return prefix + name; }

    IdentityPool pool;
    net::Http http;
    // Declared after the pool and the HTTP client so that the tables, which use both, are
    // destroyed before them.
    std::unique_ptr<UserTable> table, phones;
    std::string prefix;
};

class UserTableContract : public TablesTest, public ::testing::WithParamInterface<Backend> {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        open(GetParam());
    }
};

TEST_P(UserTableContract, ItemsAreCreatedMergedAndDeletedByTheirTwoKeys) {
    auto u = id("u");
    EXPECT_FALSE(table->load({u, "ui"}));
    table->save({u, "ui"}, {{"GpId", AttributeValue::string("")}, {"Sex", AttributeValue::number(2)}});
    // Names neither GpId nor Sex; both must still be in the item compared below, so a save merges
    // and does not replace.
    table->save({u, "ui"}, {{"Name", AttributeValue::string("春天的花儿")}});
    table->save({u, "trea"}, {{"XP", AttributeValue::string("[]")}});
    // Three bytes with a zero and 0xff, which is never valid UTF-8, so neither a C string nor
    // plain JSON text could carry them unchanged.
    auto bytes = AttributeValue::binary(std::string("\x03\0\xff", 3));
    awaitReal(table->saveAsync({u, "CK1"}, {{"AS", bytes}}));

    auto ui = table->load({u, "ui"});
    ASSERT_TRUE(ui);
    // Comparing the whole item also shows that the two keys come back as attributes and that
    // nothing of the "trea" or "CK1" items gets mixed in.
    EXPECT_EQ(*ui, (TableItem{{"ID", AttributeValue::string(u)},
                              {"SK", AttributeValue::string("ui")},
                              {"GpId", AttributeValue::string("")},  // present though empty
                              {"Sex", AttributeValue::number(2)},
                              {"Name", AttributeValue::string("春天的花儿")}}));
    EXPECT_EQ(awaitReal(table->loadAsync({u, "CK1"}))->at("AS"), bytes);
    // The counterpart to GpId: an attribute that was never saved is absent, not present and empty.
    EXPECT_FALSE(ui->count("WcId"));

    table->remove({u, "ui"});
    awaitReal(table->removeAsync({u, "CK1"}));
    EXPECT_FALSE(table->load({u, "ui"}));
    EXPECT_FALSE(awaitReal(table->loadAsync({u, "CK1"})));
    // Same ID but another SK, so deleting the two other items must leave this one alone.
    EXPECT_TRUE(table->load({u, "trea"}));
    table->remove({id("never"), "ui"});  // deleting what is not there is no error

    // The phone table has no range key on the remote side, so the second key is left empty; both
    // back ends must save and load an item that way.
    phones->save({id("13800000000"), ""}, {{"UT", AttributeValue::number(0)}});
    EXPECT_EQ(phones->load({id("13800000000"), ""})->at("UT"), AttributeValue::number(0));
}

TEST_P(UserTableContract, SignInSignOutAndClosingAnAccountMoveTheRecords) {
    auto guest = id("guest"), member = id("member");
    UserData data(*table);
    awaitReal(data.InitAsync(guest));
    data.SetProficiency(LicenseType::C1, 206, 60);
    EXPECT_TRUE(table->load({guest, "ui"}));

    // The exchange answered with the member's id; the server side made the member's items and WeChat link.
    table->save({member, "ui"}, {{"WcId", AttributeValue::string(id("union"))}, {"GpId", AttributeValue::string("")}});
    // The member's one result unpacks as 206 * 65536 + 90 = 13500506, that is 90 for id 206, which
    // differs from the guest's 60 so the two accounts cannot be confused.
    table->save({member, "trea"},
                {{"XP", AttributeValue::string("[13500506]")}, {"B2XP", AttributeValue::string("[]")}});
    // The lookup from a WeChat id back to the user. The member's WcId leads to it, which is how
    // deleting the account can find it.
    table->save({"wc#" + id("union"), "wc"}, {{"UID", AttributeValue::string(member)}});
    // The guest has to be the current user before the sign-in, since the next check expects that
    // id to be kept as the temporary one.
    LocalData::Instance().SetUserId(guest);
    ServerUtils::LoginWithUserId(data, member, "春天的花儿");
    EXPECT_EQ(LocalData::Instance().TempUserId(), guest);
    EXPECT_EQ(data.GetProficiency(LicenseType::C1, 206), 90);

    // Signing out returns to the kept id and its own progress.
    data.Reset();
    awaitReal(data.InitAsync(guest));
    EXPECT_EQ(data.GetProficiency(LicenseType::C1, 206), 60);

    // Closing the member's account deletes its items and the lookup it names, nothing of the guest's.
    awaitReal(data.DeleteUserData(member));
    EXPECT_FALSE(table->load({member, "ui"}));
    EXPECT_FALSE(table->load({member, "trea"}));
    EXPECT_FALSE(table->load({"wc#" + id("union"), "wc"}));
    EXPECT_TRUE(table->load({guest, "trea"}));
    EXPECT_EQ(data.GetProficiency(LicenseType::C1, 206), 60);
}

// The second lambda gives each case a readable suffix, Remote or OnTheMachine, in place of an
// index.
INSTANTIATE_TEST_SUITE_P(BothBackends, UserTableContract, ::testing::Values(Backend::OnTheMachine, Backend::Remote),
                         [](const auto& info) { return info.param == Backend::Remote ? "Remote" : "OnTheMachine"; });

/// The remote table alone: the table on the machine needs no credentials.
class RemoteTableCredentials : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        open(Backend::Remote);
    }
};

TEST_F(RemoteTableCredentials, AreRenewedWhenTheyRunOut) {
    auto u = id("renew");
    pool.lifetime = std::chrono::seconds(60);  // too close to their end for any call to rely on them
    table->save({u, "ui"}, {});
    table->load({u, "ui"});
    awaitReal(table->loadAsync({u, "ui"}));
    // Each of the three calls, blocking or not, had to fetch a set of its own.
    EXPECT_EQ(pool.handedOut, 3);

    pool.lifetime = std::chrono::hours(1);
    table->load({u, "ui"});
    table->load({u, "ui"});
    awaitReal(table->saveAsync({u, "ui"}, {}));
    // The third set was still a short one, so the first load fetched a fourth; the load and the
    // save after it reused that set.
    EXPECT_EQ(pool.handedOut, 4);  // kept while good
}

/// A whole sign-in against the remote services, the table in the cloud stand-in: a new id, its records, the WeChat
/// code exchange, the member's records, a saved result, a lesson logged, signing out; then the same with every
/// host refusing. Nothing the log or an error says names the code or the pool's keys.
TEST_F(RemoteTableCredentials, ASignInRunNamesNoCodeOrKeyInItsLog) {
    constexpr const char* kCode = "wx-code-5150";
    std::atomic<int> status{200};
    net::TestServer site;
    // Plays the web, API and log hosts at once and chooses the body by path. The status applies to
    // every path while the bodies stay the same, so a refusal shows in the status alone.
    site.routes().Get(R"(/.*)", [&](const httplib::Request& req, httplib::Response& res) {
        res.status = status;
        if (req.path == "/api/new_uid")
            res.set_content(id("guest"), "text/plain");
        else if (req.path.starts_with("/api/"))
            res.set_content(json{{"userId", id("member")}, {"unionID", "un"}, {"sex", 1}, {"nickname", "小明"}}.dump(),
                            "application/json");
        else
            res.set_content("ok", "text/plain");
    });
    site.start();
    // Written through the fixture's table, which is moved into the services below and is null from
    // then on.
    table->save({id("member"), "ui"}, {{"GpId", AttributeValue::string("")}});
    table->save({id("member"), "trea"}, {{"XP", AttributeValue::string("[]")}, {"B2XP", AttributeValue::string("[]")}});

    ServiceBackends b;
    b.http = std::make_unique<net::Http>();
    b.table = std::move(table);
    b.phoneTable = std::move(phones);
    b.web = std::make_unique<RemoteWebHost>(*b.http, site.url(""));
    b.api = std::make_unique<RemoteWebHost>(*b.http, site.url(""));
    b.log = std::make_unique<RemoteWebHost>(*b.http, site.url(""));
    FakeHost device;
    device.folder = folder_;
    device.weChat = true;
    Services services(std::move(b), device);
    auto& settings = LocalData::Instance();

    auto signInAndOut = [&] {
        awaitReal(services.netUtils.IsHaveConnect());
        // Stands outside the try blocks, so an exception from a refusing host here would fail the
        // test instead of being logged.
        settings.SetUserId(awaitReal(ServerUtils::GetNewUserIdAsync(services.api())));
        try {
            awaitReal(services.userData.InitAsync(settings.UserId()));
        } catch (const std::exception& e) {
            log::error("{}", e.what());  // as the lobby's start-up reports it
        }
        bool answered = false;
        services.pay.WechatLogin(settings.UserId(), [&](const Pay::WechatLoginResponse& r) {
            answered = true;
            try {
                ServerUtils::LoginWithUserId(services.userData, r.userId, r.nickname);
                services.userData.SetProficiency(LicenseType::C1, 206, 70);
            } catch (const std::exception& e) {
                log::error("{}", e.what());
            }
        });
        // The code is delivered only after WechatLogin has been called, and the frames that follow
        // let the exchange run until the callback reports.
        device.pendingWeChat(kCode);
        // The result is not checked, so a run in which no answer comes goes on after the limit.
        net::runFramesUntil([&] { return answered; }, 3);
        services.netLogger.LogStartLesson(LessonType::DaoChe, LessonMode::Exam, "Default");
        services.userData.Reset();
        try {
            awaitReal(services.userData.InitAsync(id("guest")));
        } catch (const std::exception& e) {
            log::error("{}", e.what());
        }
        // Lets requests still under way, such as the lesson log, finish, so that what they write
        // falls within the captured output.
        net::runFramesUntil([&] { return services.http().active() == 0; }, 2);
    };

    log::setEnabled(true);
    ::testing::internal::CaptureStderr();
    signInAndOut();
    // The member was given 70 for this id and the guest nothing, so a 0 shows that the member's
    // progress did not stay behind.
    EXPECT_EQ(services.userData.GetProficiency(LicenseType::C1, 206), 0) << "back to the guest's records";
    status = 500;
    pool.lifetime = std::chrono::seconds(1);  // every call asks for keys again
    signInAndOut();
    auto logged = ::testing::internal::GetCapturedStderr();

    // This check and the next keep the search below from passing just because nothing was logged
    // or reported.
    EXPECT_NE(logged.find("WeChat sign-in answered"), std::string::npos) << "the run was logged";
    EXPECT_FALSE(errors_.empty()) << "the refused run reported errors";
    // "AKID" is the common start of the pool's numbered key ids, so one search covers every set
    // handed out.
    for (const std::string& secret :
         {std::string(kCode), std::string(kPoolSecret), std::string(kPoolToken), std::string("AKID")}) {
        EXPECT_EQ(logged.find(secret), std::string::npos) << secret << " in:\n" << logged;
        for (const auto& line : errors_) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace vesk::services
