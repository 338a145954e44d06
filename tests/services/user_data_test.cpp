/*
 * Checks that the cached user records and the stored ones keep in step, against a table in memory
 * whose calls can be counted or made to fail. A test stores records, loads them with `InitAsync`
 * or `Reload`, changes them through `UserData`, then compares the cache with the table. The
 * counters show whether the table was called at all, so the preparing saves must be cleared from
 * them first. Account links, closing an account, income and registration by phone number follow at
 * the end.
 */
#include "services/user_data.h"

#include "services/phone_registration.h"

#include "services_fixture.h"

namespace vesk::services {
namespace {

class UserDataTest : public ServicesTest {
protected:
    /// A user whose progress record holds `xp` (C1 and C2) and whose information exists.
    void storeUser(const std::string& uid, const std::string& xp = "[]", const std::string& b2xp = "[]") {
        table.save({uid, "trea"}, {{"XP", AttributeValue::string(xp)}, {"B2XP", AttributeValue::string(b2xp)}});
        table.save({uid, "ui"}, {{"GpId", AttributeValue::string("")}});
        table.saves = 0;
    }
    void init(const std::string& uid) { run(data.InitAsync(uid)); }
    std::string storedXP(const std::string& uid, const char* map = "XP") {
        // The record must exist: `find` gives a null pointer for a missing one, and `at` throws
        // for a missing map.
        return table.find(uid, "trea")->at(map).text;
    }

    MemoryTable table;
    UserData data{table};
};

TEST_F(UserDataTest, AFreshUserGetsBothRecordsAndAKnownOneKeepsItsOwn) {
    init("fresh");
    EXPECT_EQ(storedXP("fresh"), "[]");
    EXPECT_EQ(storedXP("fresh", "B2XP"), "[]");
    const auto* info = table.find("fresh", "ui");
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->contains("Ti"));
    EXPECT_EQ(info->at("GpId"), AttributeValue::string(""));
    EXPECT_EQ(table.saves, 2);

    storeUser("known", "[13500506]");
    data.Reset();
    init("known");
    EXPECT_EQ(table.saves, 0);
    EXPECT_EQ(data.GetProficiency(LicenseType::C1, 206), 90);
}

TEST_F(UserDataTest, AnEmptyIdMakesNoCallAndLeavesTheCachesEmpty) {
    init("a");
    int calls = table.loads + table.saves;
    init("");
    data.Reload("");
    EXPECT_EQ(table.loads + table.saves, calls);
    EXPECT_FALSE(data.treasure());
    EXPECT_FALSE(data.userInfo());
    EXPECT_EQ(data.uid(), "");
}

TEST_F(UserDataTest, ProficiencyFollowsItsRules) {
    EXPECT_EQ(data.GetProficiency(LicenseType::C1, 206), 0);  // nothing loaded
    // The cap is compared with the value before the addition: 45 + 10 under a cap of 50 gives 55,
    // while 50 under the same cap stays. C1 and C2 share one map, so some cases write under one
    // and read under the other.
    struct Case {
        const char* what;
        std::function<void(UserData&)> act;
        LicenseType license;
        int expected;
        bool saved;
    } cases[] = {
        {"at the cap nothing changes", [](auto& d) { d.AddProficiency(LicenseType::C1, 206, 10, 50); }, LicenseType::C1,
         50, false},
        {"below the cap it adds", [](auto& d) { d.AddProficiency(LicenseType::C1, 207, 10, 50); }, LicenseType::C1, 55,
         true},
        {"the cap tests the old value", [](auto& d) { d.AddProficiency(LicenseType::C2, 208, 10, 90); },
         LicenseType::C1, 95, true},
        {"no cap, no change", [](auto& d) { d.AddProficiency(LicenseType::C1, 207, 10, 0); }, LicenseType::C1, 45,
         false},
        {"B2 has its own map, clamped at 100", [](auto& d) { d.SetProficiency(LicenseType::B2, 206, 120); },
         LicenseType::B2, 100, true},
        {"and at 0", [](auto& d) { d.SetProficiency(LicenseType::C2, 206, -5); }, LicenseType::C1, 0, true},
        {"an unknown lesson adds from 0", [](auto& d) { d.AddProficiency(LicenseType::C1, 300, 10, 100); },
         LicenseType::C2, 10, true},
    };
    // The lesson each case reads back, by the same index; a new case needs an entry here too.
    const std::uint16_t lessons[] = {206, 207, 208, 207, 206, 206, 300};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // 206 at 50, 207 at 45, 208 at 85, for C1 and C2 together
        storeUser("u", "[13500466,13565997,13631573]");
        data.Reset();
        init("u");
        table.saves = 0;
        cases[i].act(data);
        EXPECT_EQ(data.GetProficiency(cases[i].license, lessons[i]), cases[i].expected) << cases[i].what;
        EXPECT_EQ(table.saves, cases[i].saved ? 1 : 0) << cases[i].what;
        // Emptying the cache and loading again shows that the table holds the value, not just the
        // cache.
        if (cases[i].saved) {
            data.Reset();
            data.Reload("u");
            EXPECT_EQ(data.GetProficiency(cases[i].license, lessons[i]), cases[i].expected) << cases[i].what;
        }
    }
}

TEST_F(UserDataTest, SetCreatesAMissingMapAndAddLeavesItAlone) {
    table.save({"old", "trea"}, {});
    data.Reload("old");
    // Adding needs a map: a missing lesson starts from 0, but a missing map makes the call do
    // nothing, while setting creates it. The 13565982 stored below is 207 * 65536 + 30.
    data.AddProficiency(LicenseType::B2, 207, 10, 100);
    EXPECT_FALSE(data.treasure()->B2XP);
    data.SetProficiency(LicenseType::B2, 207, 30);
    EXPECT_EQ(data.GetProficiency(LicenseType::B2, 207), 30);
    EXPECT_EQ(storedXP("old", "B2XP"), "[13565982]");
}

TEST_F(UserDataTest, AFailedSaveIsLoggedAndTheValueGoesOutWithTheNext) {
    storeUser("u");
    init("u");
    table.failSaves = true;
    // Setting and adding catch the table's error and log it, keeping the new value in the cache;
    // `SaveTreasure` lets the error through.
    EXPECT_NO_THROW(data.SetProficiency(LicenseType::C1, 206, 40));
    EXPECT_NO_THROW(data.AddProficiency(LicenseType::C1, 207, 10, 50));
    EXPECT_TRUE(errorContains("not saved"));
    EXPECT_EQ(data.GetProficiency(LicenseType::C1, 206), 40);
    EXPECT_THROW(data.SaveTreasure(), TableError);
    table.failSaves = false;
    // A save writes the whole map, so the two values refused before go out with this one.
    data.AddProficiency(LicenseType::C1, 208, 10, 50);
    EXPECT_EQ(XPConverter::FromEntry(table.find("u", "trea")->at("XP")), (XPMap{{206, 40}, {207, 10}, {208, 10}}));
}

TEST_F(UserDataTest, ALoadThatEndsAfterASwitchIsDropped) {
    storeUser("old", "[13500506]");
    storeUser("new", "[13500436]");
    // The old load has not ended when the new user is loaded, with no frames run between. Once it
    // ends it must see that the user has changed; 90 for lesson 206 would mean that it had
    // overwritten the new user's 20.
    auto pending = data.InitAsync("old");
    data.Reset();
    data.Reload("new");  // a sign-in while the start-up still loads
    run(std::move(pending));
    EXPECT_EQ(data.uid(), "new");
    EXPECT_EQ(data.treasure()->ID, "new");
    EXPECT_EQ(data.userInfo()->ID, "new");
    EXPECT_EQ(data.GetProficiency(LicenseType::C1, 206), 20);
}

TEST_F(UserDataTest, AFailedStartLoadReachesTheCaller) {
    table.failLoads = true;
    // Unlike a failed save in `SetProficiency`, a failed load is thrown on, from the awaited call
    // and the direct one alike.
    EXPECT_THROW(run(data.InitAsync("u")), TableError);
    EXPECT_THROW(data.Reload("u"), TableError);
}

TEST_F(UserDataTest, AMalformedStoredRecordIsAnErrorAndIsKeptAsItWas) {
    struct Case {
        const char* what;
        AttributeValue xp;
    } cases[] = {
        {"truncated", AttributeValue::string("[1350050")},
        {"not a list", AttributeValue::string(R"({"206":90})")},
        {"a number", AttributeValue::number(13500506)},
        {"a huge number in the list", AttributeValue::string("[1e999]")},
        {"a text in the list", AttributeValue::string(R"(["206"])")},
        {"bad UTF-8", AttributeValue::string("[\xC3\x28]")},
        {"empty", AttributeValue::string("")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        table.save({"m", "trea"}, {{"XP", c.xp}, {"B2XP", AttributeValue::string("[]")}});
        table.save({"m", "ui"}, {{"GpId", AttributeValue::string("")}});
        data.Reset();
        table.saves = 0;
        EXPECT_ANY_THROW(run(data.InitAsync("m")));
        // With the load failed there is no cached record to change, so this must not create one
        // and save it: that would replace the stored text with a map of one lesson.
        data.SetProficiency(LicenseType::C1, 206, 100);  // a run finished meanwhile
        EXPECT_EQ(table.saves, 0) << "nothing is written over the record";
        EXPECT_EQ(table.find("m", "trea")->at("XP"), c.xp);
    }
}

TEST_F(UserDataTest, AppleLinksAnswerWithTheRightUser) {
    storeUser("me");
    init("me");
    table.save({"ap#other", "ap"}, {{"UID", AttributeValue::string("them")}});
    table.saves = 0;
    // A link that exists wins over the user who asks: the answer is its owner and nothing is
    // written.
    EXPECT_EQ(data.AddAppleLoginEntry("me", "other"), "them");
    EXPECT_EQ(table.saves, 0);

    EXPECT_EQ(data.AddAppleLoginEntry("me", "mine"), "me");
    EXPECT_EQ(table.find("ap#mine", "ap")->at("UID").text, "me");
    EXPECT_EQ(table.find("me", "ui")->at("ApId").text, "mine");

    // The answer depends on the link alone: with it stored the user comes back though `ApId` could
    // not be saved, and without it, or when it cannot be looked up, the answer is empty.
    table.failSavesOf = "ui";  // the link is kept, the user information not
    EXPECT_EQ(data.AddAppleLoginEntry("me", "second"), "me");
    table.failSavesOf = "ap";
    EXPECT_EQ(data.AddAppleLoginEntry("me", "third"), "");
    table.failLoads = true;
    EXPECT_EQ(data.AddAppleLoginEntry("me", "fourth"), "");
    EXPECT_TRUE(errorContains("AppleEntry exception"));
}

TEST_F(UserDataTest, ClosingAnAccountDeletesItsItemsAndLookUps) {
    storeUser("gone");
    table.save({"gone", "ui"}, {{"WcId", AttributeValue::string("union")}});
    table.save({"wc#union", "wc"}, {{"UID", AttributeValue::string("gone")}});
    storeUser("stays");
    table.save({"stays", "ui"}, {{"GpId", AttributeValue::string("agent7")}});
    init("stays");
    EXPECT_TRUE(run(data.DeleteUserData("gone")));
    // The look-up key comes from `WcId` in the information, so that has to be read before it is
    // deleted. The empty `GpId` adds no removal.
    EXPECT_EQ(table.removed, (std::vector<std::string>{"wc#union|wc", "gone|ui", "gone|trea"}));
    EXPECT_EQ(data.GetGroundPromotionId(), "agent7");

    table.removed.clear();
    EXPECT_FALSE(run(data.DeleteUserData("gone")));  // its information is gone
    EXPECT_TRUE(table.removed.empty());
    EXPECT_TRUE(errorContains("DeleteUserData gone"));
}

TEST_F(UserDataTest, IncomeIsReadForTheCachedUser) {
    EXPECT_FALSE(run(data.GetIncome()));
    storeUser("agent");
    // 21474837714 is 5 * 2^32 + 1234; the lower 32 bits come back as the second of the pair.
    table.save({"agent", "inco"}, {{"Incom", AttributeValue::string("[21474837714]")}});
    init("agent");
    auto record = run(data.GetIncome());
    ASSERT_TRUE(record && record->Incom);
    EXPECT_EQ(record->Incom->at(0).second, 1234u);
    EXPECT_FALSE(record->STimes);
}

}  // namespace
}  // namespace vesk::services

namespace vesk::services {
namespace {

TEST_F(ServicesTest, APhoneNumberIsRegisteredOnce) {
    MemoryTable table;
    ServerUserData registration(table);
    registration.LoginOrRegist("13800000000");
    ASSERT_TRUE(registration.userData());
    const auto* item = table.find("13800000000", "");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->at("UT"), AttributeValue::number(0));
    EXPECT_EQ(PhoneUserData::fromItem(*item).RT.has_value(), true);
    table.saves = 0;
    ServerUserData again(table);
    again.LoginOrRegist("13800000000");
    EXPECT_EQ(table.saves, 0);
    // `userData()` is filled by a new registration; a number already in the table leaves it empty.
    EXPECT_FALSE(again.userData());
    table.failLoads = true;
    again.LoginOrRegist("13900000000");
    EXPECT_TRUE(errorContains("LoginOrRegist load refused"));
}

}  // namespace
}  // namespace vesk::services
