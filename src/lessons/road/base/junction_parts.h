#pragma once
/// What the junction items add to the road item wiring: parts that hear the traffic light of the zone the car is in
/// and pass its state to their examiner, and a turn's guide arrow laid at its fixed place of the road while the
/// part that shows it lives (in a demonstration and in practice, never in an exam).

#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "lessons/road/base/k3_item.h"
#include "lessons/road/base/road_mark.h"

namespace vesk {

/// An item part whose examiner judges the light (`SetTrafficLightState`).
template <class Base, class Examiner>
class K3LightPart : public K3ItemPart<Base, Examiner>, public TrafficLightStateListener {
public:
    using K3ItemPart<Base, Examiner>::K3ItemPart;
    void TrafficLightStateChanged(TrafficLightState state) override {
        if (auto* e = this->examiner()) e->SetTrafficLightState(state);
    }
};

/// A turn's arrow at its fixed place: `Place` gives `key`, `x`, `y`, `z` (m, world) and `yaw` (degrees).
template <class Place>
class TurnIndicator {
public:
    TurnIndicator() : mark_(std::string(Place::key), [](scene::SceneObject* o) { placed(o); }) {}
    /// Removes the arrow, also one still on its way.
    void Release() { mark_.Release(); }
    void ReStart() {}
    scene::SceneObject* object() const { return mark_.object(); }

private:
    static void placed(scene::SceneObject* o) {
        log::info("{} is loaded {}", Place::key, o != nullptr);
        if (o) o->setPose({Place::x, Place::y, Place::z}, quatFromEuler({0, Place::yaw, 0}));
    }
    RoadMark mark_;
};

/// A part that shows its turn's arrow while it lives.
template <class Part, class Place>
class MarkedPart : public Part {
public:
    using Part::Part;
    void Release() override {
        Part::Release();
        indicator.Release();
    }
    TurnIndicator<Place> indicator;
};

}  // namespace vesk
