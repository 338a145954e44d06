// The light-usage scene's modes and cars, driven by finger: the chooser on a first visit, a drill that waits in
// place behind the tutorial, drills that start over after another mode, a car change that leaves nothing lit, and
// Back, which leaves for the lobby from wherever the learner is.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "drive/driver.h"
#include "engine/assets/asset_store.h"
#include "engine/render/scene/lights.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "foundation/loading/loading.h"
#include "foundation/settings/local_data.h"
#include "lightsim/light_simulation.h"

namespace vesk {
namespace {

using lightsim::LightSimulation;
using Main = LightSimulation::MainStatus;
using Sub = LightSimulation::SubStatus;

constexpr int kFramesASecond = 60;

app::LaunchOptions withSettings() {
    app::LaunchOptions o;
    // One folder a test process: the cases run side by side.
    o.dataDir = ::testing::TempDir() + "night_lights_modes-" + std::to_string(::getpid());
    std::filesystem::remove_all(o.dataDir);
    std::filesystem::create_directories(o.dataDir);
    return o;
}

struct Scene {
    drive::Driver driver{withSettings()};
    LightSimulation* controller() { return driver.app().world().activeScene().findComponent<LightSimulation>(); }
    nlohmann::json elements() { return driver.run("ui")["elements"]; }
    bool shows(const std::string& name) {
        for (auto& e : elements())
            if (e["name"] == name || e["text"] == name) return true;
        return false;
    }
    /// Taps the element of the chooser that reads `name`.
    void choose(const std::string& name) {
        for (auto& e : elements())
            if (e["text"] == name && e["classes"].dump().find("CarTypeSelect_Item_Label") != std::string::npos) {
                auto r = e["rect"];
                driver.run(fmt::format("down 3 {} {}", r[0].get<float>() + r[2].get<float>() / 2,
                                       r[1].get<float>() + r[3].get<float>() / 2));
                driver.step(1);
                driver.run("up 3");
                driver.step(5);
                return;
            }
        ADD_FAILURE() << "no car " << name << " to choose";
    }
    void open() {
        ASSERT_TRUE(driver.run("scene scenes/lightsimulation")["ok"].get<bool>());
        driver.step(20);
    }
};

TEST(NightLightsModes, TheTutorialHoldsTheDrillAndOtherModesStartItOver) {
    Scene s;
    LocalData::Instance().SetLightSimulationSelectedCar(-1);
    s.open();
    ASSERT_NE(s.controller(), nullptr);
    EXPECT_TRUE(s.shows("CarTypeSelect")) << "a first visit asks for the car";
    EXPECT_EQ(s.controller()->mainStatus(), Main::Idle);
    s.choose("骁峰");
    EXPECT_EQ(s.controller()->mainStatus(), Main::Exercise);
    EXPECT_FALSE(s.shows("CarTypeSelect"));

    s.driver.run("tap 模拟");
    s.driver.run("tap 开始");
    auto* c = s.controller();
    const auto& q = c->questions();
    ASSERT_EQ(q.size(), 7u);
    EXPECT_EQ(q.front(), 0);
    EXPECT_EQ(q.back(), 20);
    EXPECT_EQ(std::set<int>(q.begin(), q.end()).size(), 7u);
    ASSERT_TRUE(s.driver.stepUntil([&] { return c->subStatus() == Sub::Question; }, 20 * kFramesASecond));
    s.driver.step(10);
    const float left = c->remainTime();
    s.driver.run("tap 教学");
    s.driver.step(3 * kFramesASecond);
    EXPECT_EQ(c->mainStatus(), Main::Tutorial);
    EXPECT_EQ(c->remainTime(), left) << "the drill waits behind the tutorial";
    s.driver.run("tap 模拟");
    EXPECT_EQ(c->subStatus(), Sub::Question);
    EXPECT_EQ(c->curIndex(), 0);

    // Exercise and back: the simulation starts again at its introduction.
    s.driver.run("tap 练习");
    s.driver.run("tap 模拟");
    EXPECT_EQ(c->subStatus(), Sub::Init);
    EXPECT_TRUE(s.shows("SimulationView"));

    // An exam left for the simulation starts over at the list of sets, with nothing running behind it.
    s.driver.run("tap 考试");
    s.driver.run("tap 第 二 组");
    ASSERT_TRUE(s.driver.stepUntil([&] { return c->subStatus() == Sub::Question; }, 20 * kFramesASecond));
    s.driver.run("tap 模拟");
    s.driver.run("tap 考试");
    EXPECT_EQ(c->subStatus(), Sub::Init);
    s.driver.step(10 * kFramesASecond);
    EXPECT_TRUE(s.shows("第 一 组"));
    EXPECT_FALSE(s.shows("QuestionLabel")) << "no set label while no set runs";
}

TEST(NightLightsModes, AnotherCarStartsDarkAndAStoredCarBeyondTheListAsksAgain) {
    Scene s;
    LocalData::Instance().SetLightSimulationSelectedCar(1);
    s.open();
    auto* c = s.controller();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(s.shows("CarTypeSelect"));
    EXPECT_EQ(c->mainStatus(), Main::Exercise);
    // Low beam on by the stalk's light ring (the tip ring of this car), then another car.
    for (int i = 0; i < 2; ++i) {
        s.driver.run("down 4 262 950");
        for (int y = 920; y >= 770; y -= 30) {
            s.driver.run(fmt::format("move 4 262 {}", y));
            s.driver.step(1);
        }
        s.driver.run("up 4");
        s.driver.step(2);
    }
    ASSERT_TRUE(c->NearLight->object().activeSelf());
    s.driver.run("tap 考试");
    s.driver.run("tap 第 三 组");
    EXPECT_TRUE(s.shows("QuestionLabel"));
    s.driver.run("tap 骁峰");  // the header's car item
    EXPECT_TRUE(c->paused());
    s.choose("星驰");
    EXPECT_FALSE(c->NearLight->object().activeSelf()) << "the new car's lamps start off";
    EXPECT_EQ(c->mainStatus(), Main::Exercise);
    EXPECT_FALSE(c->paused());
    EXPECT_FALSE(s.shows("QuestionLabel"));
    EXPECT_EQ(LocalData::Instance().LightSimulationSelectedCar(), 2);

    LocalData::Instance().SetLightSimulationSelectedCar(7);
    s.open();
    EXPECT_TRUE(s.shows("CarTypeSelect")) << "a stored car the list no longer has is no choice";
}

TEST(NightLightsModes, BackAloneLeavesForTheLobbyFromTheChooserAndFromADrill) {
    struct Case {
        const char* what;
        int storedCar;
        const char* mode;  ///< a header tab to open first, or none
    };
    for (const Case& c : {Case{"the chooser of a first visit", -1, nullptr}, Case{"an exam set", 0, "考试"},
                          Case{"the tutorial", 0, "教学"}}) {
        SCOPED_TRACE(c.what);
        Scene s;
        LocalData::Instance().SetLightSimulationSelectedCar(c.storedCar);
        ASSERT_TRUE(s.driver.run("lesson 251 Exercise C1")["ok"].get<bool>());  // as the lesson list opens it
        ASSERT_NE(s.controller(), nullptr);
        if (c.mode) ASSERT_TRUE(s.driver.run(std::string("tap ") + c.mode)["ok"].get<bool>());
        s.driver.step(kFramesASecond);
        s.driver.run("key Escape down");
        s.driver.step(1);
        s.driver.run("key Escape up");
        EXPECT_TRUE(s.driver.stepUntil([&] { return s.driver.app().world().activeScene().name() == "lobby"; },
                                       10 * kFramesASecond));
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

TEST(NightLightsModes, TheNightLessonsCatalogueEntryOpensTheDrillBehindTheLoadingScreen) {
    Scene s;
    // The scene the lesson list loads for lesson 251.
    const auto lessons = assets::AssetStore::main().readJson("data/lessondata.json");
    std::string sceneName;
    for (const auto& [list, entries] : lessons.items()) {
        if (!entries.is_array()) continue;
        for (const auto& entry : entries)
            if (entry.is_object() && entry.value("lesson", "") == "LightSimulate") sceneName = entry.value("scene", "");
    }
    ASSERT_FALSE(sceneName.empty());
    Loading::StartLoad(AssetRef{sceneName});
    ASSERT_TRUE(s.driver.stepUntil(
        [&] { return s.driver.app().world().activeScene().name() == sceneName && s.controller(); }, 600));
    s.driver.step(30);
    ASSERT_NE(Loading::instance(), nullptr);
    EXPECT_FALSE(Loading::instance()->isLoading());
    EXPECT_TRUE(s.shows("CarTypeSelect"));
}

}  // namespace
}  // namespace vesk
