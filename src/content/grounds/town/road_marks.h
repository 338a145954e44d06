#pragma once
/// The road items' guide marks as templates: translucent green arrows laid on the road, kept inactive under the
/// road scene's root "RoadMarks" and copied where an item shows them. Each is drawn in its own frame, +z the way
/// the car goes and +x to its right, from its origin where the item places it:
/// - "changelane_toleft" / "changelane_toright": from the middle of the car's lane across into the next one;
/// - "overtake_toleftlane" / "overtake_torightlane": the same, 5 m ahead of the car front;
/// - "streetturnleft_turn": from the inner lane's stop line round the junction into the left road's inner lane;
/// - "streetturnright_turn": from the outer lane's stop line round the corner into the right road's outer lane;
/// - "turnaround_turn": past the stop line and round into the far carriageway's outer lane.

#include "engine/scene/scene.h"

namespace vesk::content {

/// Makes "RoadMarks" with one inactive template a mark.
void buildRoadMarks(scene::Scene& scene);

}  // namespace vesk::content
