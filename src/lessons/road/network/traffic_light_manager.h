#pragma once
/// The traffic lights of the road scene, one group of four signal heads a junction: 0 and 1 face the north-south
/// road, 2 and 3 the east-west road. Each group cycles 15 s green and 3 s yellow for one direction while the other
/// has red, in frame time, and starts at the beginning of a random state so that junctions run out of step. In a
/// scene opened for a demonstration every light stays green.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "lessons/road/network/road_traffic_light.h"

namespace vesk {

enum class TrafficLightGroupState : std::uint8_t { NSGo = 0, NSYellow = 1, EWGo = 2, EWYellow = 3, Count = 4 };
enum class TrafficLightMode : std::uint8_t { Edu = 0, Normal = 1 };

class TrafficLightGroup {
public:
    static constexpr float GoTime = 15.0f;     ///< s of green
    static constexpr float YellowTime = 3.0f;  ///< s of yellow
    static constexpr std::size_t kLightCount = 4;

    std::vector<Handle<RoadTrafficLight>> lights;
    TrafficLightGroupState state = TrafficLightGroupState::NSGo;
    float time = 0;  ///< s since the last change of state

    /// A random state, at its beginning.
    void InitState();
    /// Stores the state; only a group of exactly four lights shows it.
    void SetState(TrafficLightGroupState s);
    /// Advances the cycle by one frame of `deltaTime` s; the state changes in the first frame after its time is
    /// exceeded, and the overshoot is dropped.
    void Update(float deltaTime);
    /// Every light green.
    void EduState();

    /// The object of the first light with that name; null when none has it.
    scene::SceneObject* GetTrafficLightByGroup(std::string_view name) const;
    /// The first light on `obj`; null when none is.
    RoadTrafficLight* GetTrafficLightByObj(const scene::SceneObject* obj) const;

private:
    bool complete() const { return lights.size() == kLightCount; }
};

class TrafficLightManager : public scene::Component {
public:
    /// The manager of the running road scene; null when there is none.
    static inline Handle<TrafficLightManager> Instance;

    std::vector<TrafficLightGroup> groups;

    TrafficLightManager() { groups.reserve(3); }

    TrafficLightMode mode() const { return mode_; }
    /// Edu turns every light of every complete group green and stops the cycle; Normal lets it run on from the
    /// lights' present states.
    void SetMode(TrafficLightMode mode);

    scene::SceneObject* GetTrafficLightByName(std::string_view name) const;
    RoadTrafficLight* GetTrafficLightByObj(const scene::SceneObject* obj) const;

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    TrafficLightMode mode_ = TrafficLightMode::Normal;
};

}  // namespace vesk
