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

/// A Subject 2 exam site's yard: the scene its site entry names, the key of its area records, and what lies round
/// it. Every lesson listed under the site reads that scene's records.
struct YardSite {
    const char* scene;
    const char* areas;
    YardSurroundings surroundings = YardSurroundings::Lawns;
    const char* view = "";  ///< the developer scene that shows the ground without a lesson
};

/// The sample exam sites of the Subject 2 site list, each with its own layout and setting.
inline constexpr YardSite kSampleYardSites[] = {
    {"scenes/site-9201", "k2envdata_9201", YardSurroundings::Riverside, "site-9201"},
    {"scenes/site-9202", "k2envdata_9202", YardSurroundings::Works, "site-9202"},
};

/// Builds the scene into `scene`. The learner's car is the one kept across scenes; when there is none yet, a saloon
/// (in the lorry's yard a lorry) is made and kept.
void buildYardLessonScene(scene::Scene& scene, assets::AssetStore& store, YardKind kind = YardKind::Car);
/// The same for an exam site's yard, built from the site's own records.
void buildYardLessonScene(scene::Scene& scene, assets::AssetStore& store, const YardSite& site);

/// The learner's car kept across scenes, made when there is none: a saloon with the gear gate of the chosen vehicle,
/// or the lorry.
void ensureLessonCar(scene::World& world, YardKind kind = YardKind::Car);

/// The guide-mark templates "Indicators/...": small red marks on the car and on the ground, kept inactive under the
/// root "Indicators" of `scene`.
void buildIndicatorTemplates(scene::Scene& scene);

}  // namespace vesk::content
