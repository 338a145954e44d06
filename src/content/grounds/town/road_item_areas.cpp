/*
 * Turns each road item's start and end on the road map into the record its lesson area is built
 * from. The work runs in layers: place() resolves an item to world geometry, frame() writes the
 * pivot from it, and section() adds the size and spawn point. The lambdas in roadItemAreas() then
 * add lane width or stop line where a record has them. An item that cannot be placed travels
 * through as a Placed with a null item, so its geometry stays at the record's defaults.
 */
#include "content/grounds/town/road_item_areas.h"

namespace vesk::content {

namespace {

constexpr float kSpawnBack = 3.0f;      // m before the start, for most items
constexpr float kStartToGoBack = 2.0f;  // m; the front must pass the start soon after moving off

struct Placed {
    const StartEnd* item = nullptr;
    const animation::Spline* spline = nullptr;
    const SegmentData* segment = nullptr;
    Vec3 start{0};
    Vec3 dir{0};
    float length = 0;  ///< m from the start to the end, or to the end of the start road
};

Placed place(const RoadData& map, const StartEnd& item) {
    Placed p;
    const auto& splines = map.worldSplines();
    // A start spline out of range leaves item, spline and segment null together, so testing item
    // alone guards all three pointers.
    if (item.startSpline < 0 || item.startSpline >= static_cast<int>(splines.size())) return p;
    p.item = &item;
    p.spline = &splines[static_cast<std::size_t>(item.startSpline)];
    p.segment = &map.segmentData.at(static_cast<std::size_t>(item.startSpline));
    // Any direction other than Downlane, Invalid included, is treated as running with the spline.
    const bool up = item.startDir != LaneDir::Downlane;
    p.start = p.spline->position(item.startT);
    p.dir = p.spline->tangent(item.startT) * (up ? 1.0f : -1.0f);
    const float from = p.spline->distanceAt(item.startT);
    // The end counts only on the same spline in the same direction; otherwise the section runs to
    // the end of the start road. A Downlane item starting at 80 m then measures to 0 and gets 80
    // m.
    const float to = item.endSpline == item.startSpline && item.endDir == item.startDir
                         ? p.spline->distanceAt(item.endT)
                         : (up ? p.spline->length() : 0.0f);
    p.length = std::abs(to - from);
    return p;
}

float carriageway(const SegmentData& s) {
    return s.laneWidth * static_cast<float>(s.laneCount) +
           RoadConfig::whiteLineWidth * static_cast<float>(s.laneCount - 1);
}

void frame(EnvData& record, const Placed& p) {
    if (!p.item) return;
    const float width = carriageway(*p.segment);
    // The direction is already reversed for Downlane, so the kerb falls on the driver's right both
    // ways.
    const Vec3 kerb = p.start + getNormal(p.dir, kUp) * (RoadConfig::DoubleYellowLine::HalfWidth() + width);
    record.pivot.position = kerb;
    record.pivot.rotation = eulerFromQuat(lookRotation(p.dir));
}

void section(RoadSectionEnvData& record, const Placed& p, float spawnBack = kSpawnBack) {
    frame(record, p);
    if (!p.item) return;
    record.roadWidth = carriageway(*p.segment);
    record.length = p.length;
    // The outer lane's middle, before the start.
    const float outer = p.segment->laneWidth / 2;
    // In the pivot's frame the kerb is x = 0 and the road lies at negative x: a 3.5 m lane with
    // the default spawnBack gives (-1.75, 0, -3).
    record.spawnPoint.position = {-outer, 0, -spawnBack};
}

/// m from the item's start to the stop line it meets on its start road; 0 without one.
float stopLineAhead(const Placed& p) {
    if (!p.item) return 0;
    const bool up = p.item->startDir != LaneDir::Downlane;
    const float line = up ? p.segment->uplaneStopline : p.segment->downlaneStopline;
    // A negative t marks a road end without a stop line.
    if (line < 0) return 0;
    return std::abs(p.spline->distanceAt(line) - p.spline->distanceAt(p.item->startT));
}

}  // namespace

K3EnvData roadItemAreas(const RoadData& map) {
    K3EnvData d;
    const StartEndData& e = map.startEndData;
    frame(d.PrepareDrive, place(map, e.PrepareDrive));
    frame(d.simulateNightLighting, place(map, e.simulateNightLighting));
    section(d.startToGo, place(map, e.startToGo), kStartToGoBack);
    section(d.meetingCar, place(map, e.meetingCar));
    section(d.busStation, place(map, e.busStation));
    section(d.shoolArea, place(map, e.shoolArea));
    section(d.straightDriving, place(map, e.straightDriving));
    section(d.gearUpDown, place(map, e.gearUpDown));
    section(d.pullOver, place(map, e.pullOver));
    auto laned = [&](auto& record, const StartEnd& item) {
        Placed p = place(map, item);
        section(record, p);
        // The segment is null for an unplaced item, so it must not be read then.
        if (p.item) record.laneWidth = p.segment->laneWidth;
    };
    laned(d.changeLanes, e.changeLanes);
    laned(d.overtake, e.overtake);
    auto stopped = [&](auto& record, const StartEnd& item) {
        Placed p = place(map, item);
        section(record, p);
        record.stopLine = stopLineAhead(p);
    };
    stopped(d.turnAround, e.turnAround);
    stopped(d.crossWalk, e.crossWalk);
    for (auto [record, item] :
         {std::pair<IntersectionEnvData*, const StartEnd*>{&d.streetTurnRight, &e.streetTurnRight},
          std::pair<IntersectionEnvData*, const StartEnd*>{&d.streetTurnLeft, &e.streetTurnLeft},
          std::pair<IntersectionEnvData*, const StartEnd*>{&d.intersectionStraight, &e.intersectionStraight}}) {
        section(*record, place(map, *item));
        // These are set whether or not the item was placed.
        record->intersectionWidth = kJunctionSize;
        record->intersectionHeight = kJunctionSize;
    }
    return d;
}

}  // namespace vesk::content
