// Signing in, signing out and closing an account as the account window runs them: what the device stores and
// which cloud records move, with a test host in place of the phone's.

#include "lobby/windows/user_info_window.h"

#include "../foundation/ui/kit_fixture.h"
#include "../services/services_fixture.h"
#include "engine/ui/panel.h"
#include "engine/ui/widgets/label.h"
#include "foundation/data/context.h"
#include "foundation/ui/popups.h"
#include "services/services.h"

namespace vesk::lobby {
namespace {

using services::AttributeValue;
using services::MemoryTable;
using services::RecordingWebHost;
using services::run;

/// The app's toasts on a panel of their own, read back as their texts.
class Toasts {
public:
    Toasts() {
        // PopupMessage is static and outlasts a test, so whatever an earlier one left is cleared
        // before the new view is attached.
        ui::PopupMessage::Reset();
        panel_.setScreenSize({1920, 1080});
        panel_.setTextEngine(&text_);
        view_ = &panel_.createDocument("toasts").root().make<ui::PopupMessageView>();
        ui::PopupMessage::Attach(*view_);
        panel_.update(0);
    }
    // Runs before the members are destroyed, so PopupMessage is reset while the view it was given
    // still exists.
    ~Toasts() { ui::PopupMessage::Reset(); }
    std::vector<std::string> texts() {
        // An update with no time passed brings in toasts raised since the last one without ageing
        // those on show.
        panel_.update(0);
        std::vector<std::string> out;
        auto& items = view_->container();
        for (std::size_t i = 0; i < items.childCount(); ++i)
            if (auto* label = items.child(i).findByType<ui::Label>()) out.emplace_back(label->text());
        return out;
    }

private:
    // Declared before the panel, which keeps a pointer to it, and so destroyed after it.
    ui::testing::SquareText text_;
    ui::Panel panel_;
    ui::PopupMessageView* view_ = nullptr;
};

// Starts each test as a guest with records of its own, next to a member whose account is tied to
// WeChat. Both have progress in the same lesson but with different values, so one number tells
// whose records are loaded.
class AccountFlows : public services::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        services::ServiceBackends b;
        b.http = std::make_unique<net::Http>();
        auto table = std::make_unique<MemoryTable>();
        // The plain pointer is taken before ownership moves into the backends; it is good until
        // services_ is reset in TearDown.
        table_ = table.get();
        b.table = std::move(table);
        b.phoneTable = std::make_unique<MemoryTable>();
        b.web = std::make_unique<RecordingWebHost>();
        auto api = std::make_unique<RecordingWebHost>();
        api_ = api.get();
        b.api = std::move(api);
        // Set before the services are built on this host, so they find WeChat there from the
        // start.
        host_.weChat = true;
        services_ = std::make_unique<services::Services>(std::move(b), host_);
        services::Services::setMain(services_.get());
        // The guest's own records, and the member's that the server made for the WeChat account.
        table_->save({"guest", "ui"}, {{"GpId", AttributeValue::string("")}});
        // The stored number packs lesson and proficiency: 206 * 65536 + 10 = 13500426. The
        // member's 13500506 is the same lesson with 90.
        table_->save({"guest", "trea"}, {{"XP", AttributeValue::string("[13500426]")}});  // 206 at 10
        table_->save({"member", "ui"}, {{"WcId", AttributeValue::string("union")}});
        table_->save({"member", "trea"}, {{"XP", AttributeValue::string("[13500506]")}});  // 206 at 90
        // Leads from the WeChat id to the user, as the member's WcId leads back. Closing the
        // account has to remove this record too, though it is not stored under the member's id.
        table_->save({"wc#union", "wc"}, {{"UID", AttributeValue::string("member")}});
        settings().SetUserId("guest");
        run(data().InitAsync("guest"));
    }
    void TearDown() override {
        // The global pointer is cleared before the services die, so it does not point at a
        // destroyed object in between.
        services::Services::setMain(nullptr);
        services_.reset();
        ServicesTest::TearDown();
    }
    LocalData& settings() { return LocalData::Instance(); }
    services::UserData& data() { return services_->userData; }
    int proficiency() { return data().GetProficiency(LicenseType::C1, 206); }
    // Picks a lesson first, so that a test can see the sign-in drop it.
    void signInAsMember() {
        Context::selectedLesson.lesson = LessonType(206);
        UserInfoWindow::signedIn("member", "小明");
    }

    services::FakeHost host_;
    MemoryTable* table_ = nullptr;
    RecordingWebHost* api_ = nullptr;
    std::unique_ptr<services::Services> services_;
};

TEST_F(AccountFlows, SignInThenSignOutReturnsToTheKeptIdAndItsProgress) {
    signInAsMember();
    EXPECT_EQ(settings().UserId(), "member");
    // The guest's id is set aside here; sign-out returns to it and then empties the field.
    EXPECT_EQ(settings().TempUserId(), "guest");
    EXPECT_TRUE(settings().IsLoggedin());
    EXPECT_EQ(settings().UserName(), "小明");
    EXPECT_EQ(proficiency(), 90);
    EXPECT_EQ(Context::selectedLesson.lesson, LessonType::Invalid) << "the kept lesson was the other user's";

    // Signing in has cleared the lesson, so it is chosen again; otherwise the check after signing
    // out would hold without sign-out doing anything.
    Context::selectedLesson.lesson = LessonType(206);
    run(UserInfoWindow::Logout());
    EXPECT_EQ(settings().UserId(), "guest");
    EXPECT_EQ(settings().TempUserId(), "");
    EXPECT_FALSE(settings().IsLoggedin());
    EXPECT_EQ(settings().UserName(), "小明") << "the name stays";
    EXPECT_EQ(proficiency(), 10);
    EXPECT_EQ(Context::selectedLesson.lesson, LessonType::Invalid);
    EXPECT_TRUE(table_->find("member", "trea")) << "signing out deletes nothing";
}

TEST_F(AccountFlows, WithoutAKeptIdSignOutAsksTheApiAndWaitsMeanwhile) {
    // Marks the user as signed in without going through sign-in, so no id has been set aside and
    // sign-out has to fetch a new one; the answer's body is that id.
    settings().SetIsLoggedin(true);
    api_->answerStatuses({200}, "fresh");
    // The work starts with the call and pauses at the request, so the busy flag can be seen before
    // run carries it to the end.
    auto out = UserInfoWindow::Logout();
    EXPECT_TRUE(UserInfoWindow::accountBusy()) << "sign-in presses wait for it";
    run(std::move(out));
    EXPECT_FALSE(UserInfoWindow::accountBusy());
    EXPECT_EQ(settings().UserId(), "fresh");
    EXPECT_TRUE(table_->find("fresh", "trea")) << "the new id gets its records";

    // A refused request leaves the user without an id, and an empty id must not become a key in
    // the table.
    api_->answerStatuses({500});
    run(UserInfoWindow::Logout());
    EXPECT_EQ(settings().UserId(), "");
    EXPECT_FALSE(table_->find("", "trea")) << "no records under an empty id";
}

TEST_F(AccountFlows, ClosingDeletesTheSignedInAccountAlsoWhenItsSignOutFails) {
    signInAsMember();
    run(UserInfoWindow::CloseCount());
    EXPECT_EQ(settings().UserId(), "guest");
    EXPECT_FALSE(table_->find("member", "ui"));
    EXPECT_FALSE(table_->find("member", "trea"));
    EXPECT_FALSE(table_->find("wc#union", "wc"));
    EXPECT_TRUE(table_->find("guest", "trea"));

    // The sign-out cannot load the new id's records; the closed account's go all the same.
    table_->save({"member", "ui"}, {});
    table_->save({"member", "trea"}, {});
    signInAsMember();
    // Without the id set aside, sign-out takes the way through the API, where the failing save
    // below can hit the new user's records.
    settings().SetTempUserId("");
    api_->answerStatuses({200}, "fresh");
    table_->failSavesOf = "trea";
    EXPECT_NO_THROW(run(UserInfoWindow::CloseCount()));
    EXPECT_FALSE(table_->find("member", "ui"));
    EXPECT_FALSE(table_->find("member", "trea"));
    // The busy flag must fall after a failure as well, or sign-in presses would go on waiting.
    EXPECT_FALSE(UserInfoWindow::accountBusy());
}

TEST_F(AccountFlows, AClosingWhoseRecordsCannotBeDeletedSaysSo) {
    // Attached before the account is closed, so the message finds a view; as a local it is gone
    // again before the services are torn down.
    Toasts toasts;
    signInAsMember();
    table_->failRemoves = true;
    run(UserInfoWindow::CloseCount());
    EXPECT_EQ(settings().UserId(), "guest") << "signed out all the same";
    EXPECT_TRUE(table_->find("member", "ui"));
    // Compares the whole list, so a second toast or a different text fails as well.
    EXPECT_EQ(toasts.texts(), std::vector<std::string>{UserInfoWindow::kNetworkErrorText});
}

}  // namespace
}  // namespace vesk::lobby
