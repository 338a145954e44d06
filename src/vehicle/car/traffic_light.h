#pragma once
/// The road's traffic lights as the car meets them: a zone trigger on the layer "TrafficLightCollider" carries
/// `DataToTrafficLight`, naming the object of the light it belongs to; that object carries the light.

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace vesk {

/// A traffic light; the road lessons give it its phases.
class TrafficLight : public scene::Component {};

class DataToTrafficLight : public scene::Component {
public:
    explicit DataToTrafficLight(Handle<scene::SceneObject> light = {}) : trafficLight(std::move(light)) {}
    Handle<scene::SceneObject> trafficLight;
};

}  // namespace vesk
