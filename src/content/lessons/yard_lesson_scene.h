#pragma once
/// The yard as a lesson scene: the car yard of the yard's area asset, the launcher that builds the chosen yard
/// lesson with the scene's data (areas, deduction table, guide lines, kerbs), the demonstration root with its
/// director, caption and narration player, the camera rig round the learner's car, and the guide-mark templates.

#include "content/grounds/car_yard.h"
#include "engine/assets/asset_store.h"
#include "engine/scene/scene.h"

namespace vesk::content {

inline constexpr const char* kYardLessonScene = "scenes/yard";
/// The lorry's yard, for the large-vehicle licence.
inline constexpr const char* kLorryYardLessonScene = "scenes/yard-b2";

/// Builds the scene into `scene`. The learner's car is the one kept across scenes; when there is none yet, a saloon
/// (in the lorry's yard a lorry) is made and kept.
void buildYardLessonScene(scene::Scene& scene, assets::AssetStore& store, YardKind kind = YardKind::Car);

/// The learner's car kept across scenes, made when there is none: a saloon with the gear gate of the chosen vehicle,
/// or the lorry.
void ensureLessonCar(scene::World& world, YardKind kind = YardKind::Car);

/// The guide-mark templates "Indicators/...": small red marks on the car and on the ground, kept inactive under the
/// root "Indicators" of `scene`.
void buildIndicatorTemplates(scene::Scene& scene);

}  // namespace vesk::content
