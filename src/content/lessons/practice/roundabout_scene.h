#pragma once
/// The roundabout as the lesson scene of advanced practice: the ground and its traffic lanes, the launcher that
/// builds the roundabout lesson with the traffic's car pool, the camera rig from the driver's seat, and the
/// demonstration root holding its own timeline: the ways through the roundabout shown one after another from above,
/// with captions and narration.

#include "engine/assets/asset_store.h"
#include "engine/scene/scene.h"

namespace vesk::content {

inline constexpr const char* kRoundaboutScene = "scenes/roundabout";

void buildRoundaboutScene(scene::Scene& scene, assets::AssetStore& store);

}  // namespace vesk::content
