/*
 * Shows one traffic light state at a time by switching the emission of three lamp materials.
 * SetState prepares the lamps on its first call, switches all three on a change and tells the
 * listener last. A lamp whose renderer or material is absent at that first call is skipped by
 * later switches.
 */
#include "lessons/road/network/road_traffic_light.h"

#include <string>

#include "engine/core/signal.h"

namespace vesk {

void RoadTrafficLight::initLamps() {
    inited_ = true;
    Handle<render::MeshRenderer>* renderers[] = {&Red, &Yellow, &Green};
    for (int i = 0; i < 3; ++i) {
        auto* renderer = renderers[i]->get();
        if (!renderer || !renderer->material) continue;
        // Renderers can share a material, so each lamp gets a copy; otherwise lighting one would
        // light the others.
        auto own = std::make_shared<render::Material>(*renderer->material);
        lamps_[i].glow = own->emission;
        lamps_[i].material = own;
        renderer->material = own;
    }
}

void RoadTrafficLight::switchLamp(Lamp& lamp, bool on) {
    if (!lamp.material) return;
    lamp.material->setFloat(std::string(EmissionStr), on ? 1.0f : 0.0f);
    lamp.material->emission = on ? lamp.glow : Vec3(0);
}

void RoadTrafficLight::SetState(TrafficLightState state) {
    if (!inited_) initLamps();
    if (state == state_) return;
    state_ = state;
    switchLamp(lamps_[0], state == TrafficLightState::Red);
    switchLamp(lamps_[1], state == TrafficLightState::Yellow);
    switchLamp(lamps_[2], state == TrafficLightState::Green);
    invokeSlot(stateChanged, state);
}

}  // namespace vesk
