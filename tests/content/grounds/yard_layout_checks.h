#pragma once
// Checks that every yard's layout passes, whatever its items: the zones apart from each other and from the transit
// lanes, and the bounds round all that the car drives on.

#include <gtest/gtest.h>

#include <vector>

#include "content/grounds/yard_layout.h"
#include "foundation/data/yard_area_asset.h"

namespace vesk::content {

/// Samples the fenced ground every half metre: no point lies in two of `records`' zones, and no zone's point on a
/// transit lane. `sampled` counts the points that lie in a zone.
inline void checkZonesApart(const YardLayout& layout, const std::vector<const EnvData*>& records, int& sampled) {
    constexpr float kStep = 0.5f;  // m between sampled points
    const GroundRect& area = layout.fence;
    sampled = 0;
    for (float x = area.minX; x < area.maxX; x += kStep)
        for (float z = area.minZ; z < area.maxZ; z += kStep) {
            Vec3 p{x, 0, z};
            int zones = 0;
            for (auto* r : records) zones += r->PointIn(p) ? 1 : 0;
            ASSERT_LE(zones, 1) << "two zones meet at " << x << ", " << z;
            if (zones == 0) continue;
            ++sampled;
            for (auto& lane : layout.transit)
                ASSERT_FALSE(lane.grown(-1e-3f).contains(p)) << "a zone lies on a transit lane at " << x << ", " << z;
        }
}

/// The yard's bounds hold the ring road with room behind the car.
inline void expectBoundsHoldTheRing(const K2EnvData& data, const YardLayout& layout) {
    constexpr float kBehindCar = 8.0f;  // m
    GroundRect b{data.bounds.center.x - data.bounds.extents.x, data.bounds.center.x + data.bounds.extents.x,
                 data.bounds.center.z - data.bounds.extents.z, data.bounds.center.z + data.bounds.extents.z};
    GroundRect driven = layout.ring.grown(kBehindCar);
    EXPECT_TRUE(b.contains({driven.minX, 0, driven.minZ}) && b.contains({driven.maxX, 0, driven.maxZ}));
}

}  // namespace vesk::content
