/*
 * Checks the backends that answer on the machine itself: a SQLite table of items addressed by a
 * pair of keys, and the set of services built when no usable host is named. The first tests drive
 * SqliteUserTable directly on a file in the fixture's folder, the later ones go through
 * makeServiceBackends and Services. A restart is played by letting the first object go out of
 * scope before a second one opens the same folder, so what the second reads must have been stored.
 */
#include <set>

#include "../services_fixture.h"
#include "services/backends/local_web.h"
#include "services/backends/service_backends.h"
#include "services/backends/sqlite_user_table.h"

namespace vesk::services {
namespace {

class LocalBackendsTest : public ServicesTest {
protected:
    // Names only the data folder. The hosts stay unset, which is what selects the local answers.
    ServiceSettings inFolder() const {
        ServiceSettings s;
        s.dataFolder = folder_;
        return s;
    }
    std::filesystem::path file() const { return folder_ / SqliteUserTable::kFileName; }
};

TEST_F(LocalBackendsTest, ItemsSurviveARestartAndASaveKeepsWhatItDoesNotCarry) {
    {
        SqliteUserTable table(file());
        // The key pair decides the identity: an "ID" among the attributes is overruled, and the
        // item loads with "u1". The empty GpId must come back as an empty string, not go missing.
        table.save({"u1", "ui"}, {{"ID", AttributeValue::string("ignored")},
                                  {"WcId", AttributeValue::string("union")},
                                  {"Sex", AttributeValue::number(1)},
                                  {"GpId", AttributeValue::string("")}});
        // A save merges by attribute: Sex goes from 1 to 2, ApId is added, and WcId stays though
        // this save does not carry it.
        table.save({"u1", "ui"}, {{"ApId", AttributeValue::string("apple")}, {"Sex", AttributeValue::number(2)}});
        table.save({"u1", "trea"}, {});
        // The length is given because the bytes contain a zero, at which a plain literal would
        // end.
        table.save({"u1", "CK1"}, {{"AS", AttributeValue::binary(std::string("\x01\0\xff", 3))}});
    }
    SqliteUserTable table(file());
    auto item = table.load({"u1", "ui"});
    ASSERT_TRUE(item);
    EXPECT_EQ(*item, (TableItem{{"ID", AttributeValue::string("u1")},
                                {"SK", AttributeValue::string("ui")},
                                {"WcId", AttributeValue::string("union")},
                                {"ApId", AttributeValue::string("apple")},
                                {"Sex", AttributeValue::number(2)},
                                {"GpId", AttributeValue::string("")}}));
    // Two attributes are the keys themselves, ID and SK.
    EXPECT_EQ(table.load({"u1", "trea"})->size(), 2u);
    EXPECT_EQ(table.load({"u1", "CK1"})->at("AS"),
              AttributeValue::binary(std::string("\x01\0\xff", 3)));  // an item of keys alone exists
    EXPECT_FALSE(table.load({"u1", "inco"}));
    EXPECT_FALSE(table.load({"u2", "ui"}));

    table.remove({"u1", "ui"});
    EXPECT_FALSE(table.load({"u1", "ui"}));
    EXPECT_TRUE(table.load({"u1", "trea"}));
}

TEST_F(LocalBackendsTest, KeysAreDataNotStatements) {
    SqliteUserTable table(file());
    std::string odd = "x'); DELETE FROM items; --";
    table.save({"keep", "ui"}, {});
    // The text with the quote serves as key, attribute name and value at once. It must come back
    // unchanged, and the "keep" item must still be there.
    table.save({odd, "ui"}, {{odd, AttributeValue::string(odd)}});
    EXPECT_EQ(table.load({odd, "ui"})->at(odd).text, odd);
    EXPECT_TRUE(table.load({"keep", "ui"}));
    // With an empty second key the loaded item has no SK attribute at all.
    table.save({"13800000000", ""}, {{"UT", AttributeValue::number(0)}});  // a table with a hash key only
    EXPECT_EQ(*table.load({"13800000000", ""}),
              (TableItem{{"ID", AttributeValue::string("13800000000")}, {"UT", AttributeValue::number(0)}}));
}

TEST_F(LocalBackendsTest, ATableThatCannotBeOpenedSaysSo) {
    EXPECT_THROW(SqliteUserTable(folder_ / "missing" / "folder" / "users.sqlite"), TableError);
}

TEST_F(LocalBackendsTest, WithNoSettingEverythingAnswersOnTheMachine) {
    FakeHost host;
    {
        Services services(makeServiceBackends(inFolder()), host);
        EXPECT_TRUE(run(services.netUtils.IsHaveConnect()));
        std::set<std::string> ids;
        // A set drops duplicates, so a size of 5 means five different ids.
        for (int i = 0; i < 5; ++i) ids.insert(run(ServerUtils::GetNewUserIdAsync(services.api())));
        EXPECT_EQ(ids.size(), 5u);
        EXPECT_EQ(ids.begin()->size(), 36u);
        EXPECT_EQ(run(services.api().get("/api/me/code")).status, 404);  // no WeChat exchange here

        run(services.userData.InitAsync("learner"));
        services.userData.SetProficiency(LicenseType::C1, 206, 70);
        services.netLogger.LogRoast("dropped");
        // With no log host the entry is dropped at once and nothing is left waiting to be sent.
        EXPECT_EQ(services.netLogger.sending(), 0u);
    }
    Services restarted(makeServiceBackends(inFolder()), host);
    run(restarted.userData.InitAsync("learner"));
    // Stored under C1 and read under C2: the two licence types share this proficiency.
    EXPECT_EQ(restarted.userData.GetProficiency(LicenseType::C2, 206), 70);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(LocalBackendsTest, AHostSettingIsUsedAndABadOneFallsBack) {
    FakeHost host;
    ServiceSettings settings;
    settings.webHost = "ftp://nowhere";
    settings.logHost = "http://127.0.0.1:9";
    Services services(makeServiceBackends(settings), host);
    // Each host is judged by itself. The unusable web host is reported and replaced by the local
    // one, while the log host stays in use.
    EXPECT_TRUE(errorContains("web host \"ftp://nowhere\" is not usable"));
    EXPECT_EQ(services.web().address("/x"), "local:/x");
    services.netLogger.LogRoast("sent");
    // No frame has run since the call, so the request still counts as being sent.
    EXPECT_EQ(services.netLogger.sending(), 1u);
}

}  // namespace
}  // namespace vesk::services
