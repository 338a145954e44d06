#pragma once
/// The car yard as a developer scene: the ground of the yard's area asset, seen from one of a few fixed places.

#include "content/grounds/car_yard.h"
#include "engine/assets/asset_store.h"

namespace vesk::content {

enum class YardView : std::uint8_t {
    Above,       ///< 35 m over the reverse-parking garages, looking down the yard
    DaoCheSeat,  ///< a driver's eye at the reverse-parking start
    SlopeSide,   ///< beside the slope, at a walker's height
};

/// Loads the area records of `areas`, builds their yard with `surroundings` in `scene` and adds a "MainCamera" at
/// `view`.
CarYard openCarYard(scene::Scene& scene, assets::AssetStore& store, YardView view,
                    const std::string& areas = "k2envdata", YardSurroundings surroundings = YardSurroundings::Lawns);

}  // namespace vesk::content
