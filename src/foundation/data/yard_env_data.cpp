/*
 * Works out, for the yard areas, whether a world position lies inside, how a camera looking down
 * should frame them and, for the two parking items, where the parking space and its corner pieces
 * are. Positions are brought into the area's own frame, tested or built there on the x-z plane,
 * and turned back into world coordinates for the caller. The origin differs between areas: it may
 * lie on an edge, a lane's centre line or a parking space's entrance. The rectangle in a PointIn
 * and the centre in the matching camera method therefore rest on the same layout and need to be
 * changed together.
 */
#include "foundation/data/yard_env_data.h"

#include <cmath>

namespace vesk {

namespace {
// Extents of the curve's and the sharp bend's 135-degree arcs, per unit of radius.
constexpr float kArcAcross = 1.7071068f;  // 1 + cos 45
// An arc of 135 degrees advances r * sin 135 along its starting direction and r * (1 - cos 135)
// across it, which gives these two factors.
constexpr float kArcAlong = 0.70710677f;  // sin 45
constexpr Vec3 kLeft{-1, 0, 0};
constexpr Vec3 kBack{0, 0, -1};

// Lower bounds in, upper bounds out; height ignored.
bool inRect(Vec3 p, float minX, float maxX, float minZ, float maxZ) {
    // With the upper bound left out, a point on the edge shared by two adjoining rectangles counts
    // for only one of them.
    return p.x >= minX && p.x < maxX && p.z >= minZ && p.z < maxZ;
}

// localUp is the area direction that points to the top of the picture. The first number of size is
// the extent across that direction and the second the extent along it, so with an up of kLeft the
// first covers z and the second x.
TopCameraData framing(const EnvData& area, Vec3 localPos, Vec3 localUp, Vec2 size) {
    return {area.ToWorldPos(localPos), area.ToWorldDir(localUp), size};
}

// The position and yaw are given in the area's frame, and the area's own turn is applied by
// ToWorld. The scale stays 1.
data::Transform corner(const EnvData& area, float x, float z, float yaw) {
    SpawnPoint world = area.ToWorld(SpawnPoint{{x, 0, z}, {0, yaw, 0}});
    return {world.position, world.rotation, Vec3{1}};
}
}  // namespace

// Side parking

bool CheFangEnvData::PointIn(Vec3 pos) const {
    // The lane lies at negative x and the parking space at positive x, with x = 0 the line between
    // them.
    Vec3 p = ToLocalPos(pos);
    return inRect(p, -laneWidth, parkWidth, startLline, startLline + std::abs(stopLine - startLline));
}

TopCameraData CheFangEnvData::GetTopCameraData() const {
    constexpr float kShiftTowardsLane = 0.1f;  // m
    constexpr float kMargin = 1.2f;
    // Half the difference of the widths is the middle of lane and space together: a 2.5 m space
    // and a 3.5 m lane give -0.5, then -0.6 after the shift. The view then spans 1.2 * 6 = 7.2 m
    // across the lane.
    return framing(*this, {(parkWidth - laneWidth) / 2 - kShiftTowardsLane, 0, 0}, kLeft,
                   {2 * parkLength, kMargin * (parkWidth + laneWidth)});
}

std::array<Vec3, 4> CheFangEnvData::GetWorldParkRect() const {
    // The two corners on the lane side come first, then the far side, so the four points run round
    // the outline without crossing.
    return {ToWorldPos({0, 0, -parkLength / 2}), ToWorldPos({0, 0, parkLength / 2}),
            ToWorldPos({parkWidth, 0, parkLength / 2}), ToWorldPos({parkWidth, 0, -parkLength / 2})};
}

// A square of side w centred at the result lies wholly outside the space and touches it only at
// the corner. With a length of 6 and w of 0.2, the centres are at z = 3.1 or -3.1, and on the lane
// side at x = -0.1.
data::Transform CheFangEnvData::GetCorner(ParkCorner which, float w) const {
    float l = parkLength;
    switch (which) {
        case ParkCorner::FrontLeft: return corner(*this, -w / 2, (l + w) / 2, 90);
        case ParkCorner::FrontRight: return corner(*this, parkWidth + w / 2, (l + w) / 2, 180);
        case ParkCorner::BackLeft: return corner(*this, parkWidth + w / 2, -(l + w) / 2, 270);
        case ParkCorner::BackRight: return corner(*this, -w / 2, -(l + w) / 2, 0);
    }
    return {Vec3{0}, Vec3{0}, Vec3{1}};
}

// Reverse parking

bool DaoCheEnvData::PointIn(Vec3 pos) const {
    Vec3 p = ToLocalPos(pos);
    return inRect(p, -laneWidht, parkLength, -controlLineH, parkWidth + controlLineH);
}

TopCameraData DaoCheEnvData::GetTopCameraData() const {
    constexpr float kAcrossLines = 2.7f, kAcrossGarage = 1.5f, kMargin = 1.1f;
    bool left = type == DaoCheType::Left;
    // The garage reaches from x = 0 to -parkLength for the left type and to +parkLength for the
    // right, with the lane on the other side. A length of 6 and a lane of 7 give 0.5 for left and
    // -0.5 for right. The up direction flips with the type, so the lane is at the top of the
    // picture in both.
    float x = left ? (laneWidht - parkLength) / 2 : (parkLength - laneWidht) / 2;
    return framing(*this, {x, 0, 0}, left ? kRight : kLeft,
                   {kAcrossLines * controlLineH + kAcrossGarage * parkWidth, kMargin * (parkLength + laneWidht)});
}

std::array<Vec3, 4> DaoCheEnvData::GetWorldParkRect() const {
    float l = parkLength, hw = parkWidth / 2;
    // Both orders start at the entrance, x = 0. The left type is the right one turned by 180
    // degrees, not mirrored, so the points run round in the same sense for both.
    if (type == DaoCheType::Right)
        return {ToWorldPos({0, 0, -hw}), ToWorldPos({0, 0, hw}), ToWorldPos({l, 0, hw}), ToWorldPos({l, 0, -hw})};
    return {ToWorldPos({0, 0, hw}), ToWorldPos({0, 0, -hw}), ToWorldPos({-l, 0, -hw}), ToWorldPos({-l, 0, hw})};
}

data::Transform DaoCheEnvData::GetCorner(ParkCorner which, float w) const {
    constexpr float kHalfTurn = 180;  // degrees
    bool left = type == DaoCheType::Left;
    // Changing the sign of both coordinates and adding 180 degrees of yaw is the same half turn as
    // in GetWorldParkRect, so pieces and outline stay matched. The signs and the turn must change
    // together.
    float s = left ? 1.0f : -1.0f;
    float l = parkLength, pw = parkWidth;
    float turn = left ? kHalfTurn : 0;
    switch (which) {
        case ParkCorner::FrontLeft: return corner(*this, s * w / 2, s * (pw + w) / 2, 0 + turn);
        case ParkCorner::FrontRight: return corner(*this, s * w / 2, -s * (pw + w) / 2, 90 + turn);
        case ParkCorner::BackLeft: return corner(*this, -s * (l + w / 2), s * (pw + w) / 2, 270 + turn);
        case ParkCorner::BackRight: return corner(*this, -s * (l + w / 2), -s * (pw + w) / 2, 180 + turn);
    }
    return {Vec3{0}, Vec3{0}, Vec3{1}};
}

// Slope

bool PoDaoEnvData::PointIn(Vec3 pos) const {
    // The origin is at the start of the lane on its right edge, so the lane covers negative x
    // only.
    return inRect(ToLocalPos(pos), -laneWidth, 0, 0, laneLength);
}

TopCameraData PoDaoEnvData::GetTopCameraData() const {
    constexpr float kAhead = 5, kBehind = 3;  // m beyond and before the stop line
    // The view reaches from 3 m before the area's origin to 5 m past the stop distance. For a
    // distance of 20 the centre is 11 and the length 28, which is z from -3 to 25.
    return framing(*this, {-laneWidth / 2, 0, (stopDistance + kAhead - kBehind) / 2}, kLeft,
                   {stopDistance + kBehind + kAhead, 2 * laneWidth});
}

// Curve

float QuXianEnvData::width() const {
    // radius is that of the outer edge; half a lane less gives the centre line. A radius of 9.25
    // and a lane of 3.5 give r = 7.5, so the width is about 29.1 and the height in the method
    // below about 10.6. The factor 2 stands for the two arcs.
    float r = radius - laneWidth / 2;
    return laneWidth + 2 * r * kArcAcross;
}

float QuXianEnvData::height() const {
    float r = radius - laneWidth / 2;
    return 2 * r * kArcAlong;
}

bool QuXianEnvData::PointIn(Vec3 pos) const {
    Vec3 p = ToLocalPos(pos);
    float w = width();
    // The curve's width runs along z and its height along x; the type only decides to which side
    // of z = 0 it extends.
    return type == QuXianType::Left ? inRect(p, 0, height(), 0, w) : inRect(p, 0, height(), -w, 0);
}

TopCameraData QuXianEnvData::GetTopCameraData() const {
    constexpr float kMargin = 1.2f;
    float w = width(), h = height();
    return framing(*this, {h / 2, 0, type == QuXianType::Left ? w / 2 : -w / 2}, kRight, {kMargin * w, kMargin * h});
}

// Right-angle turn

bool ZhiJiaoEnvData::PointIn(Vec3 pos) const {
    Vec3 p = ToLocalPos(pos);
    float half = laneWidth / 2;
    // The square has sides of roadHeight and its origin half a lane in from two edges. A lane of 4
    // and a road of 20 give x from -18 to 2 for left and -2 to 18 for right, with z from -18 to 2
    // in both.
    float minX = type == ZhiJiaoType::Left ? half - roadHeight : -half;
    return inRect(p, minX, minX + roadHeight, half - roadHeight, half);
}

TopCameraData ZhiJiaoEnvData::GetTopCameraData() const {
    constexpr float kAcrossMargin = 2, kAlongMargin = 4, kBack = 1;  // m
    // b is the middle of that square, -8 for the same numbers. Moving the view back by 1 m splits
    // the 4 m margin along z into 3 m before the area and 1 m beyond it. The local kBack hides the
    // direction vector of the same name, here and in later methods.
    float b = (laneWidth - roadHeight) / 2;
    return framing(*this, {type == ZhiJiaoType::Left ? b : -b, 0, b - kBack}, kForward,
                   {roadHeight + kAcrossMargin, roadHeight + kAlongMargin});
}

// Narrow-road turn-around

bool NarrowRoadTurnAroundEnvData::PointIn(Vec3 pos) const {
    return inRect(ToLocalPos(pos), 0, roadWidth, 0, roadHeight);
}

TopCameraData NarrowRoadTurnAroundEnvData::GetTopCameraData() const {
    constexpr float kBeforeTurnLine = 3;  // m
    constexpr float kAcross = 1.5f, kAlong = 1.1f;
    // e is the stretch from 3 m before the turn line to the road's end. With a road of 30 and the
    // line at 12 it is 21, centred at 19.5, before the margin is applied.
    float e = roadHeight - toTurnLine + kBeforeTurnLine;
    return framing(*this, {roadWidth / 2, 0, roadHeight - e / 2}, kForward, {kAcross * roadWidth, kAlong * e});
}

// Tunnel

bool TunnelDrivingEnvData::PointIn(Vec3 pos) const {
    // The area starts at z = 0, not at the tunnel's entrance, so the approach counts as inside.
    return inRect(ToLocalPos(pos), 0, roadWidth, 0, leaveTunnelZ);
}

TopCameraData TunnelDrivingEnvData::GetTopCameraData() const {
    constexpr float kAcross = 2.5f;
    return framing(*this, {0, 0, (enterTunnelZ + leaveTunnelZ) / 2}, kLeft, {leaveTunnelZ, kAcross * roadWidth});
}

// Straight roads

bool StraightRoadEnvData::PointIn(Vec3 pos) const {
    // The road is centred on x = 0, unlike the tunnel, whose x starts at an edge.
    return inRect(ToLocalPos(pos), -roadWidth / 2, roadWidth / 2, 0, roadLength);
}

TopCameraData EmergencyStopEnvData::GetTopCameraData() const {
    constexpr float kBack = 1.5f, kMargin = 6, kAcross = 1.5f;
    // For a road of 50 the centre is 23.5 and the length 56, so the view runs from -4.5 to 51.5
    // and shows more before the start than past the end.
    return framing(*this, {0, 0, roadLength / 2 - kBack}, kRight, {roadLength + kMargin, kAcross * roadWidth});
}

TopCameraData HighwayEnvData::GetTopCameraData() const {
    constexpr float kBack = 5, kMargin = 6, kAcrossPerLength = 0.25f;
    // The extent across follows the length instead of the road's width, which keeps the picture's
    // proportions nearly the same for long and short roads.
    return framing(*this, {0, 0, roadLength / 2 - kBack}, kRight,
                   {roadLength + kMargin, kAcrossPerLength * roadLength});
}

TopCameraData RainFogEnvData::GetTopCameraData() const {
    constexpr float kBack = 2, kMargin = 5, kAcross = 1.5f;
    return framing(*this, {0, 0, roadLength / 2 - kBack}, kRight, {roadLength + kMargin, kAcross * roadWidth});
}

// Sharp bend

float SharpBendEnvData::_width() const {
    // The straight piece between the two arcs runs at 135 degrees to the entry road, so it adds to
    // the width but takes away from the height below. The cosine shortens the arcs' extent to its
    // horizontal part on a gradient.
    return straightRoadWidth + distanceBetweenCurves * kArcAlong +
           2 * roadRadius * kArcAcross * std::cos(gradientDegree * kDegToRad);
}

float SharpBendEnvData::_height() const {
    return 2 * straightRoadLength + 2 * roadRadius * kArcAlong - distanceBetweenCurves * kArcAlong;
}

float SharpBendEnvData::width() const {
    // A negative cache means not yet computed. The first call fixes the value, so the dimensions
    // must be set before it; later changes to them are not picked up. height() works the same way.
    if (widthCache_ < 0) widthCache_ = _width();
    return widthCache_;
}

float SharpBendEnvData::height() const {
    if (heightCache_ < 0) heightCache_ = _height();
    return heightCache_;
}

bool SharpBendEnvData::PointIn(Vec3 pos) const {
    float minZ = -straightRoadWidth / 2;
    return inRect(ToLocalPos(pos), 0, height(), minZ, minZ + width());
}

TopCameraData SharpBendEnvData::GetTopCameraData() const {
    // The z centre is the middle of the range PointIn tests, and the added road width leaves half
    // a width free on each side.
    return framing(*this, {height() / 2, 0, width() / 2 - straightRoadWidth / 2}, kRight,
                   {width() + straightRoadWidth, straightRoadWidth + height()});
}

// Single-side bridge

bool SingleSideBridgeEnvData::PointIn(Vec3 pos) const {
    return inRect(ToLocalPos(pos), -roadWidth / 2, roadWidth / 2, 0, totalLength());
}

TopCameraData SingleSideBridgeEnvData::GetTopCameraData() const {
    constexpr float kBack = 3, kAcross = 1.5f;
    // The sum covers two bridges, each with a ramp up and down, the gap between them and the
    // stretches at both ends. Shares of 5, 3 and 10 with a gap of 12 give 10 + 6 + 20 + 12 = 48.
    float x = 2 * startEndDistance + 2 * slopLength + 2 * bridgeLength + verticalSpacing;
    return framing(*this, {0, 0, x / 2 - kBack}, kRight, {x, kAcross * horizontalSpacing});
}

// Pole test

bool PoleTestEnvData::PointIn(Vec3 pos) const {
    constexpr float kBeforeLane = 2, kShortOfGarageEnd = 2;  // m
    constexpr float kWidthsRight = 1.5f;
    // The origin is on the middle line of one garage, and a second garage width fits to its right:
    // a width of 3 and a side distance of 4 give x from -5.5 to 8.5. Along z the area begins 2 m
    // before the lane and stops 2 m short of the garage's end.
    return inRect(ToLocalPos(pos), -(garageWidth / 2 + garageStartEndDistance),
                  kWidthsRight * garageWidth + garageStartEndDistance, -(laneWidth + kBeforeLane),
                  garageLength - kShortOfGarageEnd);
}

TopCameraData PoleTestEnvData::GetTopCameraData() const {
    constexpr float kAcrossMargin = 8, kAlongMargin = 2;  // m
    // With kBack as up, the lane at negative z is at the top of the picture. The 2 m margin leaves
    // 1 m beyond the lane and 1 m beyond the garage's end.
    return framing(*this, {0, 0, (garageLength - laneWidth) / 2}, kBack,
                   {2 * garageStartEndDistance + garageWidth + kAcrossMargin, laneWidth + garageLength + kAlongMargin});
}

// Narrow gate

bool NarrowGateEnvData::PointIn(Vec3 pos) const {
    return inRect(ToLocalPos(pos), -roadWidth / 2, roadWidth / 2, 0, Length());
}

TopCameraData NarrowGateEnvData::GetTopCameraData() const {
    constexpr float kBack = 3, kMargin = 8;
    // A length of 60 gives a centre of 27 and an extent of 68, so the view runs from -7 to 61.
    return framing(*this, {0, 0, Length() / 2 - kBack}, kRight, {Length() + kMargin, 2 * roadWidth});
}

}  // namespace vesk
