// What outlives a lesson and what outlives the program. A learner goes from the lobby to a lesson and back, twice,
// and the lobby's list still answers. A second program in the same process starts as a fresh one would: the
// licence chooser, the popups and the players are there again, and nothing the first one chose is chosen.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "drive/driver.h"
#include "foundation/audio/exam_audio.h"
#include "foundation/settings/local_data.h"
#include "foundation/ui/popups.h"
#include "lessons/framework/lesson/lesson.h"

namespace vesk {
namespace {

constexpr int kFramesASecond = 60;

app::LaunchOptions freshData(const std::string& name) {
    auto folder = std::filesystem::path(::testing::TempDir()) / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    app::LaunchOptions options;
    options.dataDir = folder.string();
    options.scene = "empty";
    return options;
}

std::vector<std::string> errors(drive::Driver& driver) {
    return driver.run("state")["errors"].get<std::vector<std::string>>();
}

TEST(ProgramLifetime, ALearnerGoesFromTheLobbyToALessonAndBackTwice) {
    drive::Driver driver(freshData("lifetime-trips"));
    ASSERT_TRUE(driver.run("scene lobby").value("ok", false));
    driver.step(2 * kFramesASecond);
    ASSERT_TRUE(driver.run("tap #C1").value("ok", false));
    for (const char* lesson : {"lesson 261 Exercise C1", "lesson 206 Exam C1"}) {
        ASSERT_TRUE(driver.run(lesson).value("ok", false)) << lesson;
        driver.step(kFramesASecond);
        ASSERT_NE(driver.lesson(), nullptr);
        driver.lesson()->Exit();  // the pause menu's quit
        ASSERT_TRUE(driver.stepUntil([&] { return driver.app().world().activeScene().name() == "lobby"; },
                                     10 * kFramesASecond));
        driver.step(kFramesASecond);
    }
    EXPECT_TRUE(driver.run("tap 倒车入库").value("ok", false)) << "the list of the entry left, live";
    driver.step(kFramesASecond);
    auto reported = errors(driver);
    EXPECT_TRUE(reported.empty()) << testing::PrintToString(reported);
}

TEST(ProgramLifetime, ASecondProgramInTheProcessStartsAsAFreshOne) {
    {
        drive::Driver first(freshData("lifetime-first"));
        ASSERT_TRUE(first.run("scene lobby").value("ok", false));
        first.step(2 * kFramesASecond);
        ASSERT_TRUE(first.run("tap #C1").value("ok", false));
        ui::Alert::Show("第一次", "确定", false, nullptr);
        first.step(30);
        ASSERT_TRUE(first.run("tap 确定").value("ok", false));
        ASSERT_TRUE(first.run("lesson 206 Exam C1").value("ok", false));
        ASSERT_NE(ExamAudio::Instance(), nullptr);
    }
    drive::Driver second(freshData("lifetime-second"));
    ASSERT_TRUE(second.run("scene lobby").value("ok", false));
    second.step(2 * kFramesASecond);
    EXPECT_TRUE(second.run("tap #C1").value("ok", false)) << "a new install is offered the licences";
    EXPECT_NE(ExamAudio::Instance(), nullptr) << "the players are made again";
    ui::Alert::Show("再来一次", "确定", false, nullptr);
    second.step(30);
    EXPECT_TRUE(second.run("tap 确定").value("ok", false)) << "the alert has a host in the new program";
    auto reported = errors(second);
    EXPECT_TRUE(reported.empty()) << testing::PrintToString(reported);
}

TEST(ProgramLifetime, WithoutADataFolderASecondProgramForgetsTheFirstOnesChoices) {
    app::LaunchOptions options;
    options.scene = "empty";  // no data folder: the choices live only as long as the program
    {
        drive::Driver first(options);
        ASSERT_TRUE(first.run("site 9201").value("ok", false));
        LocalData::Instance().SetLicenseSelectedVehicle({0, LicenseType::C2, GearType::Auto});
        ASSERT_EQ(LocalData::Instance().K2SelectedRealEnv().envId, 9201u);
    }
    drive::Driver second(options);
    auto& settings = LocalData::Instance();
    EXPECT_TRUE(settings.K2SelectedRealEnv().IsDefault()) << "the exam site";
    EXPECT_EQ(settings.LicenseSelectedVehicle().licenseType, LicenseType::C1) << "the licence";
    EXPECT_EQ(settings.GetSelectedCity().id, 0) << "the city the site is in";
    ASSERT_TRUE(second.run("lesson 206 Exercise C1").value("ok", false));
    EXPECT_EQ(second.run("state")["scene"], "scenes/yard") << "the lesson opens on the built-in ground";
}

}  // namespace
}  // namespace vesk
