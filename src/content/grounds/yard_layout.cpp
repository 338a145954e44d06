#include "content/grounds/yard_layout.h"

#include <algorithm>
#include <cmath>

#include "content/grounds/lorry_items.h"
#include "content/grounds/yard_frame.h"
#include "engine/core/enum_names.h"

namespace vesk::content {

namespace {
using namespace yard;
constexpr float kApron = 1.0f;            // m of paving round a garage or bay, beyond its lines
constexpr float kPastControlLine = 8.0f;  // m of reverse-parking lane beyond each control line
constexpr float kBeforeSideStart = 4.0f;  // m of side-parking lane before its start line
constexpr float kPastSideStop = 6.0f;     // m of side-parking lane beyond its stop line
constexpr float kSlopeApproach = 20.0f;   // m of flat lane before the ramp's foot
constexpr float kPastRamp = 4.0f;         // m of flat lane after it
constexpr float kStopLineInset = 0.1f;    // m from the stop line's ends to the ramp's sides
constexpr float kTunnelApron = 6.0f;      // m of road before and after the tunnel item
constexpr float kNarrowApron = 3.0f;      // m of road before the narrow road's zone
constexpr float kCurveApproach = 8.0f;    // m of straight lane before and after the curve
constexpr float kSquareEnd = 0.05f;       // m of a curve's paving that runs straight on at each end
constexpr float kCornerLeadIn = 8.0f;     // m of straight lane before the corner's zone
constexpr float kCornerTurnRoom = 2.0f;   // m beyond the corner's exit lane width for the turn north
constexpr float kKerbGap = 0.4f;          // m from a line's outer side to its kerb
constexpr float kRingGap = 4.0f;          // m of lawn between the items and the ring road
constexpr float kRingWidth = 7.0f;        // m
constexpr float kBuildingGap = 4.0f;      // m of lawn between the ring road and the test building
constexpr Vec2 kBuildingSize{32, 14};     // m, along and across the ring road
constexpr float kFenceGap = 10.0f;        // m of lawn between the ring road or the building and the fence

void finish(YardItem& item) {
    item.footprint = {kInfinity, -kInfinity, kInfinity, -kInfinity};
    for (auto& s : item.paving)
        for (std::size_t i = 0; i + 1 < s.centre.size(); ++i) {
            Vec3 a = s.centre[i], b = s.centre[i + 1];
            Vec3 along = b - a;
            along.y = 0;
            Vec3 side = glm::length(along) > 0 ? glm::normalize(glm::cross(kUp, along)) * (s.width / 2) : Vec3(0);
            for (Vec3 p : {a + side, a - side, b + side, b - side}) item.footprint.include(p);
        }
}

void reverseParking(const DaoCheEnvData& d, YardItem& item) {
    // A Left garage is the Right one mirrored across the lane's mouth.
    Frame f{d, d.type == DaoCheType::Left ? -1.0f : 1.0f};
    const float len = d.parkLength, hw = d.parkWidth / 2, lane = d.laneWidht;
    const float control = d.TopStopLineZ(), reach = control + kPastControlLine;
    const float w = kLineWidth;
    item.paving = {f.rect(-lane - kShoulder, 0, -reach, reach), f.rect(0, len + kApron, -hw - kApron, hw + kApron)};
    item.lines = {
        boundary("GarageLeftLine", f.path({{0, hw + kHalfLine}, {len + w, hw + kHalfLine}})),
        boundary("GarageRightLine", f.path({{0, -hw - kHalfLine}, {len + w, -hw - kHalfLine}})),
        boundary("ParkBottomLine", f.path({{len + kHalfLine, -hw - w}, {len + kHalfLine, hw + w}})),
        boundary("QimiLine", f.path({{-lane - kHalfLine, -reach}, {-lane - kHalfLine, reach}})),
        boundary("LaneEdgeTop", f.path({{kHalfLine, hw + w}, {kHalfLine, reach}})),
        boundary("LaneEdgeBottom", f.path({{kHalfLine, -reach}, {kHalfLine, -hw - w}})),
        crossing("TopStopLine", f.path({{-lane, control}, {0, control}})),
        crossing("BottomStopLine", f.path({{-lane, -control}, {0, -control}})),
    };
    item.kerbs = {{"GarageKerb", f.path({{len + kApron, -hw - kApron}, {len + kApron, hw + kApron}})}};
    item.entry = f.box(-lane, 0, -reach, -reach);
    item.exit = f.box(-lane, 0, reach, reach);
    item.sign = signAt(f, -lane - kSignSetBack, -reach + kSignSetBack);
}

void sideParking(const CheFangEnvData& c, YardItem& item) {
    Frame f{c};
    const float len = c.parkLength, bay = c.parkWidth, lane = c.laneWidth, w = kLineWidth;
    const float z0 = c.startLline - kBeforeSideStart, z1 = c.stopLine + kPastSideStop;
    item.paving = {f.rect(-lane - kShoulder, 0, z0, z1), f.rect(0, bay + kApron, -len / 2 - kApron, len / 2 + kApron)};
    item.lines = {
        boundary("LaneLeftLine", f.path({{-lane - kHalfLine, z0}, {-lane - kHalfLine, z1}})),
        boundary("BayFarLine", f.path({{bay + kHalfLine, -len / 2 - w}, {bay + kHalfLine, len / 2 + w}})),
        boundary("BayFrontLine", f.path({{0, len / 2 + kHalfLine}, {bay + w, len / 2 + kHalfLine}})),
        boundary("BayRearLine", f.path({{0, -len / 2 - kHalfLine}, {bay + w, -len / 2 - kHalfLine}})),
        boundary("LaneRightLineRear", f.path({{kHalfLine, z0}, {kHalfLine, -len / 2 - w}})),
        boundary("LaneRightLineFront", f.path({{kHalfLine, len / 2 + w}, {kHalfLine, z1}})),
        crossing("StartLine", f.path({{-lane, c.startLline}, {0, c.startLline}})),
        crossing("StopLine", f.path({{-lane, c.stopLine}, {0, c.stopLine}})),
    };
    item.kerbs = {{"BayKerb", f.path({{bay + kApron, -len / 2 - kApron}, {bay + kApron, len / 2 + kApron}})}};
    item.entry = f.box(-lane, 0, z0, z0);
    item.exit = f.box(-lane, 0, z1, z1);
    item.sign = signAt(f, kSignSetBack, z0 + kSignSetBack);
}

void slope(const PoDaoEnvData& p, YardItem& item) {
    Frame f{p};
    RampProfile ramp{p.laneLength};
    const float lane = p.laneWidth;
    const float z0 = -kSlopeApproach, z1 = p.laneLength + kPastRamp;
    auto along = [&](float x) {
        std::vector<Vec3> out{f.at(x, z0)};
        for (Vec2 q : ramp.profile()) out.push_back(f.at(x, q.x, q.y));
        out.push_back(f.at(x, z1));
        return out;
    };
    item.paving = {{along(-lane / 2), lane + 2 * kShoulder}};
    item.lines = {
        boundary("RightEdge", along(kHalfLine)),
        boundary("LeftEdge", along(-lane - kHalfLine)),
        crossing("StopLine", {f.at(-lane - kRampSide + kStopLineInset, p.stopDistance, ramp.height(p.stopDistance)),
                              f.at(kRampSide - kStopLineInset, p.stopDistance, ramp.height(p.stopDistance))}),
    };
    item.entry = f.box(-lane, 0, z0, z0);
    item.exit = f.box(-lane, 0, z1, z1);
    item.sign = signAt(f, kSignSetBack, z0 + kSignSetBack);
    item.ramp = ramp;
}

void tunnel(const TunnelDrivingEnvData& t, YardItem& item) {
    Frame f{t};
    const float road = t.roadWidth;
    const float z0 = -kTunnelApron, z1 = t.leaveTunnelZ + kTunnelApron;
    item.paving = {f.rect(-kShoulder, road + kShoulder, z0, z1)};
    item.lines = {
        boundary("LeftEdge", f.path({{-kHalfLine, z0}, {-kHalfLine, z1}})),
        boundary("RightEdge", f.path({{road + kHalfLine, z0}, {road + kHalfLine, z1}})),
    };
    item.entry = f.box(0, road, z0, z0);
    item.exit = f.box(0, road, z1, z1);
    item.sign = signAt(f, -kSignSetBack, z0 + kSignSetBack);
}

void narrowRoad(const NarrowRoadTurnAroundEnvData& n, YardItem& item) {
    Frame f{n};
    const float road = n.roadWidth, end = n.roadHeight, w = kLineWidth;
    const float z0 = -kNarrowApron;
    item.paving = {f.rect(-kShoulder, road + kShoulder, z0, end + w + kShoulder)};
    item.lines = {
        boundary("LeftEdge", f.path({{-kHalfLine, z0}, {-kHalfLine, end + w}})),
        boundary("RightEdge", f.path({{road + kHalfLine, z0}, {road + kHalfLine, end + w}})),
        boundary("EndLine", f.path({{0, end + kHalfLine}, {road, end + kHalfLine}})),
        crossing("TurnLine", f.path({{0, n.toTurnLine}, {road, n.toTurnLine}})),
    };
    const float k = w + kKerbGap;
    item.kerbs = {{"Kerb", f.path({{-k, z0}, {-k, end + k}, {road + k, end + k}, {road + k, z0}})}};
    item.entry = f.box(0, road, z0, z0);
    item.exit = item.entry;
    item.exitsBackward = true;
    item.sign = signAt(f, road + kSignSetBack, z0 + kSignSetBack);
}

void rightAngleTurn(const ZhiJiaoEnvData& z, YardItem& item) {
    // Worked out for a left turn; a right turn is its mirror across the approach lane, with left and right
    // swapped so that each edge is named from the driver's seat.
    const bool mirrored = z.type == ZhiJiaoType::Right;
    Frame f{z, mirrored ? -1.0f : 1.0f};
    const std::string inner = mirrored ? "RightEdge" : "LeftEdge", outer = mirrored ? "LeftEdge" : "RightEdge";
    const float half = z.laneWidth / 2, w = kLineWidth;
    const float start = half - z.roadHeight - kCornerLeadIn, end = half - z.roadHeight;
    const float room = z.laneWidth + kCornerTurnRoom;
    item.paving = {f.rect(-half - kShoulder, half + kShoulder, start, half + kShoulder),
                   f.rectAcross(end - room, -half - kShoulder, -half - kShoulder, half + kShoulder)};
    item.lines = {
        boundary(inner, f.path({{-half - kHalfLine, start}, {-half - kHalfLine, -half - w}})),
        boundary(outer, f.path({{half + kHalfLine, start}, {half + kHalfLine, half + w}})),
        boundary("BottomEdge", f.path({{end, -half - kHalfLine}, {-half - w, -half - kHalfLine}})),
        boundary("TopEdge", f.path({{end, half + kHalfLine}, {half + w, half + kHalfLine}})),
    };
    const float k = w + kKerbGap;
    item.kerbs = {{"InnerKerb", f.path({{-half - k, start}, {-half - k, -half - k}, {end, -half - k}})},
                  {"OuterKerb", f.path({{half + k, start}, {half + k, half + k}, {end, half + k}})}};
    item.entry = f.box(-half, half, start, start);
    // The car turns north again on the paving beyond the exit lane's end.
    item.exit = f.box(end - room, end, half, half);
    item.sign = signAt(f, half + kSignSetBack, start + kSignSetBack);
}

void curve(const QuXianEnvData& q, YardItem& item) {
    // Worked out for a left curve; a right curve is its mirror across the entry line, with left and right swapped
    // so that each line is named from the driver's seat.
    const bool mirrored = q.type == QuXianType::Right;
    Frame f{q, 1.0f, mirrored ? -1.0f : 1.0f};
    const char* leftName = mirrored ? "Right" : "Left";
    const char* rightName = mirrored ? "Left" : "Right";
    constexpr float kArc = 135;  // degrees of each arc
    const float lane = q.laneWidth, r = q.radius - lane / 2, h = q.height(), wd = q.width();
    const Vec2 c1{0, lane / 2 + r};
    const Vec2 c2{2 * r * std::cos(45 * kDegToRad), c1.y + 2 * r * std::sin(45 * kDegToRad)};
    auto edge = [&](float firstRadius, float secondRadius) {
        auto a = f.arc(c1, firstRadius, -90, -90 + kArc);
        auto b = f.arc(c2, secondRadius, 180 + 45, 180 + 45 - kArc);
        a.insert(a.end(), b.begin() + 1, b.end());
        return a;
    };
    const float inner = r - lane / 2 - kHalfLine, outer = r + lane / 2 + kHalfLine;
    std::vector<Vec3> centre = edge(r, r);
    // Both ends run along the straight lanes; a point a few centimetres in squares the paving's end cuts to them, which
    // the first and last chords of the arcs would leave a wedge of lawn off.
    centre.insert(centre.begin() + 1, f.at(kSquareEnd, lane / 2));
    centre.insert(centre.end() - 1, f.at(h - kSquareEnd, wd - lane / 2));
    // The straight lanes are as wide as the curve's paving, shoulders and all, so that no lawn notch shows where
    // they meet.
    item.paving = {f.rectAcross(-kCurveApproach, 0, -kShoulder, lane + kShoulder),
                   {centre, lane + 2 * kShoulder},
                   f.rectAcross(h, h + kCurveApproach, wd - lane - kShoulder, wd + kShoulder)};
    item.lines = {boundary(leftName + std::string("Line"), edge(inner, outer)),
                  boundary(rightName + std::string("Line"), edge(outer, inner))};
    const float k = kHalfLine + kKerbGap;
    item.kerbs = {{leftName + std::string("Kerb"), edge(inner - k, outer + k)},
                  {rightName + std::string("Kerb"), edge(outer + k, inner - k)}};
    item.entry = f.box(-kCurveApproach, -kCurveApproach, 0, lane);
    item.exit = f.box(h + kCurveApproach, h + kCurveApproach, wd - lane, wd);
    Vec3 towardsCar = q.ToWorldDir({-1, 0, 0});
    item.sign = {f.at(-kCurveApproach + kSignSetBack, -kSignSetBack), lookRotation(towardsCar)};
}

template <class Record, class Build>
void addItems(YardLayout& out, const std::vector<Record>& records, LessonType lesson, std::string_view title,
              Build build) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        YardItem item;
        item.lesson = lesson;
        item.route = static_cast<int>(i);
        item.name = std::string(enumName(lesson)) + "/Route" + std::to_string(i);
        item.title = title;
        item.record = &records[i];
        build(records[i], item);
        finish(item);
        out.items.push_back(std::move(item));
    }
}
}  // namespace

void GroundRect::include(Vec3 p) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
}

void GroundRect::include(const GroundRect& r) {
    minX = std::min(minX, r.minX), maxX = std::max(maxX, r.maxX);
    minZ = std::min(minZ, r.minZ), maxZ = std::max(maxZ, r.maxZ);
}

float RampProfile::height(float z) const {
    const float c = climb(), top = rise();
    if (z <= 0 || z >= length) return 0;
    if (z > length / 2) z = length - z;  // the way down mirrors the way up
    if (z < kRound) return 0.5f * kGrade * z * z / kRound;
    if (z < c - kRound) return kGrade * (z - kRound / 2);
    if (z < c) {
        float d = c - z;
        return top - 0.5f * kGrade * d * d / kRound;
    }
    return top;
}

std::vector<Vec2> RampProfile::profile() const {
    constexpr int kRoundSteps = 6;
    const float c = climb();
    std::vector<float> zs;
    auto rounding = [&](float from) {
        for (int i = 0; i <= kRoundSteps; ++i) zs.push_back(from + kRound * static_cast<float>(i) / kRoundSteps);
    };
    rounding(0);
    rounding(c - kRound);
    rounding(length - c);
    rounding(length - kRound);
    std::sort(zs.begin(), zs.end());
    zs.erase(std::unique(zs.begin(), zs.end(), [](float a, float b) { return std::abs(a - b) < 1e-3f; }), zs.end());
    std::vector<Vec2> out;
    for (float z : zs) out.push_back({z, height(z)});
    return out;
}

YardLayout planYard(const K2EnvData& data) {
    YardLayout out;
    addItems(out, data.daoChe, LessonType::DaoChe, "倒车入库", reverseParking);
    addItems(out, data.cheFang, LessonType::CheFang, "侧方停车", sideParking);
    addItems(out, data.poDao, LessonType::PoDao, "坡道定点停车和起步", slope);
    addItems(out, data.quXian, LessonType::QuXian, "曲线行驶", curve);
    addItems(out, data.zhiJiao, LessonType::ZhiJiao, "直角转弯", rightAngleTurn);
    addItems(out, data.narrowRoad, LessonType::NarrowRoad, "窄路掉头", narrowRoad);
    addItems(out, data.tunnelDriving, LessonType::TunnelDriving, "模拟隧道行驶", tunnel);
    addItems(out, data.emergencyStopB2, LessonType::EmergencyStop, "模拟紧急停车", layEmergencyStop);
    addItems(out, data.highwayB2, LessonType::Highway, "模拟高速公路", layHighway);
    addItems(out, data.rainFogB2, LessonType::RainFog, "模拟雨雾天行驶", layRainFog);
    addItems(out, data.narrowGateB2, LessonType::NarrowGate, "通过限宽门", layNarrowGate);
    addItems(out, data.poleTestB2, LessonType::PoleTest, "桩考", layPoleTest);
    addItems(out, data.sharpBendB2, LessonType::SharpBend, "急弯坡路", laySharpBend);
    addItems(out, data.singleSideBridgeB2, LessonType::SingleSideBridge, "通过单边桥", laySingleSideBridge);

    // The ring road runs round every item, a strip of lawn away; each item joins it by straight lanes.
    GroundRect all{kInfinity, -kInfinity, kInfinity, -kInfinity};
    for (auto& item : out.items) all.include(item.footprint);
    if (out.items.empty()) all = {};
    GroundRect inner = all.grown(kRingGap);
    out.ringWidth = kRingWidth;
    out.ring = inner.grown(kRingWidth);
    for (auto& item : out.items) {
        out.transit.push_back({item.entry.minX, item.entry.maxX, inner.minZ, item.entry.minZ});
        if (!item.exitsBackward) out.transit.push_back({item.exit.minX, item.exit.maxX, item.exit.maxZ, inner.maxZ});
    }
    out.transit.push_back({out.ring.minX, out.ring.maxX, out.ring.minZ, inner.minZ});
    out.transit.push_back({out.ring.minX, out.ring.maxX, inner.maxZ, out.ring.maxZ});
    out.transit.push_back({out.ring.minX, inner.minX, inner.minZ, inner.maxZ});
    out.transit.push_back({inner.maxX, out.ring.maxX, inner.minZ, inner.maxZ});

    const float middle = (out.ring.minX + out.ring.maxX) / 2;
    const float buildingTop = out.ring.minZ - kBuildingGap;
    out.building = {middle - kBuildingSize.x / 2, middle + kBuildingSize.x / 2, buildingTop - kBuildingSize.y,
                    buildingTop};
    out.fence = out.ring.grown(kFenceGap);
    out.fence.include(out.building.grown(kFenceGap));
    return out;
}

}  // namespace vesk::content
