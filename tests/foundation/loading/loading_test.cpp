/*
 * Drives scene loads, the loading overlay and its transitions through simulated frames. StartLoad
 * creates the shared Loading instance, puts a transition on the overlay and loads a registered
 * scene whose routine advances a step per frame. The fixture supplies the panel through a static
 * hook, and its frames method stands in for the main loop. Frame counts in the tests are chosen
 * against the sixty steps of the lesson scene: fewer land in the middle of a load, more land after
 * it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/assets/asset_store.h"
#include "engine/core/clock.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"
#include "engine/ui/layout_document.h"
#include "engine/ui/panel.h"
#include "foundation/loading/loading.h"
#include "foundation/loading/transition_style_black_fade.h"
#include "foundation/loading/transition_style_default.h"
#include "foundation/windows/ui_utils.h"

namespace vesk {
namespace {

// Sixty such steps make one second, so frame counts in the tests translate directly into time.
constexpr double kFrame = 1.0 / 60;

/// A world with a lesson scene that loads in a second, one that fails, and the overlay on a panel of its own.
struct LoadingTest : ::testing::Test {
    LoadingTest() : loader(ui::folderReader(assets::findAssetRoot().string())) {
        // The main clock is shared by the whole process, so it starts afresh for each test.
        Clock::main().reset();
        panel.setScreenSize({1920, 1080});
        // The hook is static but captures this fixture, so the destructor has to clear it before
        // the panel and loader go away.
        Loading::overlayHost = [this] { return Loading::OverlayHost{&panel, &loader}; };
        world.registerScene("lesson", [](scene::Scene& s, scene::LoadProgress& progress) -> Task<> {
            s.addRoot("LessonObject");
            for (int i = 0; i < 60; ++i) {
                progress.set(static_cast<float>(i) / 60);
                co_await NextFrame();
            }
        });
        world.registerScene("broken", [](scene::Scene&, scene::LoadProgress&) -> Task<> {
            co_await NextFrame();
            throw std::runtime_error("no such ground");
        });
        // Marks the starting scene, so that a test can tell whether that scene was kept or
        // replaced.
        world.activeScene().addRoot("LobbyObject");
    }
    ~LoadingTest() override { Loading::overlayHost = nullptr; }

    // Advances the whole program by n frames. The clock moves first and the scheduler takes its
    // time from it, so that world and panel see the same moment. The world's endFrame comes last,
    // after both updates.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Clock::main().beginFrame(kFrame);
            Scheduler::main().setNow(Clock::main().time());
            world.update();
            panel.update(kFrame);
            world.endFrame();
        }
    }
    bool inLesson() const { return world.find("LessonObject") != nullptr; }
    // Dereferences the instance without a check, so a test must call StartLoad before using it.
    LoadingUI& overlay() const { return *Loading::instance()->loadingUI(); }

    scene::World world;
    ui::Panel panel;
    ui::UiLoader loader;
};

TEST_F(LoadingTest, AFailedLoadStaysInTheSceneHidesTheOverlayAndCallsBack) {
    int failed = 0;
    // The last argument is the failure callback. The two in between are left empty.
    Loading::StartLoad(AssetRef{"broken"}, {}, {}, [&] { ++failed; });
    ASSERT_NE(Loading::instance(), nullptr);
    EXPECT_TRUE(UIUtils::IsShow(&overlay()));
    frames(10);
    EXPECT_EQ(failed, 1);
    EXPECT_NE(world.find("LobbyObject"), nullptr);
    EXPECT_FALSE(UIUtils::IsShow(&overlay()));
    EXPECT_EQ(overlay().transition(), nullptr);
    EXPECT_FALSE(Loading::instance()->isLoading());

    // The loader is still usable: the next load goes through.
    Loading::StartLoad(AssetRef{"lesson"});
    // The lesson takes sixty frames, and the remaining twenty leave room for the overlay's own
    // steps.
    frames(80);
    EXPECT_TRUE(inLesson());
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(UIUtils::IsShow(&overlay())) << "the new scene hides the screen itself";
    Loading::Hide();
    EXPECT_FALSE(UIUtils::IsShow(&overlay()));
}

TEST_F(LoadingTest, TheBarFollowsTheSlowerOfTheRealAndTheSimulatedProgress) {
    Loading::StartLoad(AssetRef{"lesson"});
    frames(20);
    auto* screen = dynamic_cast<TransitionStyleDefault*>(overlay().transition());
    ASSERT_NE(screen, nullptr);
    // After 18 frames of loading, the simulated value (1.0) is ahead of the real one (about 0.3).
    EXPECT_NEAR(screen->Progress(), 17.0f / 60, 0.03f);
    frames(60);
    EXPECT_FALSE(Loading::instance()->isLoading());
}

TEST_F(LoadingTest, ABlackFlashCallsBackOnceTheFadeHasCleared) {
    Loading::StartLoad(AssetRef{"lesson"});
    frames(80);
    // The lesson scene here does not hide the overlay itself. Without this call the screen would
    // still be up from the load when the flash begins.
    Loading::Hide();
    int flashed = 0;
    Loading::BlackFlash([&] { ++flashed; });
    auto* fade = dynamic_cast<TransitionStyleBlackFade*>(overlay().transition());
    ASSERT_NE(fade, nullptr);
    frames(5);
    EXPECT_EQ(flashed, 0);
    frames(60);
    EXPECT_EQ(flashed, 1);
    EXPECT_FALSE(UIUtils::IsShow(&overlay()));
}

TEST_F(LoadingTest, ALoadDuringAFlashTakesTheOldFadeAwaySoThatItsEndCannotHideTheScreen) {
    int flashed = 0;
    // Serves to bring the loader into being: the load fails within the ten frames and leaves the
    // overlay free for the flash.
    Loading::StartLoad(AssetRef{"broken"});
    frames(10);
    Loading::BlackFlash([&] { ++flashed; });
    frames(3);
    Loading::StartLoad(AssetRef{"lesson"});
    // Forty frames stay inside the sixty-frame load, so the overlay must still be up. They are
    // also long enough for a leftover fade to run out and hide it.
    frames(40);
    EXPECT_TRUE(UIUtils::IsShow(&overlay()));
    EXPECT_NE(dynamic_cast<TransitionStyleDefault*>(overlay().transition()), nullptr);
    EXPECT_EQ(flashed, 0);
}

/// A lesson part that gives up from inside its own routine, which its object's end stops.
struct GivesUp : scene::Component {
    void start() override { routine_ = giveUp(); }
    void onDestroy() override { routine_ = {}; }
    Task<> giveUp() {
        // Waiting a frame puts the request inside a running scheduler step, and gives the test
        // time to set the pointers after adding the component.
        co_await NextFrame();
        Loading::ReturnLobby();
        *sceneAfterReturn = world->activeScene().name();
    }
    scene::World* world = nullptr;
    std::string* sceneAfterReturn = nullptr;
    Task<> routine_;
};

TEST_F(LoadingTest, ARoutineOfTheSceneMayReturnToTheLobbyAndCarryOn) {
    // The fixture registers no lobby scene, and returning to the lobby loads one by this name.
    world.registerScene(std::string(Loading::kLobbyScene), [](scene::Scene& s, scene::LoadProgress&) -> Task<> {
        s.addRoot("LobbyObject");
        co_return;
    });
    Loading::StartLoad(AssetRef{"lesson"});
    frames(90);
    ASSERT_TRUE(inLesson());
    std::string sceneAfterReturn;
    auto& part = world.find("LessonObject")->addComponent<GivesUp>();
    part.world = &world;
    part.sceneAfterReturn = &sceneAfterReturn;
    // The reference to the part dangles once the scene is gone, so the later check goes through a
    // handle, which tests false after its component is destroyed.
    Handle<GivesUp> watched(&part);
    frames(5);
    EXPECT_EQ(sceneAfterReturn, "lesson") << "the scene stays while its routine runs";
    EXPECT_FALSE(watched) << "the lesson scene is gone";
    EXPECT_NE(world.find("LobbyObject"), nullptr);
}

// Uses no fixture, so there is neither an overlay host nor a loader. The requests must neither
// create an instance nor call back.
TEST(LoadingWithoutLoaderTest, RequestsBeforeTheFirstLoadDoNothing) {
    int flashed = 0;
    Loading::ReturnLobby();
    Loading::BlackFlash([&] { ++flashed; });
    Loading::Hide();
    EXPECT_EQ(Loading::instance(), nullptr);
    EXPECT_EQ(flashed, 0);
}

TEST(TransitionStyleDefaultTest, TheBarOnlyMovesForwardAndRoundsHalvesToEven) {
    struct Case {
        float progress;
        const char* label;
    };
    TransitionStyleDefault screen;
    EXPECT_EQ(screen.progressLabel().text(), "");
    // 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 are true halves and round to the even
    // 12 and 38. The last step goes back to 0.5 and must leave both the label and the value at
    // 0.6.
    for (auto [progress, label] : {Case{0.125f, "12%"}, Case{0.375f, "38%"}, Case{0.6f, "60%"}, Case{0.5f, "60%"}}) {
        screen.Progress(progress);
        EXPECT_EQ(screen.progressLabel().text(), label) << progress;
    }
    EXPECT_FLOAT_EQ(screen.Progress(), 0.6f);
}

}  // namespace
}  // namespace vesk
