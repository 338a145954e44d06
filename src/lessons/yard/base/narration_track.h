#pragma once
/// The demonstration's spoken narration: a timeline track of type "audio" whose clips each carry one line of text.
/// As play enters a clip the line is spoken on the scene's narration player (`EduAudio`), cutting the line before; a
/// line is spoken once per entry, at the demonstration's speed.

#include "engine/animation/timeline.h"

namespace vesk::timeline {

inline constexpr const char* kNarrationTrack = "audio";

/// Adds the narration track type beside the other demonstration tracks.
void registerNarrationTrack(animation::TrackTypes& types = animation::TrackTypes::main());

}  // namespace vesk::timeline
