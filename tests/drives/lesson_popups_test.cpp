// The driving screen's overlays on their developer page, as a learner's fingers reach them: the pause menu closes
// on a tap beside it, and the scene viewer's first tip waits a second over a screen that takes no touch meanwhile;
// Back answers the tips and leaves the viewer.

#include <gtest/gtest.h>

#include <filesystem>

#include "drive/driver.h"

namespace vesk {
namespace {

constexpr int kFramesASecond = 60;

/// Whether a visible element has this class or this text.
bool shows(drive::Driver& driver, const std::string& what) {
    auto ui = driver.run("ui");
    for (const auto& e : ui["elements"]) {
        if (e.value("text", "") == what) return true;
        for (const auto& c : e["classes"])
            if (c == what) return true;
    }
    return false;
}

TEST(LessonPopups, ThePauseMenuClosesBesideItAndTheViewerTipsWaitASecond) {
    app::LaunchOptions options;
    drive::Driver driver(options);
    ASSERT_TRUE(driver.run("scene lesson-popups").value("ok", false));
    driver.step(10);

    ASSERT_TRUE(driver.run("tap 暂停").value("ok", false));
    driver.step(10);
    EXPECT_TRUE(shows(driver, "PausedViewRoot"));
    driver.run("down 1 40 1040");
    driver.run("up 1");
    driver.step(2);
    EXPECT_FALSE(shows(driver, "PausedViewRoot")) << "a tap beside the menu resumes";

    ASSERT_TRUE(driver.run("tap 场景").value("ok", false));
    driver.step(kFramesASecond * 9 / 10);
    EXPECT_FALSE(shows(driver, "TipsView_Explain")) << "not before a second";
    driver.run("tap 返回");
    driver.step(2);
    EXPECT_TRUE(shows(driver, "上帝视角")) << "the waiting overlay takes every touch: still in the viewer";
    driver.step(kFramesASecond / 2);
    EXPECT_TRUE(shows(driver, "TipsView_Explain"));
    ASSERT_TRUE(driver.run("tap 跳过所有").value("ok", false));
    driver.step(2);
    EXPECT_FALSE(shows(driver, "TipsView_Explain"));
    ASSERT_TRUE(driver.run("tap 返回").value("ok", false));
    driver.step(5);
    EXPECT_TRUE(shows(driver, "暂停")) << "back on the driving screen";
    auto errors = driver.run("state")["errors"];
    EXPECT_TRUE(errors.empty()) << errors.dump();
}

TEST(LessonPopups, BackAnswersTheViewerTipsAndThenLeavesTheViewer) {
    app::LaunchOptions options;
    auto folder = std::filesystem::path(::testing::TempDir()) / "popups-back";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    options.dataDir = folder.string();  // tips not yet seen on this device
    drive::Driver driver(options);
    ASSERT_TRUE(driver.run("scene lesson-popups").value("ok", false));
    driver.step(10);
    auto back = [&] {
        driver.run("key Escape down");
        driver.step(1);
        driver.run("key Escape up");
        driver.step(5);
    };
    ASSERT_TRUE(driver.run("tap 场景").value("ok", false));
    driver.step(kFramesASecond * 3 / 2);
    ASSERT_TRUE(shows(driver, "TipsView_Explain"));
    back();
    EXPECT_FALSE(shows(driver, "TipsView_Explain")) << "Back skips the tips";
    EXPECT_TRUE(shows(driver, "暂停")) << "and leaves the viewer, as its return button does";
    ASSERT_TRUE(driver.run("tap 场景").value("ok", false));
    driver.step(kFramesASecond * 3 / 2);
    EXPECT_FALSE(shows(driver, "TipsView_Explain")) << "skipped tips are not offered again";
    back();
    EXPECT_TRUE(shows(driver, "暂停"));
    auto errors = driver.run("state")["errors"];
    EXPECT_TRUE(errors.empty()) << errors.dump();
}

}  // namespace
}  // namespace vesk
