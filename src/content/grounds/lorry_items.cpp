#include "content/grounds/lorry_items.h"

#include <cmath>

#include "content/grounds/yard_frame.h"

namespace vesk::content {

namespace {
using namespace yard;
constexpr float kApproach = 10.0f;    // m of road before a straight item's start line
constexpr float kRunOut = 12.0f;      // m of road after its end
constexpr float kGateHeight = 4.2f;   // m, over the lorry's 3.2
constexpr float kGatePost = 0.08f;    // m, radius of a gate's post
constexpr float kPoleLead = 10.0f;    // m of lane beyond the pole test's start and end lines
constexpr float kGarageApron = 1.0f;  // m of paving round the garages
constexpr float kBendStep = 3.0f;     // degrees between the sharp bend's points
constexpr float kHalfRootTwo = 0.70710677f;
constexpr float kSprinklerPast = 4.0f;  // m of rain beyond the road's ends

/// A straight road along +z, centred on x = 0, from its start line at z 0 to `length`, with an edge line each side.
void straightRoad(const EnvData& record, float width, float length, YardItem& item) {
    Frame f{record};
    const float half = width / 2, z0 = -kApproach, z1 = length + kRunOut;
    item.paving = {f.rect(-half - kShoulder, half + kShoulder, z0, z1)};
    item.lines = {
        boundary("LeftEdge", f.path({{-half - kHalfLine, z0}, {-half - kHalfLine, z1}})),
        boundary("RightEdge", f.path({{half + kHalfLine, z0}, {half + kHalfLine, z1}})),
        crossing("StartLine", f.path({{-half, 0}, {half, 0}})),
        crossing("EndLine", f.path({{-half, length}, {half, length}})),
    };
    item.entry = f.box(-half, half, z0, z0);
    item.exit = f.box(-half, half, z1, z1);
    item.sign = signAt(f, half + kSignSetBack, z0 + kSignSetBack);
}
}  // namespace

void layEmergencyStop(const EmergencyStopEnvData& r, YardItem& item) {
    straightRoad(r, r.roadWidth, r.roadLength, item);
}

void layHighway(const HighwayEnvData& r, YardItem& item) {
    straightRoad(r, r.roadWidth, r.roadLength, item);
    // A dashed lane line down the middle, as on a motorway.
    Frame f{r};
    constexpr float kDash = 6, kGap = 9;  // m
    for (float z = kGap / 2; z + kDash < r.roadLength; z += kDash + kGap)
        item.lines.push_back(crossing("LaneLine", f.path({{0, z}, {0, z + kDash}})));
    for (auto& line : item.lines)
        if (line.name == "LaneLine") line.colour = LineColour::White;
}

void layRainFog(const RainFogEnvData& r, YardItem& item) {
    straightRoad(r, r.roadWidth, r.roadLength, item);
    Frame f{r};
    item.rain = f.rect(-r.roadWidth / 2, r.roadWidth / 2, -kSprinklerPast, r.roadLength + kSprinklerPast);
}

void layNarrowGate(const NarrowGateEnvData& r, YardItem& item) {
    straightRoad(r, r.roadWidth, r.Length(), item);
    Frame f{r};
    // The centre line marks the halves that the gates stand on.
    item.lines.push_back(crossing("CentreLine", f.path({{0, 0}, {0, r.Length()}})));
    const float s = r.gateStartEndDistance, d = r.distanceBetweenGate;
    const float sides[] = {1, -1, 1};
    for (int i = 0; i < 3; ++i) {
        const float z = s + d * static_cast<float>(i), centre = sides[i] * r.roadWidth / 4;
        const float x0 = centre - r.gateWidth / 2 - kGatePost, x1 = centre + r.gateWidth / 2 + kGatePost;
        const std::string name = "Gate" + std::to_string(i + 1);
        item.poles.push_back({name + "Left", f.at(x0, z), kGateHeight, kGatePost});
        item.poles.push_back({name + "Right", f.at(x1, z), kGateHeight, kGatePost});
        item.beams.push_back({f.at(x0, z, kGateHeight), f.at(x1, z, kGateHeight)});
        item.lines.push_back(crossing(name + "Line", f.path({{x0, z}, {x1, z}})));
    }
}

void layPoleTest(const PoleTestEnvData& r, YardItem& item) {
    Frame f{r};
    const float w = r.garageWidth, len = r.garageLength, lane = r.laneWidth;
    const float start = r.garageStartEndDistance + w / 2, end = -start;
    const float x0 = end - kPoleLead, x1 = start + kPoleLead;
    item.paving = {f.rect(x0, x1, -lane - kShoulder, 0),
                   f.rect(-w - kGarageApron, w + kGarageApron, 0, len + kGarageApron)};
    item.lines = {
        boundary("LaneFarEdge", f.path({{x0, -lane - kHalfLine}, {x1, -lane - kHalfLine}})),
        boundary("LaneNearEdgeA", f.path({{w + kLineWidth, kHalfLine}, {x1, kHalfLine}})),
        boundary("LaneNearEdgeB", f.path({{x0, kHalfLine}, {-w - kLineWidth, kHalfLine}})),
        boundary("GarageASide", f.path({{w + kHalfLine, 0}, {w + kHalfLine, len + kLineWidth}})),
        boundary("GarageBSide", f.path({{-w - kHalfLine, 0}, {-w - kHalfLine, len + kLineWidth}})),
        boundary("GarageBack", f.path({{-w, len + kHalfLine}, {w, len + kHalfLine}})),
        crossing("Divider", f.path({{0, 0}, {0, len}})),
        crossing("MouthA", f.path({{0, 0}, {w, 0}})),
        crossing("MouthB", f.path({{-w, 0}, {0, 0}})),
        crossing("StartLine", f.path({{start, -lane}, {start, 0}})),
        crossing("EndLine", f.path({{end, -lane}, {end, 0}})),
    };
    const char* names[] = {"PoleBMouth", "PoleMiddleMouth", "PoleAMouth", "PoleBBack", "PoleMiddleBack", "PoleABack"};
    int i = 0;
    for (float z : {0.0f, len})
        for (float x : {-w, 0.0f, w}) item.poles.push_back({names[i++], f.at(x, z)});
    // The lane runs along local -x: it is entered beyond the start line and left beyond the end line.
    item.entry = f.box(x1, x1, -lane, 0);
    item.exit = f.box(x0, x0, -lane, 0);
    Vec3 towardsCar = r.ToWorldDir({1, 0, 0});
    item.sign = {f.at(x1 - kSignSetBack, -lane - kSignSetBack), lookRotation(towardsCar)};
}

void laySharpBend(const SharpBendEnvData& r, YardItem& item) {
    // Along local +x on z 0: a straight, a left arc of 135 degrees, a diagonal, a right arc back to +x, a straight.
    Frame f{r};
    const float s = r.straightRoadLength, rad = r.roadRadius, d = r.distanceBetweenCurves;
    const float half = r.straightRoadWidth / 2;
    const Vec2 c1{s, rad};
    const Vec2 c2{s + 2 * kHalfRootTwo * rad - kHalfRootTwo * d, rad + 2 * kHalfRootTwo * rad + kHalfRootTwo * d};
    const float exitZ = c2.y + rad, endX = 2 * s + 2 * kHalfRootTwo * rad - kHalfRootTwo * d;
    // The centre line as points with their directions, in the area frame.
    struct Point {
        Vec2 at, dir;
    };
    std::vector<Point> centre;
    // Where one piece ends the next begins: a point is kept once.
    auto add = [&](Vec2 at, Vec2 dir) {
        if (centre.empty() || glm::distance(centre.back().at, at) > 1e-3f) centre.push_back({at, dir});
    };
    auto straight = [&](Vec2 a, Vec2 b) {
        Vec2 dir = glm::normalize(b - a);
        add(a, dir);
        add(b, dir);
    };
    auto arc = [&](Vec2 c, float from, float to, float turn) {
        int steps = static_cast<int>(std::ceil(std::abs(to - from) / kBendStep));
        for (int i = 0; i <= steps; ++i) {
            float a = (from + (to - from) * static_cast<float>(i) / static_cast<float>(steps)) * kDegToRad;
            Vec2 radial{std::cos(a), std::sin(a)};
            add(c + rad * radial, turn * Vec2(-radial.y, radial.x));
        }
    };
    straight({-kApproach, 0}, {s, 0});
    arc(c1, -90, 45, 1);
    arc(c2, 225, 90, -1);
    straight({c2.x, exitZ}, {endX + kApproach, exitZ});
    auto offset = [&](float by) {
        std::vector<Vec3> out;
        for (auto& p : centre) {
            Vec2 q = p.at + by * Vec2(-p.dir.y, p.dir.x);  // to the left of the way along
            out.push_back(f.at(q.x, q.y));
        }
        return out;
    };
    item.paving = {{offset(0), r.straightRoadWidth + 2 * kShoulder}};
    item.lines = {
        boundary("LeftEdge", offset(half + kHalfLine)),
        boundary("RightEdge", offset(-half - kHalfLine)),
        crossing("StartLine", f.path({{0, -half}, {0, half}})),
        crossing("EndLine", f.path({{endX, exitZ - half}, {endX, exitZ + half}})),
    };
    item.entry = f.box(-kApproach, -kApproach, -half, half);
    item.exit = f.box(endX + kApproach, endX + kApproach, exitZ - half, exitZ + half);
    Vec3 towardsCar = r.ToWorldDir({-1, 0, 0});
    item.sign = {f.at(-kApproach + kSignSetBack, -half - kSignSetBack), lookRotation(towardsCar)};
}

void laySingleSideBridge(const SingleSideBridgeEnvData& r, YardItem& item) {
    straightRoad(r, r.roadWidth, r.totalLength(), item);
    // The first deck lies under the left wheels, the second under the right, one track plus a step apart.
    item.decks = {
        {-r.horizontalSpacing / 2, r.bridgeWidth, r.firstBridgeStartZ(), r.firstBridgeEndZ(), r.bridgeHeight,
         r.slopLength},
        {r.horizontalSpacing / 2, r.bridgeWidth, r.secondBridgeStartZ(), r.secondBridgeEndZ(), r.bridgeHeight,
         r.slopLength},
    };
}

}  // namespace vesk::content
