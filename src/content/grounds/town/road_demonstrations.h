#pragma once
/// The road items' demonstrations, from "data/roaddemos.json": for each item a route from its spawn point through
/// the town (points and arcs), a speed profile and the cues a driver's controls show, by metres along the route,
/// and the narration list of each gearbox. Each becomes an `EduPath` on "EduPaths/<lesson type name>".
///
///     "StreetTurnLeft": {
///         "lane": "Inner", "back": 3,
///         "route": [[2, 203.6], {"arc": ["left", 13, 90]}, [-35, 216.6]],
///         "speed": [[0, 1.5], [30, 1.0]],
///         "cues": [{"at": 0, "gear": 2, "text": 0}, {"at": 4, "light": "left", "text": 1}]
///     }
///
/// A cue keeps the turn light, pedals, handbrake, gear, clutch and headlight of the one before it; a look, the horn
/// and a narration step are its own.

#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/scene/scene.h"
#include "lessons/road/network/road_data.h"

namespace vesk::content {

inline constexpr const char* kRoadDemosPath = "data/roaddemos.json";

/// The route's points in the world: its spawn point first, then each point, arcs drawn as points every few metres.
std::vector<Vec3> demonstrationRoute(const nlohmann::json& item, const RoadData& map, LessonType lesson);

/// Makes "EduPaths/<name>" for every item of the file; an item the map cannot place is logged and left out.
void buildRoadDemonstrations(scene::Scene& scene, const RoadData& map, const nlohmann::json& demos);

}  // namespace vesk::content
