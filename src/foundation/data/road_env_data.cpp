/*
 * Tests whether a position lies in a road item's zone, picks the record for a lesson, and keeps
 * the collider-to-light map in step with its stored lists. Zone tests first bring the position
 * into the area's own frame. The map answers look-ups and the two lists serve storage, so
 * `afterLoad` must run before `Get` sees loaded pairs, and `beforeSave` before added pairs are
 * stored.
 */
#include "foundation/data/road_env_data.h"

#include <algorithm>

#include "engine/core/log.h"

namespace vesk {

namespace {
// Lower bounds count as inside and upper bounds as outside, so rectangles that share an edge never
// both hold a point. Height is ignored.
bool inRect(Vec3 p, float minX, float maxX, float minZ, float maxZ) {
    return p.x >= minX && p.x < maxX && p.z >= minZ && p.z < maxZ;
}
}  // namespace

bool RoadSectionEnvData::PointIn(Vec3 pos) const {
    return inRect(ToLocalPos(pos), -roadWidth, 0, 0, length);
}

// The two rectangles meet at z = length without a gap. With length 50 and intersectionHeight 20, z
// = 50 already belongs to the intersection and z = 70 is outside.
bool StreetTurnLeftEnvData::PointIn(Vec3 pos) const {
    return RoadSectionEnvData::PointIn(pos) ||
           inRect(ToLocalPos(pos), -intersectionWidth, 0, length, length + intersectionHeight);
}

// The pointers lead into this object and live no longer than it does.
const EnvData* K3EnvData::GetEnvData(LessonType lesson) const {
    switch (lesson) {
        case LessonType::PrepareDrive: return &PrepareDrive;
        case LessonType::LightSimulate: return &simulateNightLighting;
        case LessonType::StartToGo: return &startToGo;
        case LessonType::ChangeLanes: return &changeLanes;
        case LessonType::MeetingCar: return &meetingCar;
        case LessonType::BusStation: return &busStation;
        case LessonType::SchoolArea: return &shoolArea;
        case LessonType::StreetTurnRight: return &streetTurnRight;
        case LessonType::Overtake: return &overtake;
        case LessonType::TurnAround: return &turnAround;
        case LessonType::StreetTurnLeft: return &streetTurnLeft;
        case LessonType::StraightDriving: return &straightDriving;
        case LessonType::CrossWalk: return &crossWalk;
        case LessonType::GearUpDown: return &gearUpDown;
        case LessonType::IntersectionStraight: return &intersectionStraight;
        case LessonType::PullOver: return &pullOver;
        // Listed on its own so that the whole exam, which has no single area, is not logged as an
        // error.
        case LessonType::K3Exam: return nullptr;
        default: log::error("Unporcessed lessontype {}", enumName(lesson)); return nullptr;
    }
}

bool K3ColliderToTrafficLight::Add(const std::string& collider, const std::string& trafficLight) {
    return map_.emplace(collider, trafficLight).second;
}

std::string K3ColliderToTrafficLight::Get(const std::string& collider) const {
    auto it = map_.find(collider);
    return it == map_.end() ? std::string() : it->second;
}

void K3ColliderToTrafficLight::beforeSave() {
    // Cleared first, so saving twice does not double the pairs; the one loop keeps both lists
    // aligned by index.
    keys.clear();
    values.clear();
    for (const auto& [collider, light] : map_) {
        keys.push_back(collider);
        values.push_back(light);
    }
}

void K3ColliderToTrafficLight::afterLoad() {
    map_.clear();
    // For a repeated key `emplace` keeps the first pair, the same rule as in `Add`.
    for (std::size_t i = 0; i < std::min(keys.size(), values.size()); ++i) map_.emplace(keys[i], values[i]);
}

}  // namespace vesk
