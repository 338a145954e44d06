/*
 * Runs the remote user table against a local HTTP server that plays both the identity service and
 * the table service. The first item call of a table asks for an identity, then for credentials,
 * and then goes out signed; later calls reuse the credentials while they hold. FakeCloud records
 * the headers of what arrives and answers from an in-memory map of items. The tests steer it
 * between calls with refusals, delays and fixed answers, then check the recorded calls, the stored
 * items or the exception. The handler and the test share that state, so it is read and changed
 * under one mutex.
 */
#include "services/backends/remote_user_table.h"

#include <nlohmann/json.hpp>

#include <mutex>

#include "../../engine/assets/damaged_json.h"
#include "../../engine/net/test_server.h"
#include "../real_transfers.h"
#include "../services_fixture.h"
#include "services/user_data.h"

namespace vesk::services {
namespace {

using nlohmann::json;

/// The identity service and the table service in one: anonymous credentials, then signed item calls.
class FakeCloud {
public:
    FakeCloud() {
        server.routes().Post("/", [this](const httplib::Request& req, httplib::Response& res) { answer(req, res); });
        server.start();
    }

    RemoteTableSettings settings() const {
        // Both endpoints are the same server, so answer() tells the two services apart by the
        // X-Amz-Target header alone. The pool's region, cn-north-1, differs from the
        // cn-northwest-1 that the first test expects in the item signature, so a mix-up of the two
        // would show.
        RemoteTableSettings s;
        s.endpoint = server.url("");
        s.identityPool = "cn-north-1:00000000-0000-0000-0000-000000000000";
        s.identityEndpoint = server.url("");
        return s;
    }

    struct Seen {
        std::string target, authorization, token, date;
    };
    // Returns a copy, so a test can walk through the calls while the handler goes on appending.
    std::vector<Seen> seen() {
        std::lock_guard lock(mutex);
        return seen_;
    }
    // Refuses item calls from now on; identity calls are matched earlier in answer() and still
    // succeed. With `once` the first refusal clears the status, and a status of 0 switches
    // refusals off.
    void failWith(int status, std::string type, bool once = false) {
        std::lock_guard lock(mutex);
        failStatus = status;
        failType = std::move(type);
        failOnce = once;
    }
    void slowDown(std::chrono::milliseconds delay) {
        std::lock_guard lock(mutex);
        this->delay = delay;
    }
    /// From now on the service answers calls of `target` with `body` and `status`, whatever they ask.
    void answerWith(const std::string& target, std::string body, int status = 200) {
        std::lock_guard lock(mutex);
        fixed[target] = {status, std::move(body)};
    }
    void answerNormally() {
        std::lock_guard lock(mutex);
        // Drops the fixed answers alone; a status set by failWith and a delay stay in force.
        fixed.clear();
    }
    /// How many calls changed an item.
    int writes() {
        std::lock_guard lock(mutex);
        return writes_;
    }

    json item(const std::string& id, const std::string& sk) {
        std::lock_guard lock(mutex);
        // Looks before indexing, because operator[] on the map would create the missing item. A
        // missing item comes back as a null json, which the deletion check relies on.
        return items.count(id + "|" + sk) ? items[id + "|" + sk] : json();
    }

    net::TestServer server;

private:
    void answer(const httplib::Request& req, httplib::Response& res) {
        // The delay is read under the lock but slept without it, so the test can still call the
        // accessors while an answer is held back.
        std::chrono::milliseconds wait{};
        {
            std::lock_guard lock(mutex);
            wait = delay;
        }
        if (wait.count() > 0) std::this_thread::sleep_for(wait);
        std::lock_guard lock(mutex);
        auto target = req.get_header_value("X-Amz-Target");
        // Recorded before any answer is chosen, so refused calls and calls with a fixed answer are
        // in the list too.
        seen_.push_back({target, req.get_header_value("Authorization"), req.get_header_value("X-Amz-Security-Token"),
                         req.get_header_value("X-Amz-Date")});
        // A fixed answer comes before everything else, including failWith, and leaves the items
        // and the write count untouched.
        if (auto f = fixed.find(target); f != fixed.end()) {
            res.status = f->second.first;
            res.set_content(f->second.second, "application/x-amz-json-1.0");
            return;
        }
        if (target != "DynamoDB_20120810.GetItem" && target.starts_with("DynamoDB")) ++writes_;
        auto body = json::parse(req.body);
        json out = json::object();
        if (target == "AWSCognitoIdentityService.GetId") {
            out = {{"IdentityId", "cn-north-1:identity"}};
        } else if (target == "AWSCognitoIdentityService.GetCredentialsForIdentity") {
            // The expiry is an absolute time in Unix seconds, one hour ahead, so credentials do
            // not run out by age during a test.
            auto expires = std::chrono::duration_cast<std::chrono::seconds>(
                               std::chrono::system_clock::now().time_since_epoch() + std::chrono::hours(1))
                               .count();
            out = {{"IdentityId", body["IdentityId"]},
                   {"Credentials",
                    {{"AccessKeyId", "AKIDTEST"},
                     {"SecretKey", "secret"},
                     {"SessionToken", "token"},
                     {"Expiration", expires}}}};
        } else if (failStatus) {
            res.status = failStatus;
            if (failOnce) failStatus = 0;
            // The error type carries a namespace before the '#'. The client must cut it off:
            // RefusalsAndSilenceAreErrors expects the bare type in its message.
            res.set_content(
                json{{"__type", "com.amazonaws.dynamodb.v20120810#" + failType}, {"message", "refused"}}.dump(),
                "application/x-amz-json-1.0");
            return;
        } else {
            // Both keys are joined into one map key, so ID u1 with SK ui is stored as "u1|ui".
            auto key = body["Key"]["ID"]["S"].get<std::string>() + "|" + body["Key"]["SK"]["S"].get<std::string>();
            if (target == "DynamoDB_20120810.GetItem") {
                // Without a stored item the answer stays an empty object, which load() must read
                // as no item rather than as an error.
                if (items.count(key)) out = {{"Item", items[key]}};
            } else if (target == "DynamoDB_20120810.UpdateItem") {
                // Indexing creates the item when it is new. An existing one keeps the attributes
                // that the call does not name, which is the merging the tests check.
                auto& item = items[key];
                item["ID"] = body["Key"]["ID"];
                item["SK"] = body["Key"]["SK"];
                // Names and values are paired by what follows the alias's first two characters: an
                // alias ending in 0 after them takes the value ":v0". A call without names leaves
                // a new item with just its two keys.
                if (body.contains("ExpressionAttributeNames"))
                    for (auto& [alias, name] : body["ExpressionAttributeNames"].items())
                        item[name.get<std::string>()] = body["ExpressionAttributeValues"][":v" + alias.substr(2)];
            } else if (target == "DynamoDB_20120810.DeleteItem") {
                items.erase(key);
            }
        }
        res.set_content(out.dump(), "application/x-amz-json-1.0");
    }

    // Guards the fields declared below it, which the handler and the test both use.
    std::mutex mutex;
    std::vector<Seen> seen_;
    std::map<std::string, json> items;
    int failStatus = 0;
    std::string failType;
    bool failOnce = false;
    std::chrono::milliseconds delay{};
    std::map<std::string, std::pair<int, std::string>> fixed;
    int writes_ = 0;
};

class RemoteTableTest : public ServicesTest {
protected:
    FakeCloud cloud;
    net::Http http;
    // Declared last because it is built from the other two; it is also destroyed first, while the
    // server and the HTTP client still exist.
    RemoteUserTable table{http, cloud.settings()};
};

TEST_F(RemoteTableTest, ItemCallsAreSignedWithTheAnonymousCredentials) {
    table.save({"u1", "ui"}, {{"GpId", AttributeValue::string("")}, {"Sex", AttributeValue::number(1)}});
    auto seen = cloud.seen();
    // One save on a new table makes three calls: the identity, its credentials, then the item.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].target, "AWSCognitoIdentityService.GetId");
    EXPECT_EQ(seen[0].authorization, "");
    EXPECT_EQ(seen[2].target, "DynamoDB_20120810.UpdateItem");
    EXPECT_TRUE(seen[2].authorization.starts_with("AWS4-HMAC-SHA256 Credential=AKIDTEST/")) << seen[2].authorization;
    EXPECT_NE(seen[2].authorization.find("/cn-northwest-1/dynamodb/aws4_request"), std::string::npos);
    EXPECT_NE(seen[2].authorization.find("Signature="), std::string::npos);
    EXPECT_EQ(seen[2].token, "token");
    EXPECT_EQ(cloud.item("u1", "ui")["Sex"], (json{{"N", "1"}}));

    table.save({"u1", "ui"}, {{"ApId", AttributeValue::string("apple")}});
    EXPECT_EQ(cloud.seen().size(), 4u);  // the credentials are kept
    auto item = table.load({"u1", "ui"});
    ASSERT_TRUE(item);
    // The second save did not name GpId, so the empty string must have survived from the first.
    EXPECT_EQ(item->at("GpId"), AttributeValue::string(""));
    EXPECT_EQ(item->at("ApId"), AttributeValue::string("apple"));
    EXPECT_EQ(item->at("Sex"), AttributeValue::number(1));
    EXPECT_FALSE(table.load({"u2", "ui"}));

    // The length is given because the bytes contain zeros, at which a plain C string would end. In
    // base64, 03 00 00 becomes AwAA and 00 31 fe becomes ADH+.
    auto bytes = AttributeValue::binary(std::string("\x03\0\0\0\x31\xfe", 6));
    table.save({"u1", "CK1"}, {{"AS", bytes}});
    EXPECT_EQ(cloud.item("u1", "CK1")["AS"], (json{{"B", "AwAAADH+"}}));
    EXPECT_EQ(table.load({"u1", "CK1"})->at("AS"), bytes);
}

TEST_F(RemoteTableTest, TheLearnersRecordsGoThroughTheCloud) {
    UserData data(table);
    awaitReal(data.InitAsync("learner"));
    data.SetProficiency(LicenseType::B2, 219, 40);
    // One number holds the id above the low 16 bits and the proficiency in them: 219 * 65536 + 40
    // = 14352424.
    EXPECT_EQ(cloud.item("learner", "trea")["B2XP"], (json{{"S", "[14352424]"}}));
    EXPECT_EQ(cloud.item("learner", "ui")["GpId"], (json{{"S", ""}}));

    // A second UserData has nothing in memory from the first, so the 40 it reports must have come
    // from the table.
    UserData other(table);
    other.Reload("learner");
    EXPECT_EQ(other.GetProficiency(LicenseType::B2, 219), 40);
    awaitReal(other.DeleteUserData("learner"));
    EXPECT_TRUE(cloud.item("learner", "trea").is_null());
}

TEST_F(RemoteTableTest, CredentialsTheServiceRefusesAreRenewedAndTheCallTriedOnce) {
    table.save({"u", "ui"}, {});
    cloud.failWith(400, "ExpiredTokenException", true);
    table.save({"u", "ui"}, {{"Name", AttributeValue::string("a")}});
    // Armed again so that the asynchronous path has to renew and retry as well as the blocking
    // one.
    cloud.failWith(400, "ExpiredTokenException", true);
    awaitReal(table.saveAsync({"u", "ui"}, {{"Sex", AttributeValue::number(1)}}));
    auto seen = cloud.seen();
    auto renewals = std::count_if(seen.begin(), seen.end(), [](const auto& s) {
        return s.target == "AWSCognitoIdentityService.GetCredentialsForIdentity";
    });
    // One set for the first save and one for each of the two refusals.
    EXPECT_EQ(renewals, 3);
    EXPECT_EQ(cloud.item("u", "ui")["Name"], (json{{"S", "a"}}));
    EXPECT_EQ(cloud.item("u", "ui")["Sex"], (json{{"N", "1"}}));

    cloud.failWith(400, "ExpiredTokenException");  // refused again after renewing: an error, not a loop
    EXPECT_THROW(table.load({"u", "ui"}), TableError);
}

TEST_F(RemoteTableTest, RefusalsAndSilenceAreErrors) {
    cloud.failWith(400, "ResourceNotFoundException");
    try {
        table.load({"u", "ui"});
        ADD_FAILURE() << "a refused load went through";
    } catch (const TableError& e) {
        EXPECT_STREQ(e.what(), "GetItem failed: ResourceNotFoundException: refused");
    }
    EXPECT_THROW(awaitReal(table.saveAsync({"u", "ui"}, {})), TableError);

    cloud.failWith(0, "");
    // The answer would take 2600 ms and the load has to throw in under 2400, so it must give up by
    // itself instead of waiting for the answer.
    cloud.slowDown(std::chrono::milliseconds(2600));
    auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(table.load({"u", "ui"}), TableError);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2400));
    cloud.slowDown({});

    cloud.server.stop();
    EXPECT_THROW(table.save({"u", "ui"}, {}), TableError);
}

TEST_F(RemoteTableTest, EveryDamagedAnswerIsATableErrorAndWritesNothing) {
    // The expiry is a fixed number far in the future, not now plus an hour, so the text and its
    // damaged copies are the same on each run.
    const json credentials{{"IdentityId", "cn-north-1:identity"},
                           {"Credentials",
                            {{"AccessKeyId", "AKIDTEST"},
                             {"SecretKey", "secret"},
                             {"SessionToken", "token"},
                             {"Expiration", 4102444800}}}};
    // The item has a string, a number and a binary attribute, so the damage can reach the reading
    // of all three forms.
    const std::pair<const char*, std::string> answers[] = {
        {"DynamoDB_20120810.GetItem", json{{"Item",
                                            {{"ID", {{"S", "u"}}},
                                             {"SK", {{"S", "ui"}}},
                                             {"Name", {{"S", "学员"}}},
                                             {"Sex", {{"N", "1"}}},
                                             {"AS", {{"B", "AAEC"}}}}}}
                                          .dump()},
        {"AWSCognitoIdentityService.GetCredentialsForIdentity", credentials.dump()},
        {"AWSCognitoIdentityService.GetId", json{{"IdentityId", "cn-north-1:identity"}}.dump()},
    };
    for (const auto& [target, good] : answers) {
        for (const auto& damaged : ::vesk::testing::damagedCopies(good)) {
            SCOPED_TRACE(std::string(target) + ", " + damaged.what);
            // A fresh table each time, so that the identity calls are made again.
            RemoteUserTable fresh{http, cloud.settings()};
            cloud.answerWith(target, damaged.text);
            try {
                fresh.load({"u", "ui"});  // an answer that reads as an item, or as none, is taken as it reads
            } catch (const TableError&) {
            } catch (const std::exception& e) {
                // A JSON or conversion exception that escapes the table unwrapped ends up here and
                // fails the test.
                ADD_FAILURE() << "not a table error: " << e.what();
            }
            // A refusal the service words in a damaged way is a table error all the same.
            cloud.answerWith(target, damaged.text, 400);
            EXPECT_THROW(fresh.load({"u", "ui"}), TableError);
            // Fixed answers are kept per target, so one left over would still damage the identity
            // calls or loads of the next target's rounds.
            cloud.answerNormally();
        }
    }
    // The test only loads, so a load that tried to create or repair an item after a bad answer
    // would show here.
    EXPECT_EQ(cloud.writes(), 0);
}

}  // namespace
}  // namespace vesk::services
