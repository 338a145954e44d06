#pragma once
/// The demonstration tracks as the timeline player knows them: "car", "carUI", "indexValue" and "text", with their
/// clip fields in order, each mixed by its own mixer. The car tracks bind the lesson car, the text track the
/// caption, the index-value track an `IndexValue`. Markers named "CarMovement" reach the message receiver as car
/// moves: {"MoveDirection": "Forward" or "Backward" (or 0, 1), "Data": float}.

#include "engine/animation/timeline.h"
#include "engine/core/signal.h"

namespace vesk::timeline {

inline constexpr const char* kCarTrack = "car";
inline constexpr const char* kCarUITrack = "carUI";
inline constexpr const char* kIndexValueTrack = "indexValue";
inline constexpr const char* kTextTrack = "text";

void registerDemonstrationTracks(animation::TrackTypes& types = animation::TrackTypes::main());

/// Passes the director's markers to the message receiver of the running scene, while the connection lives.
[[nodiscard]] Connection forwardMarkers(animation::Director& director);

}  // namespace vesk::timeline
