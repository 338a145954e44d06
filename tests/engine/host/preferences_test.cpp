/*
 * Checks that a preferences store keeps its values through reopening, delayed writes, kills and
 * damage. Writes are held back and reach the file by a flush, by a tick once they have waited long
 * enough, or when the store closes; a second Preferences on the same file shows what has really
 * arrived there. A damaged file is moved aside, reported once and replaced by an empty store,
 * whereas a path that cannot be opened throws and is left as it was.
 */
#include "engine/host/preferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <limits>
#include <thread>

#include "engine/core/log.h"

namespace vesk::host {
namespace {

namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/vesk-prefs-XXXXXX";
        folder_ = mkdtemp(pattern);
        file_ = folder_ / "preferences.db";
        sink_ = log::addErrorSink([this](std::string_view line) { errors_.emplace_back(line); });
    }
    void TearDown() override {
        log::removeErrorSink(sink_);
        fs::remove_all(folder_);
    }
    fs::path folder_, file_;
    std::vector<std::string> errors_;
    int sink_ = 0;
};

TEST_F(PreferencesTest, KeepsNumbersAndTextsExactlyAcrossReopening) {
    constexpr std::int64_t kBig = std::numeric_limits<std::int64_t>::max() - 1;  // no double holds it
    {
        Preferences prefs(file_);
        prefs.setInt("UserId", kBig);
        prefs.setFloat("BobaoVolume", 0.8f);
        prefs.setString("SelectedCity", R"({"name":"北京","code":110000})");
        prefs.setInt("Yinxiao", 1);
        prefs.setInt("Removed", 5);
        prefs.remove("Removed");
        EXPECT_EQ(prefs.getInt("UserId"), kBig);  // read back before any flush
    }
    // Nothing was flushed by hand, so closing the first store must have saved the values.
    Preferences prefs(file_);
    EXPECT_EQ(prefs.getInt("UserId"), kBig);
    EXPECT_EQ(prefs.getFloat("BobaoVolume"), 0.8f);
    EXPECT_EQ(prefs.getString("SelectedCity"), R"({"name":"北京","code":110000})");
    EXPECT_FALSE(prefs.has("Removed"));
    // Absent keys and keys of another kind give the fallback.
    EXPECT_EQ(prefs.getInt("Removed", 7), 7);
    EXPECT_EQ(prefs.getFloat("Yinxiao", 0.6f), 0.6f);
    EXPECT_EQ(prefs.getString("UserId", "none"), "none");
    EXPECT_TRUE(prefs.setAside() == std::nullopt);
}

TEST_F(PreferencesTest, BatchesWritesUntilTheyHaveWaitedAndThenFlushesThemTogether) {
    Preferences prefs(file_);
    constexpr double kFrame = 1.0 / 30;  // a slider writes every frame
    double now = 0;
    for (int i = 0; i < 12; ++i, now += kFrame) {  // 0.4 s
        prefs.setFloat("VehicleSoundFXVolume", static_cast<float>(i) / 100);
        prefs.tick(now);
    }
    EXPECT_TRUE(prefs.unsaved());
    // A second store sees only what was flushed, and the 12 ticks so far end at 11/30 s, about
    // 0.37 s.
    EXPECT_FALSE(Preferences(file_).has("VehicleSoundFXVolume"));
    // Ticks without new writes, from 0.4 s to about 0.53 s, are enough to flush the last value, 11
    // / 100.
    for (; now < 0.55; now += kFrame) prefs.tick(now);
    EXPECT_FALSE(prefs.unsaved());
    EXPECT_EQ(Preferences(file_).getFloat("VehicleSoundFXVolume"), 0.11f);
    // A new write starts a new wait.
    prefs.setInt("SceneViewMode", 1);
    // setInt is given no time, so this tick is where the new wait can start counting; half the
    // delay must not flush, the whole must.
    prefs.tick(now);
    prefs.tick(now + Preferences::kFlushDelay / 2);
    EXPECT_TRUE(prefs.unsaved());
    prefs.tick(now + Preferences::kFlushDelay);
    EXPECT_FALSE(prefs.unsaved());
}

TEST_F(PreferencesTest, AKillAtAnyMomentLeavesTheLastFlushedState) {
    constexpr int kRuns = 6;
    for (int run = 0; run < kRuns; ++run) {
        // Carries one byte from child to parent once a first flush is done, so the kill cannot
        // come before there is a state to find.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            Preferences prefs(file_);
            // Goes on from the stored count and has no end: the child stops only by the kill.
            for (std::int64_t i = prefs.getInt("a") + 1;; ++i) {
                prefs.setInt("a", i);
                prefs.setString("b", std::to_string(i));
                prefs.setFloat("c", static_cast<float>(i));
                prefs.flush();
                if (ready[1] >= 0 && write(ready[1], "!", 1) == 1) ready[1] = -1;  // one flush is on disk
            }
        }
        // With the parent's copy of the write end closed, read() returns 0 if the child dies
        // early, instead of blocking.
        close(ready[1]);
        char flushed = 0;
        ASSERT_EQ(read(ready[0], &flushed, 1), 1);
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::milliseconds(3 * run));  // at a different moment each run
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        Preferences prefs(file_);
        EXPECT_TRUE(prefs.setAside() == std::nullopt);
        auto a = prefs.getInt("a");
        EXPECT_GT(a, 0);
        EXPECT_EQ(prefs.getString("b"), std::to_string(a));  // the three went together or not at all
        EXPECT_EQ(prefs.getFloat("c"), static_cast<float>(a));
    }
}

TEST_F(PreferencesTest, ADamagedStoreIsSetAsideReportedAndReplaced) {
    struct Case {
        const char* name;
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"not a database", [&] { std::ofstream(file_, std::ios::trunc) << "PK\x03\x04 this is no store"; }},
        {"pages overwritten",
         [&] {
             std::fstream f(file_, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(4096);  // the pages after the file's first, which holds its header
             std::string junk(8192, '\xA5');
             f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        errors_.clear();
        {
            Preferences prefs(file_);
            // 200 values of 40 characters make 8000 bytes even without keys, so data lies beyond
            // the first 4096 bytes, where the second case writes.
            for (int i = 0; i < 200; ++i) prefs.setString("key" + std::to_string(i), std::string(40, 'x'));
            prefs.flush();
        }
        // Fold the journal into the file so that the damage hits the stored pages.
        {
            Preferences prefs(file_);
        }
        // A journal left behind could supply good copies of the damaged pages; remove() does
        // nothing if the file is gone already.
        fs::remove(fs::path(file_.string() + "-wal"));
        c.damage();

        Preferences prefs(file_);
        ASSERT_TRUE(prefs.setAside().has_value());
        EXPECT_TRUE(fs::exists(*prefs.setAside()));
        EXPECT_NE(prefs.setAside()->filename().string().find("preferences.db.damaged-"), std::string::npos);
        EXPECT_FALSE(prefs.has("key0"));
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find("damaged"), std::string::npos);
        prefs.setInt("Yinxiao", 0);
        prefs.flush();
        // The fallback 1 differs from the stored 0, so a lost write would show.
        EXPECT_EQ(Preferences(file_).getInt("Yinxiao", 1), 0);
    }
}

}  // namespace
}  // namespace vesk::host

namespace vesk::host {
namespace {

TEST_F(PreferencesTest, AStoreThatCannotBeOpenedIsLeftAlone) {
    fs::create_directories(file_);  // a folder where the file should be
    EXPECT_THROW(Preferences prefs(file_), std::runtime_error);
    EXPECT_TRUE(fs::is_directory(file_));
    // The folder itself is the one entry, so nothing was set aside or created next to it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace vesk::host
