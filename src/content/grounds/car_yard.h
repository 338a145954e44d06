#pragma once
/// The car yard: one connected test ground with every C1/C2 item on it, built from the yard's area records. The
/// records decide everything the learner drives over (paving, paint, boundary-line and kerb colliders, the ramp, the
/// curve's arcs, the opening flights' tracks); the scenery round it (lawns, trees, lamps, fence, test building and
/// the signs at each entrance) is laid out from the same plan, so that a record changed in the data moves it all.

#include <vector>

#include "content/grounds/ground_collider.h"
#include "content/grounds/yard_layout.h"
#include "content/grounds/yard_surroundings.h"
#include "engine/scene/scene.h"
#include "foundation/data/yard_area_asset.h"
#include "foundation/data/yard_indicator_data.h"

namespace vesk::content {

/// The guide marks' colour: the marks on the car and the ground, and the lines they light up.
inline constexpr Vec4 kGuideMarkRed{0.96f, 0.16f, 0.16f, 1};

struct CarYard {
    YardLayout layout;
    /// The kerbs' colliders, which demonstrations switch off so that the demonstration car passes freely.
    std::vector<Handle<physics::ShapeCollider>> curbColliders;
    /// The guide-line overlays of each item and route, by their paths in the scene.
    K2EnvIndicatorData indicators;
};

/// The car yard, or the lorry's, which holds the lorry's records of the shared items in its first lists and the
/// lorry's own items besides.
enum class YardKind : std::uint8_t { Car, Lorry };

/// Fills `scene` with the yard of `data`: "Environment" (ground, items, scenery, "SpawnPoints", "TunnelDriving",
/// "NarrowRoadTurnAround"), "Lighting" and the "Launcher" placeholder. The scene keeps no pointer into `data`; the
/// returned layout does, so `data` must outlive it. `surroundings` is what lies beyond the fence.
CarYard buildCarYard(scene::Scene& scene, const K2EnvData& data, YardKind kind = YardKind::Car,
                     YardSurroundings surroundings = YardSurroundings::Lawns);

}  // namespace vesk::content
