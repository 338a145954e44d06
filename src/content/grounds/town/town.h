#pragma once
/// The town of the road test, built from its road network: asphalt, paint, kerbs and pavements along every street,
/// the junctions with their four signal heads and the trigger zones that tell the car which head it faces, the
/// road map ("RoadData") and the lights' manager, and the scenery round it (buildings, trees, street lamps, the bus
/// stop and the school). Moving a street in the data moves all of it.

#include <vector>

#include "content/grounds/town/road_network_file.h"
#include "engine/core/handle.h"
#include "engine/scene/scene.h"

namespace vesk {
class RoadData;
class TrafficLightManager;
}  // namespace vesk

namespace vesk::content {

struct Town {
    Handle<RoadData> roadData;
    Handle<TrafficLightManager> lights;
};

/// Fills `scene` with "Environment" (ground, streets, junctions, scenery), "RoadData", "TrafficLights" and
/// "Lighting".
Town buildTown(scene::Scene& scene, const RoadNetworkFile& network);

}  // namespace vesk::content
