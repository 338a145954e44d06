/*
 * Computes lane offsets, side directions and spline steps from its arguments and the road
 * constants, keeping no state.
 */
#include "lessons/road/network/road_utils.h"

namespace vesk {

// Lane i lies beyond i whole lanes and i white lines. With index 1 and 3.5 m lanes the result is
// one line width, plus half the middle line, plus 1.5 * 3.5 = 5.25 m.
float getLaneCenterOffset(const SegmentData& segment, LaneType lane) {
    int index = 0;
    switch (lane) {
        case LaneType::InnerLane: index = 0; break;
        case LaneType::MidLane: index = 1; break;
        case LaneType::OuterLane: index = segment.laneCount - 1; break;
    }
    float midHalfWidth = RoadConfig::whiteLineWidth;
    switch (segment.midLineType) {
        case MidLineType::DoubleYellowLine: midHalfWidth = RoadConfig::DoubleYellowLine::HalfWidth(); break;
        case MidLineType::DottedYellowLine: midHalfWidth = RoadConfig::DottedYellowLineWidth / 2; break;
        case MidLineType::IsolationStrip: midHalfWidth = RoadConfig::IsolationStrip::HalfWidth(); break;
    }
    auto i = static_cast<float>(index);
    return i * RoadConfig::whiteLineWidth + midHalfWidth + (i + 0.5f) * segment.laneWidth;
}

// The vectors must not be parallel, as their cross product would then have no direction.
Vec3 getNormal(Vec3 tangent, Vec3 up) {
    return glm::normalize(glm::cross(up, tangent));
}

float getDeltaT(const animation::Spline& spline, float span) {
    return span / spline.length();
}

}  // namespace vesk
