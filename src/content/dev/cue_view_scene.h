#pragma once
/// The car yard from the driver's seat at one spoken line of a demonstration: the car stands where the plan has it
/// as the line begins, so that the mark the line names can be checked against the ground by eye.

#include <cstdint>

#include "engine/assets/asset_store.h"
#include "engine/scene/scene.h"

namespace vesk::content {

enum class CueItem : std::uint8_t {
    Tunnel,
    Slope,
    LeftTurn,
    RightTurn,
    SideParking,
    NarrowRoad,
    LeftCurve,
    RightCurve
};

/// Builds the yard of "k2envdata" in `scene`, the saloon at line `cue` (in the order they are spoken) of the item's
/// demonstration, and a "MainCamera" at the driver's eye. A line past the last shows the last.
void openCueView(scene::Scene& scene, assets::AssetStore& store, CueItem item, int cue);

}  // namespace vesk::content
