// A short run of the random finger through the lobby and lessons of every kind: no error, no hung frame, and Back
// leads home.
// Long runs are made by hand with build/vesk-finger.

#include <gtest/gtest.h>

#include <filesystem>

#include "drive/driver.h"
#include "finger/random_finger.h"
#include "foundation/data/pdata.h"

namespace vesk {
namespace {

TEST(RandomFinger, ASeededRunThroughLobbyAndLessonsLeavesNothingBroken) {
    auto data = std::filesystem::path(::testing::TempDir()) / "random-finger";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    app::LaunchOptions options;
    options.dataDir = data.string();
    options.seed = 7;
    drive::Driver driver(options);
    finger::FingerSettings settings;
    settings.seed = 7;
    settings.frames = 3600;
    settings.lessonChance = 0.05;
    settings.backCheckEvery = 1200;
    finger::RandomFinger finger(driver, settings);
    const auto& report = finger.run();
    for (const auto& f : report.findings) ADD_FAILURE() << "frame " << f.frame << " in " << f.scene << ": " << f.what;
    if (!report.findings.empty())
        for (const auto& g : report.recent) std::cerr << "  before: " << g << "\n";
    EXPECT_GE(report.lessonsOpened, 1);
    // At the end it plays in a lesson of each scene and leaves it by Back.
    const auto* lessons = PData::lessonData();
    ASSERT_NE(lessons, nullptr);
    for (const auto* list : {&lessons->basicPractice, &lessons->k2, &lessons->k3, &lessons->advanced, &lessons->B2_K2})
        for (const auto& entry : *list) EXPECT_GT(report.framesInScene.count(entry.scene.key), 0u) << entry.scene.key;
}

}  // namespace
}  // namespace vesk
