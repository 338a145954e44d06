#pragma once
/// The car park as the lesson scene of basic parking practice: the car park of the scene's area asset, the launcher
/// that builds the chosen one of the six lessons with the areas and the names of the lesson-only objects, the
/// demonstration root with its director, caption and narration player, and the camera rig round the learner's car,
/// which starts outside the car.

#include "engine/assets/asset_store.h"
#include "engine/scene/scene.h"

namespace vesk::content {

inline constexpr const char* kBasicPracticeScene = "scenes/basicpractice";

/// Builds the scene into `scene`. The learner's car is the one kept across scenes; when there is none yet, a saloon
/// is made and kept.
void buildBasicPracticeScene(scene::Scene& scene, assets::AssetStore& store);

}  // namespace vesk::content
