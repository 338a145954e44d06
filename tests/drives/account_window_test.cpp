// The account window in the program itself, with the app's web API on loopback: a sign-in pressed while a sign-out
// still waits for its new id is ignored, so that the id the sign-out stores cannot overwrite the signed-in one.

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "../engine/net/test_server.h"
#include "drive_fixture.h"
#include "engine/host/preferences.h"
#include "foundation/settings/local_data.h"

namespace vesk {
namespace {

constexpr const char* kNoWeChat = "您未安装微信";

class AccountWindow : public testing::DriveFixture<> {
protected:
    void SetUp() override {
        api_.routes().Get("/api/new_uid", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("fresh", "text/plain");
        });
        api_.start();
        DriveFixture::SetUp();
        // Signed in with no id kept from before, so that signing out asks the API for one.
        LocalData::Instance().Open(data_ / host::Preferences::kFileName);
        LocalData::Instance().SetAggredUserPrivateAggrement(true);
        LocalData::Instance().SetUserId("member");
        LocalData::Instance().SetIsLoggedin(true);
        LocalData::Instance().Close();
        app::LaunchOptions options;
        options.apiHost = api_.url("");
        start(options);
    }

    net::TestServer api_;
};

TEST_F(AccountWindow, ASignInPressedWhileSigningOutIsIgnored) {
    seconds(1.5f);
    run("tap #C1");
    seconds(1.5f);
    run("tap #UserInfo");
    seconds(0.5f);
    run("tap #Logout");
    seconds(0.1f);
    run("tap #Aggreed");
    run("tap 微信登录");
    seconds(0.1f);
    EXPECT_FALSE(showsText(kNoWeChat)) << "the press went on to the sign-in";
    EXPECT_EQ(LocalData::Instance().UserId(), "member") << "the new id is still on its way";

    bool signedOut = driver_->stepUntil(
        [] {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return LocalData::Instance().UserId() == "fresh";
        },
        30 * kFramesASecond);
    ASSERT_TRUE(signedOut);
    seconds(0.2f);
    run("tap 微信登录");
    seconds(0.1f);
    EXPECT_TRUE(showsText(kNoWeChat)) << "once signed out, the press reaches the sign-in";
}

}  // namespace
}  // namespace vesk
