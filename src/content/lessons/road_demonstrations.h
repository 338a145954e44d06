#pragma once
/// The road items' demonstrations, laid on the road map: for each item a path from its spawn point along its lane
/// (across to the other lane and back, or to the kerb, where the item asks), a speed profile, the controls a driver
/// works on the way and the narration for each gearbox. Moving an item in the road network moves its demonstration.

#include <optional>
#include <string>
#include <vector>

#include "foundation/data/lesson_type.h"
#include "foundation/data/road_env_data.h"
#include "lessons/road/network/road_data.h"
#include "vehicle/car/demo_path.h"

namespace vesk::content {

/// One place of a demonstration where the controls change, m along the path from its start.
struct RoadCue {
    float at = 0;  ///< m
    K3SplineUIData controls = K3SplineUIData::Default();
    std::string manual;     ///< the line said with a manual gearbox; empty none
    std::string automatic;  ///< with an automatic one; empty: the manual line
};

struct RoadDemonstration {
    LessonType lesson = LessonType::Invalid;
    std::vector<Vec3> points;  ///< the path, every few metres
    /// (m along, v): the car moves at 2v m/s and the gauge reads 20v km/h; linear between keys.
    std::vector<std::pair<float, float>> speed;
    std::vector<RoadCue> cues;

    float length() const;
};

/// The items with a demonstration on the road.
std::vector<LessonType> demonstratedRoadItems();

/// The demonstration of `lesson` on `map`; none when the map lacks the item.
std::optional<RoadDemonstration> planRoadDemonstration(const RoadData& map, LessonType lesson);

/// The path data a scene object carries, with the narration lists under "edupaths/<lesson>_manual" and "_auto".
EduPathData toEduPath(const RoadDemonstration& demo);
/// The narration of a demonstration, as the lesson car's narration player loads it; none for a key never built.
std::shared_ptr<const K3EduData> roadNarration(const std::string& key);

}  // namespace vesk::content
