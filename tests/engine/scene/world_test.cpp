/*
 * Checks the order in which a World wakes, starts, updates and destroys its objects, and how
 * scenes load, fail and replace each other. Recorder components append their hooks to one shared
 * log, which the tests compare with the exact sequence they expect. The fixture drives time by
 * hand: a frame is update followed by endFrame, and destruction takes effect only in the second.
 * Clearing the log between steps leaves just the hooks of the step under test.
 */
#include "engine/scene/world.h"

#include <gtest/gtest.h>

namespace vesk::scene {
namespace {

/// Writes each hook it receives into a shared log as "name:hook".
struct Recorder : Component {
    Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void awake() override { log_.push_back(name_ + ":awake"); }
    void start() override { log_.push_back(name_ + ":start"); }
    void update() override { log_.push_back(name_ + ":update"); }
    void onEnable() override { log_.push_back(name_ + ":enable"); }
    void onDisable() override { log_.push_back(name_ + ":disable"); }
    void onDestroy() override { log_.push_back(name_ + ":destroy"); }
    // The copy writes to the same log under a marked name, so "p" becomes "p'" and its hooks can
    // be told from the prototype's.
    std::unique_ptr<Component> clone() const override { return std::make_unique<Recorder>(log_, name_ + "'"); }
    std::vector<std::string>& log_;
    std::string name_;
};

class WorldTest : public ::testing::Test {
protected:
    void frame() {
        world.update();
        world.endFrame();
    }
    /// Runs a load to its end, frame by frame.
    SceneLoadResult load(const std::string& name) {
        auto task = world.loadScene(name);
        // The limit of ten frames keeps a load that never finishes from hanging the test.
        for (int i = 0; i < 10 && !task.done(); ++i) frame();
        SceneLoadResult result;
        // The coroutine reaches result through the closure's captures, so the lambda needs a name
        // that outlives it, and g keeps the coroutine itself alive.
        auto grab = [&]() -> Task<> { result = co_await task; };
        auto g = grab();
        return result;
    }
    std::vector<std::string> log;  // before the world, which writes to it as it goes
    World world;
};

TEST_F(WorldTest, EveryObjectOfALoadedSceneWakesBeforeAnyStarts) {
    world.registerScene("yard", [this](Scene& s, LoadProgress& p) -> Task<> {
        s.addRoot("a").addComponent<Recorder>(log, "a");
        p.set(0.5f);
        // Splits the load over two frames. Had "a" woken as soon as it was added, its start would
        // show up in the log before "c" woke.
        co_await NextFrame();
        s.addRoot("b").addChild("c").addComponent<Recorder>(log, "c");
    });
    ASSERT_TRUE(load("yard").ok);
    EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:enable", "c:awake", "c:enable"}));
    log.clear();
    frame();
    // All starts come before the first update, not start and update object by object.
    EXPECT_EQ(log, (std::vector<std::string>{"a:start", "c:start", "a:update", "c:update"}));
}

TEST_F(WorldTest, AnInstantiatedObjectWakesAtOnceAndStartsBeforeTheNextUpdate) {
    auto& proto = world.activeScene().addRoot("proto");
    // Switched off before the component is added, so the prototype logs nothing itself. The copy
    // is inactive too, which is why it has to be switched on below.
    proto.setActive(false);
    proto.addComponent<Recorder>(log, "p");
    proto.addChild("wheel");
    auto& copy = world.instantiate(proto);
    copy.setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"p':awake", "p':enable"}));
    EXPECT_NE(copy.findPath("wheel"), nullptr);
    log.clear();
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"p':start", "p':update"}));
}

TEST_F(WorldTest, DestructionWaitsForTheEndOfTheFrameAndHandlesThenReadNull) {
    auto& car = world.activeScene().addRoot("car");
    auto& wheel = car.addChild("wheel");
    auto& rec = wheel.addComponent<Recorder>(log, "w");
    Handle<SceneObject> carHandle(car), wheelHandle(wheel);
    Handle<Component> recHandle(&rec);
    frame();
    log.clear();
    car.destroy();
    EXPECT_TRUE(carHandle);  // still there inside the frame
    EXPECT_EQ(world.find("car"), nullptr);
    // Called apart from endFrame, so the test can look at the state between the two.
    world.update();
    EXPECT_TRUE(log.empty());  // a marked object no longer updates
    world.endFrame();
    EXPECT_FALSE(carHandle);
    EXPECT_FALSE(wheelHandle);
    EXPECT_FALSE(recHandle);
    // Destroying the car takes its child along, and the child's component is disabled before it is
    // destroyed.
    EXPECT_EQ(log, (std::vector<std::string>{"w:disable", "w:destroy"}));
}

TEST_F(WorldTest, AComponentThatDestroysItsObjectFromItsOwnUpdateIsSafe) {
    // Marks its object for destruction and adds a child to it while the world is still running
    // updates.
    struct SelfDestruct : Component {
        void update() override {
            object().destroy();
            object().addChild("late");  // still usable until the end of the frame
        }
    };
    world.activeScene().addRoot("x").addComponent<SelfDestruct>();
    frame();
    frame();
    EXPECT_TRUE(world.activeScene().roots().empty());
}

TEST_F(WorldTest, AFailedLoadKeepsTheCurrentScene) {
    world.activeScene().addRoot("lobby");
    world.registerScene("broken", [](Scene& s, LoadProgress&) -> Task<> {
        s.addRoot("half");
        // The failure comes a frame after "half" was added, so a partly built scene has to be
        // dropped. The exception's text comes back in the result's error.
        co_await NextFrame();
        throw std::runtime_error("data/lessondata.json: missing");
    });
    auto result = load("broken");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("lessondata"), std::string::npos);
    EXPECT_NE(world.find("lobby"), nullptr);
    // A name nobody registered is reported through the same result.
    EXPECT_FALSE(load("nowhere").ok);
}

TEST_F(WorldTest, KeptObjectsLiveAcrossSceneChanges) {
    world.registerScene("yard", [](Scene& s, LoadProgress&) -> Task<> {
        s.addRoot("Launcher");
        co_return;
    });
    auto& car = world.activeScene().addRoot("car");
    car.addComponent<Recorder>(log, "car");
    auto& old = world.activeScene().addRoot("lobbyOnly");
    Handle<SceneObject> oldHandle(old);
    // Has to come before the load: the car is carried over, while "lobbyOnly" goes with its scene.
    world.keep(car);
    frame();
    ASSERT_TRUE(load("yard").ok);
    frame();
    EXPECT_FALSE(oldHandle);
    EXPECT_NE(world.find("car"), nullptr);
    EXPECT_NE(world.find("Launcher"), nullptr);
    // Finding a "car" is not enough; the log shows that it was never destroyed on the way.
    EXPECT_EQ(std::count(log.begin(), log.end(), "car:destroy"), 0);
}

TEST_F(WorldTest, PathsPosesAndNegativeScale) {
    auto& root = world.activeScene().addRoot("Environment");
    auto& spawn = root.addChild("SpawnPoints").addChild("DaoChe");
    root.setLocalPosition({10, 0, 0});
    root.setLocalRotation(quatFromEuler({0, 90, 0}));
    spawn.setLocalPosition({0, 0, 2});
    EXPECT_EQ(world.find("Environment/SpawnPoints/DaoChe"), &spawn);
    EXPECT_EQ(root.findInDescendants("DaoChe"), &spawn);
    // The 90 degree turn about y points the child's local z along world x: 10 + 2 = 12.
    EXPECT_NEAR(spawn.position().x, 12, 1e-4f);
    // Given in world space, so it has to be converted through the moved and turned parent to read
    // back the same.
    spawn.setPosition({0, 1, 0});
    EXPECT_NEAR(spawn.position().y, 1, 1e-4f);
    EXPECT_NEAR(spawn.position().x, 0, 1e-4f);
    root.setLocalRotation(identityQuat());
    root.setLocalScale({-1, 1, 1});
    spawn.setLocalPosition({3, 0, 0});
    // 10 + (-1 * 3) = 7.
    EXPECT_NEAR(spawn.position().x, 7, 1e-4f);  // mirrored about the pivot
}

TEST_F(WorldTest, DeactivatingStopsUpdatesAndReactivatingResumesWithoutAnotherAwake) {
    auto& o = world.activeScene().addRoot("o");
    o.addComponent<Recorder>(log, "o");
    frame();
    log.clear();
    o.setActive(false);
    frame();
    o.setActive(true);
    frame();
    // The frame spent inactive adds no update, and coming back repeats neither awake nor start.
    EXPECT_EQ(log, (std::vector<std::string>{"o:disable", "o:enable", "o:update"}));
}

}  // namespace
}  // namespace vesk::scene
