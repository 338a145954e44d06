#pragma once
/// The roundabout ground of advanced practice, built from its layout: asphalt ring and arms, the island with its
/// lawn, lane paint and give-way lines, kerbs, trees round about, the traffic's lanes ("TrafficRoads") and holder
/// ("TrafficHolder"), the learner's start ("Environment/SpawnPoints/RoundAbout/SpawnPoint"), a finish zone across
/// each exit ("TaskFinish0" to "TaskFinish3", facing out) and each task's guide marks under "GuidersManager".

#include <memory>

#include "content/grounds/roundabout/roundabout_layout.h"
#include "engine/scene/scene.h"
#include "lessons/practice/traffic/traffic_manager.h"

namespace vesk::content {

void buildRoundaboutGround(scene::Scene& scene, const RoundaboutLayout& layout);

/// The traffic's cars: saloons in a few colours.
std::shared_ptr<const TrafficVehiclePool> roundaboutVehiclePool();

}  // namespace vesk::content
