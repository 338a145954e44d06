#pragma once
/// The road items' guide-mark templates, under the inactive root "RoadMarks" of the road scene, each named by its
/// key: flat blue arrows on the road for a lane change ("changelane_toleft", "changelane_toright"), for overtaking
/// ("overtake_toleftlane", "overtake_torightlane"), and for the turns ("streetturnleft_turn", "streetturnright_turn",
/// "turnaround_turn"). An arrow points along its template's +z; the overtaking arrows are turned round and placed
/// at road level by their item, so they carry their lift and their lead ahead of the car front themselves.

#include "engine/scene/scene.h"

namespace vesk::content {

void buildRoadMarkTemplates(scene::Scene& scene);

}  // namespace vesk::content
