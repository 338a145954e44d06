// A short run of the random finger through the lobby and lessons of every kind: no error, no hung frame, and Back
// leads home; and a run that repeats by its seed.
// Long runs are made by hand with build/vesk-finger.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "drive/driver.h"
#include "finger/random_finger.h"
#include "foundation/data/pdata.h"

namespace vesk {
namespace {

/// A program with a fresh data folder of its own and a seed.
app::LaunchOptions freshProgram(const std::string& folder, unsigned long long seed) {
    auto data = std::filesystem::path(::testing::TempDir()) / folder;
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    app::LaunchOptions options;
    options.dataDir = data.string();
    options.seed = seed;
    return options;
}

TEST(RandomFinger, ASeededRunThroughLobbyAndLessonsLeavesNothingBroken) {
    drive::Driver driver(freshProgram("random-finger", 7));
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

TEST(RandomFinger, TwoRunsOfOneSeedMakeTheSameGesturesAndDriveTheSameWay) {
    // Into lessons often, where the car, the voice and the loads would show a run that depends on the machine.
    auto journal = [](const char* folder) {
        drive::Driver driver(freshProgram(folder, 103));
        finger::FingerSettings settings;
        settings.seed = 103;
        settings.frames = 3000;
        settings.lessonChance = 0.2;
        settings.backCheckEvery = 0;
        settings.familyFrames = 0;
        settings.journal = true;
        finger::RandomFinger finger(driver, settings);
        return finger.run().journal;
    };
    auto first = journal("random-finger-first");
    auto second = journal("random-finger-second");
    ASSERT_GT(first.size(), 100u);
    std::size_t same = 0;
    while (same < first.size() && same < second.size() && first[same] == second[same]) ++same;
    ASSERT_EQ(same, std::max(first.size(), second.size()))
        << "the runs part at gesture " << same << ":\n  " << (same < first.size() ? first[same] : "(ended)") << "\n  "
        << (same < second.size() ? second[same] : "(ended)");
}

}  // namespace
}  // namespace vesk
