// The junctions' lights: lamps and listener of one signal head, the cycle of a group in frame time, the manager's
// start in a running world, and looking lights up.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/scene/world.h"
#include "foundation/data/context.h"
#include "lessons/road/network/traffic_light_manager.h"

namespace vesk {
namespace {

using State = TrafficLightState;
using GroupState = TrafficLightGroupState;
// Time is simulated: the cycle test hands this step straight to the group's Update, while the
// scene tests pass it through the main Clock. Long cycles therefore run in a loop of frames
// without any waiting.
constexpr float kFrame = 1.0f / 60;  // s

/// A signal head with three lamps sharing one material, as a junction's builder makes it.
RoadTrafficLight& addLight(scene::SceneObject& parent, const std::string& name,
                           const std::shared_ptr<const render::Material>& lampMaterial) {
    auto& head = parent.addChild(name);
    auto& light = head.addComponent<RoadTrafficLight>();
    // The handles and the names run in parallel and must stay in the same order. If one list were
    // reordered alone, the Red handle would point at a lamp object with another colour's name.
    Handle<render::MeshRenderer>* lamps[] = {&light.Red, &light.Yellow, &light.Green};
    const char* names[] = {"Red", "Yellow", "Green"};
    for (int i = 0; i < 3; ++i)
        *lamps[i] = Handle<render::MeshRenderer>(
            &head.addChild(names[i]).addComponent<render::MeshRenderer>(nullptr, lampMaterial));
    return light;
}

// The emission must differ from zero, because the tests tell a lit lamp from a dark one by
// comparing its emission with Vec3(0).
std::shared_ptr<const render::Material> glowingMaterial() {
    auto m = std::make_shared<render::Material>();
    m->emission = {1, 0.5f, 0};
    return m;
}

/// Four lights of a junction under one object.
struct Junction {
    // The order of creation carries meaning: lights 0 and 1 face north-south, 2 and 3 east-west.
    // The heads belong to the object passed in, so a temporary Junction can be used just to copy
    // out its group.
    explicit Junction(scene::SceneObject& root, int count = 4) {
        auto material = glowingMaterial();
        for (int i = 0; i < count; ++i)
            group.lights.emplace_back(&addLight(root, "Light" + std::to_string(i), material));
    }
    // One light answers for its pair here; the cycle test checks the other of each pair
    // separately.
    State northSouth() const { return group.lights[0]->state(); }
    State eastWest() const { return group.lights[2]->state(); }
    TrafficLightGroup group;
};

TEST(TrafficLightTest, OnlyTheLitLampGlowsAndTheListenerHearsEachChangeOnce) {
    scene::SceneObject root("Junction");
    auto material = glowingMaterial();
    auto& light = addLight(root, "North", material);
    std::vector<State> heard;
    light.stateChanged = [&](State s) { heard.push_back(s); };
    light.SetState(State::Red);
    // Asking for the state already set must stay silent, so two Reds and a Green leave two entries
    // in the list.
    light.SetState(State::Red);
    light.SetState(State::Green);
    EXPECT_EQ(heard, (std::vector<State>{State::Red, State::Green}));
    EXPECT_EQ(light.state(), State::Green);
    EXPECT_EQ(light.Red->material->emission, Vec3(0));
    EXPECT_EQ(light.Yellow->material->emission, Vec3(0));
    EXPECT_EQ(light.Green->material->emission, material->emission);
    EXPECT_EQ(light.Green->material->getFloat(std::string(RoadTrafficLight::EmissionStr)), 1.0f);
    EXPECT_NE(light.Green->material, material);  // each lamp switches a material of its own
    light.SetState(State::Invalid);
    EXPECT_EQ(light.Green->material->emission, Vec3(0));
    light.Reset();
    light.SetState(State::Yellow);
    // Red and Green were heard earlier, so the Invalid, Reset and Yellow calls together add
    // exactly one entry. The count alone does not tell which of them it was.
    EXPECT_EQ(heard.size(), 3u);
}

TEST(TrafficLightTest, EachDirectionHasFifteenSecondsOfGreenAndThreeOfYellowInFrameTime) {
    scene::SceneObject root("Junction");
    Junction j(root);
    j.group.time = 0;
    // No manager starts this group, so time and state are set by hand. From NSYellow the four
    // expected changes go once round the cycle and end where they began.
    j.group.SetState(GroupState::NSYellow);
    EXPECT_EQ(j.northSouth(), State::Yellow);
    EXPECT_EQ(j.eastWest(), State::Red);
    struct Change {
        GroupState state;
        State northSouth, eastWest;
        // This is the length of the state being left, not of the one entered: the EWGo row holds
        // YellowTime because NSYellow comes before it.
        float after;  // s in the state before
    };
    const Change expected[] = {
        {GroupState::EWGo, State::Red, State::Green, TrafficLightGroup::YellowTime},
        {GroupState::EWYellow, State::Red, State::Yellow, TrafficLightGroup::GoTime},
        {GroupState::NSGo, State::Green, State::Red, TrafficLightGroup::YellowTime},
        {GroupState::NSYellow, State::Yellow, State::Red, TrafficLightGroup::GoTime},
    };
    float inState = 0;
    for (const Change& c : expected) {
        GroupState before = j.group.state;
        // The 60 s bound makes a group that is stuck fail the checks below instead of looping for
        // ever.
        while (j.group.state == before && inState < 60) {
            j.group.Update(kFrame);
            inState += kFrame;
        }
        // The first frame past the duration; the overshoot is not carried into the next state.
        EXPECT_GT(inState, c.after - kFrame / 2) << int(c.state);
        // The margins absorb rounding in the summed frame times. For 3 s of yellow the window is
        // about 2.992 to 3.025 s, so a change on frame 180 or 181 passes, while 179 (2.983 s) and
        // 182 (3.033 s) fail.
        EXPECT_LE(inState, c.after + 1.5f * kFrame) << int(c.state);
        EXPECT_EQ(j.group.state, c.state);
        EXPECT_EQ(j.group.time, 0.0f);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(j.group.lights[i]->state(), i < 2 ? c.northSouth : c.eastWest) << int(c.state) << " " << i;
        inState = 0;
    }
}

TEST(TrafficLightTest, AGroupOfOtherThanFourLightsKeepsItsStateButNeverSwitchesThem) {
    scene::SceneObject root("Junction");
    Junction j(root, 3);
    j.group.SetState(GroupState::EWGo);
    // Neither the normal switch nor the demonstration one may touch three lights, so they keep the
    // Invalid they were created with.
    j.group.EduState();
    EXPECT_EQ(j.group.state, GroupState::EWGo);
    for (auto& light : j.group.lights) EXPECT_EQ(light->state(), State::Invalid);
}

TEST(TrafficLightTest, LightsAreFoundByTheirObjectOrTheFirstNameInGroupOrder) {
    scene::SceneObject root("Town");
    TrafficLightManager manager;
    auto& first = root.addChild("J1");
    auto& second = root.addChild("J2");
    manager.groups.push_back(Junction(first).group);
    manager.groups.push_back(Junction(second).group);
    // Both junctions have a Light2, so the group added first decides. A search by name yields the
    // scene object, a search by object yields the light component.
    EXPECT_EQ(manager.GetTrafficLightByName("Light2"), first.child("Light2"));
    EXPECT_EQ(manager.GetTrafficLightByName("Light9"), nullptr);
    // Light1 also exists in the first junction, so a search that went by name would return the
    // wrong light here.
    auto* secondsLight = second.child("Light1");
    EXPECT_EQ(manager.GetTrafficLightByObj(secondsLight), secondsLight->getComponent<RoadTrafficLight>());
    EXPECT_EQ(manager.GetTrafficLightByObj(&root), nullptr);
    EXPECT_EQ(manager.GetTrafficLightByObj(nullptr), nullptr);
}

class TrafficLightSceneTest : public ::testing::Test {
protected:
    // The selected mode is static and outlives the test, so it is cleared lest a later test
    // inherit it.
    ~TrafficLightSceneTest() override { Context::selectedMode = LessonMode::Invalid; }
    void frame() {
        Clock::main().beginFrame(kFrame);
        world.update();
        world.endFrame();
    }
    /// A road scene with one complete junction; the manager starts on the first frame.
    TrafficLightManager& build() {
        auto& root = world.activeScene().addRoot("TrafficLights");
        auto& manager = root.addComponent<TrafficLightManager>();
        // The group has to be in place before the first frame, when the manager starts. For the
        // same reason a test sets the lesson mode before calling build().
        manager.groups.push_back(Junction(root.addChild("J1")).group);
        frame();
        return manager;
    }
    scene::World world;
};

TEST_F(TrafficLightSceneTest, JunctionsStartAtTheBeginningOfARandomStateAndCycle) {
    Context::selectedMode = LessonMode::Exam;
    std::set<GroupState> starts;
    // Fixed seeds make the outcome repeatable. If the four states are equally likely, 24 draws
    // miss one of them with a chance of only about 0.4 percent.
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        Random::main().seed(seed);
        scene::World run;
        auto& root = run.activeScene().addRoot("TrafficLights");
        auto& manager = root.addComponent<TrafficLightManager>();
        manager.groups.push_back(Junction(root.addChild("J1")).group);
        Clock::main().beginFrame(kFrame);
        run.update();
        // One frame is far shorter than the 3 s of yellow, so the state read here is still the one
        // the manager started in.
        starts.insert(manager.groups[0].state);
    }
    EXPECT_EQ(starts.size(), 4u);  // all four states, EWYellow too

    auto& manager = build();
    EXPECT_EQ(TrafficLightManager::Instance.get(), &manager);
    EXPECT_EQ(manager.mode(), TrafficLightMode::Normal);
    GroupState first = manager.groups[0].state;
    // 19 s of frames exceed the longest state, 15 s of green, so whichever state was drawn must
    // have ended by then.
    for (int i = 0; i < 19 * 60 && manager.groups[0].state == first; ++i) frame();
    EXPECT_NE(manager.groups[0].state, first);

    manager.object().destroy();
    frame();
    EXPECT_FALSE(TrafficLightManager::Instance);
}

TEST_F(TrafficLightSceneTest, ADemonstrationSceneKeepsEveryLightGreen) {
    Context::selectedMode = LessonMode::Education;
    auto& manager = build();
    EXPECT_EQ(manager.mode(), TrafficLightMode::Edu);
    // 40 s is longer than a full normal cycle of 36 s. In that cycle one direction is red in each
    // state, so four green lights at the end rule it out.
    for (int i = 0; i < 40 * 60; ++i) frame();
    for (auto& light : manager.groups[0].lights) EXPECT_EQ(light->state(), State::Green);
}

}  // namespace
}  // namespace vesk
