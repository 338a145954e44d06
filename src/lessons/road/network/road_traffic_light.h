#pragma once
/// A signal head of the road scene, on the object that the trigger zones name: its three lamps, its state, and the
/// one listener that the road lesson sets while the car is in the light's zone. A lamp glows through its own
/// material, whose "_EMISSION" switch is on for the lit lamp only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "foundation/data/traffic_light_state.h"
#include "vehicle/car/traffic_light.h"

namespace vesk {

class RoadTrafficLight : public TrafficLight {
public:
    static constexpr std::string_view EmissionStr = "_EMISSION";

    Handle<render::MeshRenderer> Red;
    Handle<render::MeshRenderer> Yellow;
    Handle<render::MeshRenderer> Green;
    /// One listener at a time.
    std::function<void(TrafficLightState)> stateChanged;

    /// The object of the signal head, which the trigger zones name.
    scene::SceneObject& Root() const { return object(); }
    TrafficLightState state() const { return state_; }

    /// Lights the lamp of `state` (none for Invalid) and tells the listener; the same state again does nothing.
    void SetState(TrafficLightState state);
    /// Drops the listener.
    void Reset() { stateChanged = nullptr; }

private:
    struct Lamp {
        std::shared_ptr<render::Material> material;  ///< this lamp's own
        Vec3 glow{0};                                ///< the authored emission
    };
    /// Gives each lamp a material of its own, once.
    void initLamps();
    void switchLamp(Lamp& lamp, bool on);

    TrafficLightState state_ = TrafficLightState::Invalid;
    bool inited_ = false;
    Lamp lamps_[3];  ///< red, yellow, green
};

}  // namespace vesk
