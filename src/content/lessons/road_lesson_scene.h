#pragma once
/// The town as the road lessons' scene: the town of the road network with its road map and lights, the item areas
/// laid on that map, the launcher that builds the chosen road lesson with the road deduction table, the
/// demonstration root with its director, caption and narration player, one demonstration path an item under
/// "EduPaths", and the camera rig round the learner's car.

#include "engine/assets/asset_store.h"
#include "engine/scene/scene.h"

namespace vesk::content {

inline constexpr const char* kRoadLessonScene = "scenes/road";

/// Builds the scene into `scene`. The learner's car is the one kept across scenes; when there is none yet, a saloon
/// is made and kept.
void buildRoadLessonScene(scene::Scene& scene, assets::AssetStore& store);

}  // namespace vesk::content
