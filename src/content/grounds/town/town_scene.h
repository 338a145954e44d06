#pragma once
/// The town as a developer scene, seen from above a junction, or from the driver's seat at the starting-off place or
/// before a junction.

#include "content/grounds/town/town.h"
#include "engine/assets/asset_store.h"

namespace vesk::content {

enum class TownView : std::uint8_t {
    Above,     ///< high over the junction where the main road meets the cross street, looking down the main road
    Seat,      ///< a driver's eye at the starting-off place
    Junction,  ///< a driver's eye at the start of the left turn, 42 m before the stop line of the main junction
};

/// The data file of the town's road network.
inline constexpr const char* kRoadNetworkPath = "data/roadnetwork.json";

/// Reads the road network, builds its town in `scene` and adds a "MainCamera" at `view`.
Town openTown(scene::Scene& scene, assets::AssetStore& store, TownView view);

}  // namespace vesk::content
