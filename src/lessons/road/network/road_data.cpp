/*
 * Answers questions about the car by projecting a world point onto a road's centre spline: the
 * nearest point gives t along the road and the distance from its centre, and the SegmentData at
 * the same index turns these into lanes, edges and stop lines. A lesson type is first mapped to
 * its StartEnd record, which names the start and end splines to try. The const methods share two
 * mutable members, the world copies of the splines and a scratch list, so two threads must not ask
 * at once.
 */
#include "lessons/road/network/road_data.h"

#include <algorithm>
#include <cmath>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace vesk {
namespace {

constexpr float kZeroLengths = 1e-15f;    // product of two lengths below which an angle counts as 0
constexpr float kShortVector = 1e-5f;     // m; shorter offsets have no direction
constexpr float kAgainstAngle = 135;      // degrees; a side test beyond this lies on the left
constexpr float kOppositeStopline = 150;  // degrees; heading against the road for a stop line

/// Degrees between two vectors; 0 when either is zero.
float angleBetween(Vec3 a, Vec3 b) {
    // The clamp matters because rounding can push the cosine just past 1, where acos returns NaN.
    // A zero vector yields 0 degrees, which isSameDir takes as the same direction.
    float lengths = glm::length(a) * glm::length(b);
    if (lengths < kZeroLengths) return 0;
    return std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)) * kRadToDeg;
}

bool isSameDir(Vec3 a, Vec3 b) {
    return angleBetween(a, b) < RoadData::kSameDirAngle;
}

Vec3 horizontal(Vec3 v) {
    return {v.x, 0, v.z};
}

Vec3 getRightDir(const animation::Spline& spline, float t) {
    // With up (0, 1, 0) and tangent (0, 0, 1) this is (1, 0, 0): for a road along +z, right is +x.
    return glm::cross(spline.up(t), spline.tangent(t));
}

Vec3 unitOrZero(Vec3 v) {
    float l = glm::length(v);
    return l <= kShortVector ? Vec3(0) : v / l;
}

}  // namespace

int RoadData::splineCount() const {
    return splineContainer ? static_cast<int>(splineContainer->splines.size()) : 0;
}

const StartEnd* RoadData::getStartEnd(LessonType lesson) const {
    const StartEndData& d = startEndData;
    switch (lesson) {
        case LessonType::PrepareDrive: return &d.PrepareDrive;
        case LessonType::LightSimulate: return &d.simulateNightLighting;
        case LessonType::StartToGo:
        case LessonType::K3Exam: return &d.startToGo;
        case LessonType::ChangeLanes: return &d.changeLanes;
        case LessonType::MeetingCar: return &d.meetingCar;
        case LessonType::BusStation: return &d.busStation;
        case LessonType::SchoolArea: return &d.shoolArea;
        case LessonType::StreetTurnRight: return &d.streetTurnRight;
        case LessonType::Overtake: return &d.overtake;
        case LessonType::TurnAround: return &d.turnAround;
        case LessonType::StreetTurnLeft: return &d.streetTurnLeft;
        case LessonType::StraightDriving: return &d.straightDriving;
        case LessonType::CrossWalk: return &d.crossWalk;
        case LessonType::GearUpDown: return &d.gearUpDown;
        case LessonType::IntersectionStraight: return &d.intersectionStraight;
        case LessonType::PullOver: return &d.pullOver;
        default: return nullptr;
    }
}

const std::vector<animation::Spline>& RoadData::worldSplines() const {
    static const std::vector<animation::Spline> kNone;
    // A call made before a container exists gets the empty list and caches nothing, so a later
    // call can still build the copies. Once they are built, changes to the container are not
    // picked up.
    if (!nativeSplines_ && splineContainer) {
        const Mat4& toWorld = object().worldMatrix();
        nativeSplines_.emplace();
        nativeSplines_->reserve(splineContainer->splines.size());
        for (const auto& s : splineContainer->splines) nativeSplines_->push_back(s.transformed(toWorld));
    }
    return nativeSplines_ ? *nativeSplines_ : kNone;
}

const SegmentData* RoadData::segment(int index) const {
    // A spline may have no segment at its index. It then gets null here and a half width of 0, so
    // no point counts as lying on that road.
    if (index < 0 || index >= static_cast<int>(segmentData.size())) return nullptr;
    return &segmentData[static_cast<std::size_t>(index)];
}

float RoadData::getRoadHalfWidth(int index) const {
    const SegmentData* s = segment(index);
    if (!s) return 0;
    auto lanes = static_cast<float>(s->laneCount);
    // Two lanes of 3.5 m give 7 + 0.15 + 0.25 = 7.4 m from the centre spline to the outer edge.
    return s->laneWidth * lanes + (lanes - 1) * RoadConfig::whiteLineWidth + RoadConfig::DoubleYellowLine::HalfWidth();
}

// --- Start and end zones ---

bool RoadData::zoneEntered(Vec3 position, int splineIndex, float itemT, LaneDir dir) const {
    if (!validSpline(splineIndex)) return false;
    const auto& spline = worldSplines()[static_cast<std::size_t>(splineIndex)];
    auto nearest = spline.nearest(position);
    switch (dir) {
        case LaneDir::Uplane:
            // A point exactly at itemT has not entered yet. There is no far limit, so the zone
            // reaches to the end of the spline: uplane with itemT 0.3, every t above 0.3
            // qualifies, and downlane every t below it.
            if (!(nearest.t > itemT)) return false;
            break;
        case LaneDir::Downlane:
            if (!(nearest.t < itemT)) return false;
            break;
        default: log::error("Dir not correct."); return false;
    }
    if (!(nearest.distance < getRoadHalfWidth(splineIndex))) return false;
    // Heights are dropped from both vectors, so a point above or below the spline does not tilt
    // the angle between them.
    Vec3 normal = horizontal(getRightDir(spline, itemT));
    // A point on the centre spline has no side; the nearest point carries rounding, so "on it" is within 10 um.
    Vec3 offset = unitOrZero(horizontal(position - nearest.position));
    float side = angleBetween(normal, offset);
    // Uplane accepts offsets within 45 degrees of the road's right, downlane those within 45
    // degrees of its left. A point on the centre spline has a zero offset and so an angle of 0,
    // which passes for uplane and fails for downlane.
    return dir == LaneDir::Uplane ? side < kSameDirAngle : side > kAgainstAngle;
}

bool RoadData::PointIn(Vec3 position, LessonType lesson) const {
    const StartEnd* se = getStartEnd(lesson);
    return se && zoneEntered(position, se->startSpline, se->startT, se->startDir);
}

bool RoadData::IsOutEnd(Vec3 position, LessonType lesson) const {
    const StartEnd* se = getStartEnd(lesson);
    return se && zoneEntered(position, se->endSpline, se->endT, se->endDir);
}

// --- Stop lines ---

bool RoadData::IsOverStopline(Vec3 position, Vec3 forward, LessonType lesson, SegmentType segmentType,
                              StoplineType stoplineType) const {
    const StartEnd* se = getStartEnd(lesson);
    int candidate = -1;
    if (se) {
        switch (segmentType) {
            case SegmentType::Start: candidate = se->startSpline; break;
            case SegmentType::End: candidate = se->endSpline; break;
            default: log::error("Not processed."); break;
        }
    }
    // A record whose road is unset answers as no record at all.
    if (!se || (segmentType != SegmentType::Middle && !validSpline(candidate))) {
        log::error("{}'s segment data is null.", enumName(lesson));
        return false;
    }
    animation::SplinePoint nearest;
    // Middle leaves the candidate at -1, so it has to be turned away before isInLane would use
    // that value as an index.
    if (segmentType == SegmentType::Middle || !isInLane(position, candidate, nearest)) {
        log::info("Not found road.");
        return false;
    }
    const auto& spline = worldSplines()[static_cast<std::size_t>(candidate)];
    Vec3 tangent = spline.tangent(nearest.t);
    float heading = angleBetween(forward, tangent);
    bool along = heading < kStoplineHeadingAngle;
    // The heading must lie within 30 degrees of the spline or of its reverse; a car standing
    // across the road, at 90 degrees, crosses no line.
    if (!along && !(heading > kOppositeStopline)) return false;
    // The car's own right must agree with the road's right in the same sense as the heading:
    // nearly equal when driving along the spline, nearly opposite when driving against it.
    float normals = angleBetween(getRightDir(spline, nearest.t), glm::cross(kUp, forward));
    if (along ? !(normals < kStoplineHeadingAngle) : !(normals > kOppositeStopline)) return false;
    // The dereference relies on isInLane, which returns true only when the segment exists.
    const SegmentData& s = *segment(candidate);
    bool enter = stoplineType == StoplineType::EnterStopline;
    // A car driving along the spline meets the downlane line near t = 0 first and the uplane line
    // near t = 1 last. With lines at 0.05 and 0.95, it has passed the entry line above 0.05 and
    // its own line above 0.95. Against the spline the roles swap: entry below 0.95, its own line
    // below 0.05.
    if (isSameDir(forward, tangent)) return nearest.t > (enter ? s.downlaneStopline : s.uplaneStopline);
    return nearest.t < (enter ? s.uplaneStopline : s.downlaneStopline);
}

// --- Lanes ---

bool RoadData::isInLane(Vec3 position, int splineIndex, animation::SplinePoint& nearest) const {
    // The index must already have been checked with validSpline; neither this method nor laneOn
    // tests it before indexing.
    nearest = worldSplines()[static_cast<std::size_t>(splineIndex)].nearest(position);
    return segment(splineIndex) && nearest.distance < getRoadHalfWidth(splineIndex);
}

int RoadData::laneOn(Vec3 position, int splineIndex, animation::SplinePoint& nearest) const {
    nearest = worldSplines()[static_cast<std::size_t>(splineIndex)].nearest(position);
    const SegmentData* s = segment(splineIndex);
    if (!s || !(nearest.distance < getRoadHalfWidth(splineIndex))) return -1;
    float fromCentre = nearest.distance - RoadConfig::DoubleYellowLine::HalfWidth() + RoadConfig::whiteLineWidth;
    // With 3.5 m lanes, a point 2 m out gives 1.9 / 3.65, lane 0, and one 5 m out gives 4.9 /
    // 3.65, lane 1. At 0.05 m the quotient is negative, and floor makes it -1 where a plain cast
    // would give lane 0.
    return static_cast<int>(std::floor(fromCentre / (s->laneWidth + RoadConfig::whiteLineWidth)));
}

bool RoadData::onRightSide(Vec3 position, int splineIndex, const animation::SplinePoint& nearest) const {
    const auto& spline = worldSplines()[static_cast<std::size_t>(splineIndex)];
    // A point on the spline itself has no offset and counts as right; one whose offset is 45
    // degrees or more away from the right counts as left.
    return isSameDir(position - nearest.position, getRightDir(spline, nearest.t));
}

int RoadData::GetLane(Vec3 position, LessonType lesson) const {
    int splineIndex = -1;
    Vec3 nearestPos{0};
    float nearestT = 0;
    return GetLane(position, lesson, splineIndex, nearestPos, nearestT);
}

int RoadData::GetLane(Vec3 position, LessonType lesson, int& splineIndex, Vec3& nearestPos, float& nearestT) const {
    splineIndex = -1;
    nearestPos = Vec3(0);
    nearestT = 0;
    const StartEnd* se = getStartEnd(lesson);
    if (!se || !validSpline(se->startSpline)) return 0;
    animation::SplinePoint nearest;
    int lane = laneOn(position, se->startSpline, nearest);
    splineIndex = se->startSpline;
    // The start road wins when the point lies on both. If both fail, the outputs describe the last
    // road tried, so a set splineIndex does not prove that the point is on that road; the lane has
    // to be checked for that.
    if (lane == -1 && se->endSpline != se->startSpline && validSpline(se->endSpline)) {
        lane = laneOn(position, se->endSpline, nearest);
        splineIndex = se->endSpline;
    }
    nearestPos = nearest.position;
    nearestT = nearest.t;
    return lane;
}

int RoadData::GetLane(Vec3 position, LessonType lesson, int& splineIndex, LaneDir& laneDir) const {
    Vec3 nearestPos{0};
    float nearestT = 0;
    int lane = GetLane(position, lesson, splineIndex, nearestPos, nearestT);
    if (!validSpline(splineIndex)) {
        laneDir = LaneDir::Invalid;
    } else {
        // onRightSide reads just t and the nearest position, so the distance can be passed as 0.
        laneDir = onRightSide(position, splineIndex, {nearestT, nearestPos, 0}) ? LaneDir::Uplane : LaneDir::Downlane;
    }
    return lane;
}

bool RoadData::IsOverlapMidline(Vec3 front, Vec3 back, LessonType lesson) const {
    int frontSpline = -1, backSpline = -1;
    Vec3 frontNearest{0}, backNearest{0};
    float frontT = 0, backT = 0;
    // The returned lanes are not needed here: the test works on the spline, the nearest point and
    // t, and a lane of -1 does not stop it.
    GetLane(front, lesson, frontSpline, frontNearest, frontT);
    GetLane(back, lesson, backSpline, backNearest, backT);
    const SegmentData* s = segment(frontSpline);
    if (frontSpline != backSpline || !s || !validSpline(frontSpline)) return false;
    auto awayFromJunctions = [&](float t) { return t > s->downlaneStopline && t < s->uplaneStopline; };
    if (!awayFromJunctions(frontT) || !awayFromJunctions(backT)) return false;
    return onRightSide(front, frontSpline, {frontT, frontNearest, 0}) !=
           onRightSide(back, backSpline, {backT, backNearest, 0});
}

Vec3 RoadData::GetLaneCenter(Vec3 position, LessonType lesson) const {
    int splineIndex = -1;
    Vec3 nearestPos{0};
    float nearestT = 0;
    int lane = GetLane(position, lesson, splineIndex, nearestPos, nearestT);
    const SegmentData* s = segment(splineIndex);
    if (lane < 0 || !s) return Vec3(0);
    auto l = static_cast<float>(lane);
    // Lane 1 with 3.5 m lanes: 1.5 * 3.5 + 0.15 + 0.25 = 5.65 m from the centre spline.
    float offset =
        (l + 0.5f) * s->laneWidth + l * RoadConfig::whiteLineWidth + RoadConfig::DoubleYellowLine::HalfWidth();
    // The direction runs from the spline to the point, so the result stays on the point's side
    // without asking for a LaneDir.
    return nearestPos + unitOrZero(position - nearestPos) * offset;
}

Vec3 RoadData::GetLaneCenter(int lane, Vec3 position, LessonType lesson) const {
    int splineIndex = -1;
    Vec3 nearestPos{0};
    float nearestT = 0;
    int own = GetLane(position, lesson, splineIndex, nearestPos, nearestT);
    const SegmentData* s = segment(splineIndex);
    // The point's own lane serves just to prove that it is on a road. The requested lane is not
    // compared with laneCount, so callers must pass one that the road has.
    if (lane < 0 || own < 0 || !s) return Vec3(0);
    auto l = static_cast<float>(lane);
    float offset =
        (l + 0.5f) * s->laneWidth + l * RoadConfig::whiteLineWidth + RoadConfig::DoubleYellowLine::HalfWidth();
    return nearestPos + unitOrZero(position - nearestPos) * offset;
}

// --- Road edge and spawn ---

float RoadData::DistanceToRoadEdge(Vec3 position, LessonType lesson) const {
    const StartEnd* se = getStartEnd(lesson);
    if (!se) return -1;
    tempList_.clear();
    tempList_.push_back(se->endSpline);
    // A road that is both start and end is listed once, and the end road is asked first.
    if (se->startSpline != se->endSpline) tempList_.push_back(se->startSpline);
    for (int index : tempList_) {
        if (!validSpline(index)) continue;
        auto nearest = worldSplines()[static_cast<std::size_t>(index)].nearest(position);
        if (nearest.t < 0 || nearest.t > 1) continue;
        if (!segment(index)) {
            log::error("Not find segment.");
            return -1;
        }
        // A point in the middle of the outer of two 3.5 m lanes gives 7.4 - 5.65 = 1.75 m, half a
        // lane.
        return getRoadHalfWidth(index) - nearest.distance;
    }
    return -1;
}

SpawnPoint RoadData::GetSpawnPoint(LessonType lesson, InnerOrOuterLane lane, float backDistance) const {
    // A lesson type without a record spawns at the beginning of spline 0, facing along it.
    int index = 0;
    LaneDir dir = LaneDir::Uplane;
    float startT = 0;
    if (const StartEnd* se = getStartEnd(lesson)) {
        index = se->startSpline;
        dir = se->startDir;
        startT = se->startT;
    }
    const SegmentData* s = segment(index);
    const animation::Spline* spline = validSpline(index) ? &worldSplines()[static_cast<std::size_t>(index)] : nullptr;
    // The length has to be checked here because it divides backDistance below.
    if (!spline || spline->segmentCount() == 0 || !(spline->length() > 0)) {
        log::error("Evaluate failed.");
        return SpawnPoint::Default();
    }
    bool uplane = dir == LaneDir::Uplane;
    float back = backDistance / spline->length();
    // Metres become a share of t: 10 m on a 200 m spline is 0.05, so a start at 0.3 spawns at 0.25
    // uplane and 0.35 downlane. The clamp holds the car on the spline when the start lies closer
    // to its end than backDistance.
    float t = std::clamp(uplane ? startT - back : startT + back, 0.0f, 1.0f);
    Vec3 p = spline->position(t);
    Vec3 tangent = spline->tangent(t);
    Vec3 right = unitOrZero(glm::cross(spline->up(t), tangent));
    float w = 0;
    if (s && lane == InnerOrOuterLane::Outer) {
        // For two 3.5 m lanes this is 7.4 - 1.75 = 5.65 m, the centre that GetLaneCenter finds for
        // lane 1; the branch below gives 2 m, the centre of lane 0. Without a segment the offset
        // stays 0, on the centre spline.
        w = getRoadHalfWidth(index) - s->laneWidth / 2;
    } else if (s && s->laneCount >= 1) {
        w = s->laneWidth / 2 + RoadConfig::DoubleYellowLine::HalfWidth();
    }
    SpawnPoint spawn;
    // Downlane traffic faces against the tangent, so its right is the spline's left; the offset
    // and the facing have to be negated together.
    spawn.position = uplane ? p + right * w : p - right * w;
    spawn.rotation = eulerFromQuat(lookRotation(uplane ? tangent : -tangent, kUp));
    return spawn;
}

}  // namespace vesk
