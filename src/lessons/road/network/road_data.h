#pragma once
/// The road map of the road-test scene, on its object "RoadData": one centre spline per road segment, each with the
/// lane layout and stop lines of its `SegmentData`, and where each road item starts and ends. The road items ask
/// it about the car: has it entered the item's start zone or passed its end, has it crossed a stop line, which lane
/// is it in, does it straddle the centre line, how far is the road edge, and where does the item's car spawn.
///
/// Positions are world points. The authored splines lie in the local space of the object; their world copies are
/// made on the first question and kept for the scene's life, so the map must not move once it is asked.

#include <optional>
#include <vector>

#include "engine/animation/spline.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "foundation/data/env_data.h"
#include "foundation/data/lesson_type.h"
#include "lessons/road/network/road_config.h"
#include "lessons/road/network/road_utils.h"

namespace vesk {

class RoadData : public scene::Component {
public:
    /// Below this angle, in degrees, two directions count as the same.
    static constexpr float kSameDirAngle = 45;
    /// A stop line counts only for a car heading within this angle, in degrees, of the road (or of its reverse).
    static constexpr float kStoplineHeadingAngle = 30;

    std::optional<SplineContainer> splineContainer;
    std::vector<SegmentData> segmentData;  ///< at the index of its spline
    StartEndData startEndData;

    /// Splines in the container; 0 without one.
    int splineCount() const;
    /// The item's record: one per road item, shared by the whole road exam and starting off; none for other types.
    const StartEnd* getStartEnd(LessonType lesson) const;
    /// The world copies of the splines, made on the first call that finds a container.
    const std::vector<animation::Spline>& worldSplines() const;

    /// The point has entered the item's start zone: past its start in the direction of travel, on that
    /// direction's carriageway.
    bool PointIn(Vec3 position, LessonType lesson) const;
    /// The point has passed the item's end, on the carriageway of the direction of travel there.
    bool IsOutEnd(Vec3 position, LessonType lesson) const;
    /// A car at `position` heading `forward` has crossed the chosen stop line of the item's start or end road in
    /// the direction it drives. (Start, LeaveStopline): it has left the start road across its own stop line;
    /// (End, EnterStopline): it has entered the end road past the line at that road's entry.
    bool IsOverStopline(Vec3 position, Vec3 forward, LessonType lesson, SegmentType segmentType,
                        StoplineType stoplineType) const;

    /// The lane, 0 next to the centre line, on the item's start road or else its end road; -1 off the road or
    /// within 0.1 m of the centre line. 0 with spline index -1 for a type without a record.
    int GetLane(Vec3 position, LessonType lesson) const;
    int GetLane(Vec3 position, LessonType lesson, int& splineIndex, Vec3& nearestPos, float& nearestT) const;
    /// Also which side of the road the point lies on: Uplane on the right of the spline.
    int GetLane(Vec3 position, LessonType lesson, int& splineIndex, LaneDir& laneDir) const;

    /// Front and back lie on one road, away from its junctions (between its two stop lines), on different sides of
    /// its centre line.
    bool IsOverlapMidline(Vec3 front, Vec3 back, LessonType lesson) const;

    /// The centre of the point's lane on the point's side of the road; the zero vector off the road.
    Vec3 GetLaneCenter(Vec3 position, LessonType lesson) const;
    /// The centre of `lane` on the point's side of the road; the zero vector off the road.
    Vec3 GetLaneCenter(int lane, Vec3 position, LessonType lesson) const;

    /// m from the point to the outer edge of its carriageway on the item's end road (else its start road):
    /// positive inside, negative beyond; -1 when no road answers.
    float DistanceToRoadEdge(Vec3 position, LessonType lesson) const;

    /// World spawn point `backDistance` m before the item's start, in the chosen lane, facing the direction of
    /// travel.
    SpawnPoint GetSpawnPoint(LessonType lesson, InnerOrOuterLane lane, float backDistance) const;

private:
    bool validSpline(int index) const { return index >= 0 && index < static_cast<int>(worldSplines().size()); }
    const SegmentData* segment(int index) const;
    /// The carriageway of one direction with its white lines and half the double yellow line; 0 without a segment.
    float getRoadHalfWidth(int index) const;
    bool zoneEntered(Vec3 position, int splineIndex, float itemT, LaneDir dir) const;
    /// On the carriageway of either direction, filling in the nearest point.
    bool isInLane(Vec3 position, int splineIndex, animation::SplinePoint& nearest) const;
    /// The lane on one spline, filling in its nearest point; -1 off it.
    int laneOn(Vec3 position, int splineIndex, animation::SplinePoint& nearest) const;
    /// Whether the point lies on the right of the spline at t.
    bool onRightSide(Vec3 position, int splineIndex, const animation::SplinePoint& nearest) const;

    mutable std::optional<std::vector<animation::Spline>> nativeSplines_;
    mutable std::vector<int> tempList_;
};

}  // namespace vesk
