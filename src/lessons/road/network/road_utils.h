#pragma once
/// Geometry of the road map shared by the road items, their guide marks and the road scene's builder. Which way a
/// road bends ahead is `RoadUtils::GetCurvatureDir`, beside the lesson car's demonstration path.

#include <vector>

#include "engine/animation/spline.h"
#include "engine/core/math.h"
#include "lessons/road/network/road_config.h"

namespace vesk {

/// The authored centre splines of a road map, in the local space of the object that holds them.
struct SplineContainer {
    std::vector<animation::Spline> splines;
};

struct SplineEx {
    /// Removes every spline; nothing happens without a container.
    static void Clear(SplineContainer* container) {
        if (container) container->splines.clear();
    }
};

/// m from the centre spline to the centre of `lane` on either side.
float getLaneCenterOffset(const SegmentData& segment, LaneType lane);
/// The unit right-hand side of travel along `tangent`.
Vec3 getNormal(Vec3 tangent, Vec3 up);
/// The change of t over `span` metres of the spline.
float getDeltaT(const animation::Spline& spline, float span);

}  // namespace vesk
