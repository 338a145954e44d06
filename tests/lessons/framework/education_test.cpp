#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/assets/asset_store.h"
#include "engine/audio/clip.h"
#include "engine/core/clock.h"
#include "engine/scene/world.h"
#include "foundation/audio/edu_audio.h"
#include "lessons/framework/lesson/director_component.h"
#include "lessons/framework/lesson/sub_lesson.h"

namespace vesk {
namespace {

constexpr double kFrame = 0.02;

/// A demonstration of one second in an asset folder of its own, and a demonstration root with its director.
struct EducationTest : ::testing::Test {
    EducationTest() {
        Clock::main().reset();
        std::filesystem::create_directories(root / "data");
        std::ofstream(root / "data/addressables.json") << R"({"assets": {"demo": "data/demo.json"}})";
        std::ofstream(root / "data/demo.json") << R"({"tracks": [], "markers": [{"time": 1, "name": "End"}]})";
        store = std::make_unique<assets::AssetStore>(root);
        assets::AssetStore::setMain(store.get());
        eduRoot = &world.activeScene().addRoot("EduRoot");
        eduRoot->addChild("Director").addComponent<DirectorComponent>();
    }
    ~EducationTest() override {
        assets::AssetStore::setMain(nullptr);
        std::filesystem::remove_all(root);
    }
    /// The store reads files behind the main thread: wait, frame by frame, until the part has its timeline.
    void untilLoaded(const Education& edu) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!edu.loaded() && std::chrono::steady_clock::now() < until) frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Clock::main().beginFrame(kFrame);
            Scheduler::main().setNow(Clock::main().time());
            world.update();
            world.endFrame();
        }
    }

    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("vesk-education-" + std::to_string(::getpid()));
    std::unique_ptr<assets::AssetStore> store;
    scene::World world;
    scene::SceneObject* eduRoot = nullptr;
};

TEST_F(EducationTest, ATouchBeforeTheTimelineHasLoadedPlaysItOnceLoadedAtTheChosenSpeed) {
    Education edu(eduRoot, {}, AssetRef{"demo"});
    edu.Init();
    int finished = 0;
    edu.finishCallback = [&] { ++finished; };
    edu.SetPlaySpeed(2);
    edu.OnEduTipClicked();
    EXPECT_FALSE(edu.loaded());
    untilLoaded(edu);
    ASSERT_TRUE(edu.loaded());
    ASSERT_NE(edu.timeline(), nullptr);
    EXPECT_TRUE(edu.timeline()->playing());
    EXPECT_DOUBLE_EQ(edu.timeline()->speed(), 2);
    frames(30);
    EXPECT_EQ(finished, 1);

    // A restart plays again from the start; its own stop does not count as the end.
    edu.ReStart();
    EXPECT_EQ(finished, 1);
    frames(30);
    EXPECT_EQ(finished, 2);
    edu.Release();
}

TEST_F(EducationTest, WithoutATouchTheDemonstrationWaitsAtItsStart) {
    Education edu(eduRoot, {}, AssetRef{"demo"});
    edu.Init();
    untilLoaded(edu);
    frames(10);
    ASSERT_TRUE(edu.loaded());
    EXPECT_FALSE(edu.timeline()->playing());
    EXPECT_DOUBLE_EQ(edu.timeline()->time(), 0);
    edu.Release();
}

TEST_F(EducationTest, ThePausedDemonstrationHoldsItsLineAndGoesOnWithIt) {
    Education edu(eduRoot, {}, AssetRef{"demo"});
    edu.Init();
    edu.OnEduTipClicked();
    untilLoaded(edu);
    auto line = std::make_shared<audio::Clip>(audio::Clip{"line", audio::kCdRate, {}});
    line->samples.assign(audio::kCdRate, 0.25f);  // one second
    auto* narration = EduAudio::Instance();
    ASSERT_NE(narration, nullptr);
    narration->Play(line);
    frames(10);
    const double atPause = edu.timeline()->time();
    edu.Pause();
    frames(100);  // two seconds: longer than the line
    EXPECT_TRUE(narration->CurrentSource()->isPaused()) << "the line waits with the car";
    EXPECT_DOUBLE_EQ(edu.timeline()->time(), atPause);
    edu.Resume();
    EXPECT_TRUE(narration->CurrentSource()->isPlaying());
    frames(10);
    EXPECT_TRUE(narration->CurrentSource()->isPlaying()) << "and goes on from where it stood";

    // A restart and a release end it, so that the old line is not heard over the new start or the lobby.
    edu.ReStart();
    EXPECT_FALSE(narration->CurrentSource()->isPlaying());
    narration->Play(line);
    edu.Release();
    EXPECT_FALSE(narration->CurrentSource()->isPlaying());
}

TEST_F(EducationTest, ALoadThatEndsAfterReleaseBindsNothing) {
    Education edu(eduRoot, {}, AssetRef{"demo"});
    edu.Init();
    edu.Release();
    frames(5);
    EXPECT_FALSE(edu.loaded());
    EXPECT_EQ(edu.timeline(), nullptr);
    EXPECT_EQ(eduRoot->findPath("Director")->getComponent<DirectorComponent>()->director.timeline(), nullptr);
}

}  // namespace
}  // namespace vesk
