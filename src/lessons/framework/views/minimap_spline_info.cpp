#include "lessons/framework/views/minimap_spline_info.h"

#include <algorithm>

namespace vesk {

void MinimapSplineInfo::Fit(std::vector<animation::Spline> lines, float longSide, float margin) {
    splines = std::move(lines);
    bounds = {};
    for (const auto& s : splines)
        for (const auto& k : s.knots()) bounds.add(k.position);
    if (bounds.empty()) return;
    const Vec3 extent = bounds.size();
    const float longest = std::max({extent.x, extent.z, 1.0f});
    scale = (longSide - 2 * margin) / longest;
    size = {extent.x * scale + 2 * margin, extent.z * scale + 2 * margin};
    // q.x = s (x - minX) + margin, q.z = s (maxZ - z) + margin: east to the right, north up.
    worldToLocal = Mat4(1);
    worldToLocal[0][0] = scale;
    worldToLocal[2][2] = -scale;
    worldToLocal[3][0] = -scale * bounds.min.x + margin;
    worldToLocal[3][2] = scale * bounds.max.z + margin;
}

}  // namespace vesk
