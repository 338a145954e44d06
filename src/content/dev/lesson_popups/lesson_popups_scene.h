#pragma once
/// The developer page of the driving screen's overlays: the yard seen from the driver's seat under the driving
/// controls, and a row of buttons that open the pause menu, the mirror and seat pads, the route and mode pickers,
/// the wheel placement and the scene viewer with its tips.

#include "engine/assets/asset_store.h"
#include "engine/scene/scene.h"

namespace vesk::content {

void buildLessonPopupsScene(scene::Scene& scene, assets::AssetStore& store);

}  // namespace vesk::content
