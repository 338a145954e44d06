/*
 * Checks how long singletons live: one object per type, made or found on first use, kept or
 * dropped when the scene changes, and refused once the application quits. Each SingletonTest has
 * its own world, and changeScene() carries a load through in a single frame. The coroutine agent
 * is tested the same way, as a singleton whose routines outlast the scene; the code timer needs no
 * world.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/base/code_timer.h"
#include "foundation/base/coroutine_agent.h"
#include "foundation/base/mono_singleton.h"
#include "foundation/base/singleton.h"

namespace vesk::base {
namespace {

struct Settings : Singleton<Settings> {
    int value = 0;
};

struct GlobalAudio : MonoSingleton<GlobalAudio> {};
struct SceneAudio : MonoSingleton<SceneAudio> {
    SceneAudio() { isGolbal = false; }
};
// A type of its own, because its test sets the quitting flag, which is kept per type.
struct QuitAudio : MonoSingleton<QuitAudio> {};

class SingletonTest : public ::testing::Test {
protected:
    SingletonTest() {
        // The builder returns at once, so one update and endFrame are enough to finish the load.
        world.registerScene("lesson", [](scene::Scene&, scene::LoadProgress&) -> Task<> { co_return; });
    }
    void changeScene() {
        auto load = world.loadScene("lesson");
        world.update();
        world.endFrame();
        ASSERT_TRUE(load.done());
    }
    scene::World world;
};

TEST_F(SingletonTest, APlainSingletonIsOneObject) {
    Settings::Instance().value = 4;
    EXPECT_EQ(&Settings::Instance(), &Settings::Instance());
    EXPECT_EQ(Settings::Instance().value, 4);
}

TEST_F(SingletonTest, GlobalOnesSurviveASceneChangeAndSceneLocalOnesDoNot) {
    GlobalAudio* global = GlobalAudio::Instance();
    SceneAudio* local = SceneAudio::Instance();
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(global->object().name(), "(singleton) vesk.base.(anonymous namespace).GlobalAudio");
    // A handle can be asked whether its component is still alive; the raw pointer must not be used
    // after the scene change.
    Handle<SceneAudio> localHandle(local);
    changeScene();
    EXPECT_EQ(GlobalAudio::Instance(), global);
    EXPECT_FALSE(localHandle);
    EXPECT_NE(SceneAudio::Instance(), nullptr);
}

TEST_F(SingletonTest, APlacedComponentIsFoundNotMade) {
    // Two are placed, and Instance() returns the first. The root count of 2 shows that it made no
    // third.
    auto& first = world.activeScene().addRoot("a").addComponent<QuitAudio>();
    world.activeScene().addRoot("b").addComponent<QuitAudio>();
    EXPECT_EQ(QuitAudio::Instance(), &first);
    EXPECT_EQ(world.activeScene().roots().size(), 2u);
    world.broadcastQuit();
    EXPECT_TRUE(QuitAudio::ApplicationIsQuitting());
    EXPECT_EQ(QuitAudio::Instance(), nullptr);
    EXPECT_FALSE(GlobalAudio::ApplicationIsQuitting());  // the flag is per type
    // The flag outlives the world; left set, it would make Instance() return null for later users
    // of this type.
    QuitAudio::SetApplicationIsQuitting(false);
}

TEST_F(SingletonTest, RoutinesOnTheAgentGoOnThroughSceneChanges) {
    int ticks = 0;
    // The captures live in the lambda object, not in the coroutine, so the lambda needs a name
    // that outlasts the routine.
    auto counting = [&]() -> Task<> {
        for (;;) {
            co_await NextFrame();
            ++ticks;
        }
    };
    auto* agent = CoroutineAgent::Instance();
    ASSERT_NE(agent, nullptr);
    auto id = agent->StartCoroutine(counting());
    changeScene();
    world.update();
    EXPECT_EQ(CoroutineAgent::Instance(), agent);
    // One update inside changeScene() and one after it.
    EXPECT_EQ(ticks, 2);
    agent->StopCoroutine(id);
    // Stopping a routine that has already been stopped does nothing.
    agent->StopCoroutine(id);
    world.update();
    EXPECT_EQ(ticks, 2);
}

TEST(CodeTimer, ReportsOnceAlsoWhenTheWorkRaises) {
    int reports = 0;
    {
        CodeTimer timer("work", [&](const std::string& name, auto) {
            EXPECT_EQ(name, "work");
            ++reports;
        });
        // Reports at once; the destructor at the end of the block must then not report again.
        timer.Dispose();
    }
    EXPECT_EQ(reports, 1);
    EXPECT_THROW(CodeTimer::Measure("failing", [] { throw std::runtime_error("x"); }), std::runtime_error);
    EXPECT_EQ(CodeTimer::Measure("sum", [] { return 2 + 3; }), 5);
}

}  // namespace
}  // namespace vesk::base
