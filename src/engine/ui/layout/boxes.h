#pragma once
/// Rectangles of an element's box that painting and picking share.

#include <algorithm>

#include "engine/ui/element.h"

namespace vesk::ui {

inline render::Rect intersect(render::Rect a, render::Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.right(), b.right()), y1 = std::min(a.bottom(), b.bottom());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

/// The axis-aligned bound of a rectangle after a 2D transform.
inline render::Rect boundOf(const glm::mat3& m, render::Rect r) {
    Vec2 lo(kInfinity), hi(-kInfinity);
    for (Vec2 c : {Vec2(r.x, r.y), Vec2(r.right(), r.y), Vec2(r.right(), r.bottom()), Vec2(r.x, r.bottom())}) {
        Vec2 p(m * glm::vec3(c, 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

/// The padding box, inside the borders, in the element's own coordinates.
inline render::Rect paddingBox(const Element& e) {
    const auto& b = e.boxes();
    return {b.border[0], b.border[1], std::max(0.0f, b.rect.width - b.border[0] - b.border[2]),
            std::max(0.0f, b.rect.height - b.border[1] - b.border[3])};
}

}  // namespace vesk::ui
