/*
 * Runs the light cycle of each junction and finds lights by name or object. The manager's start
 * gives every group a state and then chooses the mode; from then on its update passes the frame
 * time to the groups only in Normal mode. A group looks up its current phase in one table, which
 * yields the colours of both roads, the duration and the next state. Lookups go through groups and
 * lights in order and return the first match.
 */
#include "lessons/road/network/traffic_light_manager.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "foundation/data/context.h"

namespace vesk {
namespace {

struct Phase {
    TrafficLightState northSouth;
    TrafficLightState eastWest;
    float duration;  // s
    TrafficLightGroupState next;
};

// The four phases form a ring, with the default case serving EWYellow and closing it back to NSGo.
// One full round takes 15 + 3 + 15 + 3 = 36 s, plus the overshoot of each change.
Phase phaseOf(TrafficLightGroupState s) {
    using L = TrafficLightState;
    using G = TrafficLightGroupState;
    switch (s) {
        case G::NSGo: return {L::Green, L::Red, TrafficLightGroup::GoTime, G::NSYellow};
        case G::NSYellow: return {L::Yellow, L::Red, TrafficLightGroup::YellowTime, G::EWGo};
        case G::EWGo: return {L::Red, L::Green, TrafficLightGroup::GoTime, G::EWYellow};
        default: return {L::Red, L::Yellow, TrafficLightGroup::YellowTime, G::NSGo};
    }
}

}  // namespace

void TrafficLightGroup::InitState() {
    auto first = static_cast<int>(TrafficLightGroupState::NSGo);
    auto last = static_cast<int>(TrafficLightGroupState::EWYellow);
    time = 0;
    SetState(static_cast<TrafficLightGroupState>(Random::main().range(first, last)));
}

void TrafficLightGroup::SetState(TrafficLightGroupState s) {
    state = s;
    if (!complete()) return;
    Phase phase = phaseOf(s);
    for (std::size_t i = 0; i < kLightCount; ++i) {
        // Lights 0 and 1 take the north-south colour, 2 and 3 the east-west one. A light that no
        // longer exists is skipped and the rest still change.
        if (auto* light = lights[i].get()) light->SetState(i < 2 ? phase.northSouth : phase.eastWest);
    }
}

void TrafficLightGroup::Update(float deltaTime) {
    time += deltaTime;
    Phase phase = phaseOf(state);
    // The comparison is strict: at exactly 15 s green stays, and the next frame with time to add
    // changes it. SetState leaves the timer alone, so it is cleared here.
    if (time > phase.duration) {
        SetState(phase.next);
        time = 0;
    }
}

// Only the lamps change; the stored state and timer stay, so a later return to Normal resumes the
// cycle where it stood.
void TrafficLightGroup::EduState() {
    if (!complete()) return;
    for (auto& light : lights)
        if (auto* l = light.get()) l->SetState(TrafficLightState::Green);
}

scene::SceneObject* TrafficLightGroup::GetTrafficLightByGroup(std::string_view name) const {
    for (const auto& light : lights)
        if (auto* l = light.get(); l && l->Root().name() == name) return &l->Root();
    return nullptr;
}

RoadTrafficLight* TrafficLightGroup::GetTrafficLightByObj(const scene::SceneObject* obj) const {
    if (!obj) return nullptr;
    for (const auto& light : lights)
        if (auto* l = light.get(); l && &l->Root() == obj) return l;
    return nullptr;
}

void TrafficLightManager::SetMode(TrafficLightMode mode) {
    mode_ = mode;
    if (mode == TrafficLightMode::Edu)
        for (auto& group : groups) group.EduState();
}

scene::SceneObject* TrafficLightManager::GetTrafficLightByName(std::string_view name) const {
    for (const auto& group : groups)
        if (auto* root = group.GetTrafficLightByGroup(name)) return root;
    return nullptr;
}

RoadTrafficLight* TrafficLightManager::GetTrafficLightByObj(const scene::SceneObject* obj) const {
    for (const auto& group : groups)
        if (auto* light = group.GetTrafficLightByObj(obj)) return light;
    return nullptr;
}

void TrafficLightManager::awake() {
    Instance = Handle<TrafficLightManager>(this);
}

void TrafficLightManager::start() {
    // The groups must be set up before the mode, since InitState would otherwise overwrite the
    // green that Edu gives the lights.
    for (auto& group : groups) group.InitState();
    SetMode(Context::selectedMode == LessonMode::Education ? TrafficLightMode::Edu : TrafficLightMode::Normal);
}

void TrafficLightManager::update() {
    if (mode_ != TrafficLightMode::Normal) return;
    float frameTime = Clock::main().deltaTime();
    for (auto& group : groups) group.Update(frameTime);
}

void TrafficLightManager::onDestroy() {
    // Another manager may have taken over Instance in its own awake, and its handle must survive
    // this one's end.
    if (Instance.get() == this) Instance.reset();
}

}  // namespace vesk
