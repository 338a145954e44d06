#pragma once
/// The road minimap's data, on the road scene's object "MinimapSpline": the road lines it draws and how the world
/// maps onto the map. The map neither scrolls nor zooms, so `size` holds the whole network; map y grows downwards,
/// so north (+z) is up only because `worldToLocal` turns z round.

#include <vector>

#include "engine/animation/spline.h"
#include "engine/core/math.h"
#include "engine/render/bounds.h"
#include "engine/scene/component.h"

namespace vesk {

class MinimapSplineInfo : public scene::Component {
public:
    render::Bounds bounds;                   ///< m, world box of the drawn roads
    Vec2 size{0};                            ///< px of the map
    float scale = 1;                         ///< px a metre
    Mat4 worldToLocal{1};                    ///< world point to map pixels in (x, z)
    std::vector<animation::Spline> splines;  ///< the road lines drawn, in the world

    /// Fits `lines` into a map whose longer side is `longSide` px, with `margin` px all round.
    void Fit(std::vector<animation::Spline> lines, float longSide, float margin);
};

}  // namespace vesk
