#pragma once
/// The lorry's yard as a developer scene: the ground of its area asset, seen from high over the whole yard or from
/// above one item ("yard-b2", "yard-b2-PoleTest").

#include <optional>

#include "content/grounds/car_yard.h"
#include "engine/assets/asset_store.h"

namespace vesk::content {

inline constexpr const char* kLorryYardAreas = "k2envdata_b2";

/// Loads the lorry's areas, builds its yard in `scene` and adds a "MainCamera" over `item`'s first area, or over
/// the whole yard. The scene keeps nothing of the records.
void openLorryYard(scene::Scene& scene, assets::AssetStore& store, std::optional<LessonType> item);

}  // namespace vesk::content
