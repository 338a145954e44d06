#pragma once
/// The road traffic on the ground of an advanced-practice scene. The scene lays the lanes (`TrafficRoads`) and an
/// object "TrafficHolder" that holds the traffic cars; `TrafficManager::Init` starts the traffic round the learner's
/// car, on a manager object of its own. Deactivating the manager object freezes every car where it is, and
/// deactivating the holder takes them off the ground; both come back as they were.
///
/// The cars are moved by the simulation, not by their physics: each is a kinematic body that the learner's car
/// cannot push, and that pushes the learner's car aside when the two meet.

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "lessons/practice/traffic/traffic_simulation.h"

namespace vesk {

/// The cars that may appear, as the scene makes them.
struct TrafficVehiclePool {
    int looks = 1;
    /// Builds the model of look `look` under `parent`: origin on the ground midway between the axles, nose along +z.
    std::function<void(scene::SceneObject& parent, int look)> build;
    float halfLength = 2.25f;  ///< m
    float halfWidth = 0.9f;    ///< m
};

/// The lanes of the scene's traffic, on the ground's object "TrafficRoads".
class TrafficRoads : public scene::Component {
public:
    static constexpr std::string_view kObjectName = "TrafficRoads";
    TrafficNetwork network;
};

class TrafficManager : public scene::Component {
public:
    static constexpr std::string_view kObjectName = "TrafficManager";
    static constexpr std::string_view kHolderName = "TrafficHolder";
    static constexpr float kTrafficMass = 1300;    ///< kg
    static constexpr float kDecisionStep = 0.05f;  ///< s between two looks of the drivers

    /// Starts the traffic of the active scene round `focus` (the learner's car): `count` cars from `pool`, added
    /// only `addDistance` m or further from it and taken off out of its way beyond `removeDistance`. The light times
    /// are for a ground with signals; a negative time means there are none. Returns the manager, or null when the
    /// scene has no lanes.
    static TrafficManager* Init(scene::SceneObject& focus, int count, std::shared_ptr<const TrafficVehiclePool> pool,
                                float addDistance, float removeDistance, float greenTime, float yellowTime);

    /// Takes away the cars whose middle lies within `radius` m of `centre`.
    void ClearCircle(Vec3 centre, float radius);

    TrafficSimulation* simulation() { return simulation_ ? &*simulation_ : nullptr; }
    scene::SceneObject* holder() const { return holder_.get(); }
    /// The car object standing for the simulation's car `id`, or null.
    scene::SceneObject* carObject(int id) const;
    /// Seed of the traffic's choices; the same seed gives the same traffic.
    static inline std::uint64_t seed = 7;

protected:
    void fixedUpdate() override;

private:
    void place();
    std::optional<TrafficObstacle> learnerBox() const;

    std::optional<TrafficSimulation> simulation_;
    std::shared_ptr<const TrafficVehiclePool> pool_;
    Handle<scene::SceneObject> focus_, holder_;
    struct Slot {
        Handle<scene::SceneObject> object;
        int carId = -1;
    };
    std::vector<Slot> slots_;
    float greenTime_ = -1, yellowTime_ = -1;
    float sinceStep_ = 0;  ///< s since the drivers last looked
};

}  // namespace vesk
