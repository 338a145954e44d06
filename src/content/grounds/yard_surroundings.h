#pragma once
/// What lies beyond a yard's fence: open lawn, a river with its embankment and willows, or the low sheds and offices
/// of a works. Laid out from the yard's plan, so that it keeps its distance from the fence wherever the records put
/// the items, and never stands on anything the car drives.

#include <cstdint>

#include "content/grounds/yard_layout.h"
#include "engine/scene/scene_object.h"

namespace vesk::content {

enum class YardSurroundings : std::uint8_t {
    Lawns,      ///< the lawn runs on to the haze
    Riverside,  ///< a river along the far side, willows on both banks
    Works,      ///< rows of low sheds and offices round three sides
};

/// Adds "Surroundings" under `env`. Nothing for `Lawns`.
void buildSurroundings(scene::SceneObject& env, const YardLayout& layout, YardSurroundings kind);

}  // namespace vesk::content
