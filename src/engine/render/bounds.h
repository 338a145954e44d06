#pragma once
/// An axis-aligned box round some geometry, in its own space or the world's.

#include "engine/core/math.h"

namespace vesk::render {

struct Bounds {
    Vec3 min{kInfinity};
    Vec3 max{-kInfinity};

    bool empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    Vec3 centre() const { return (min + max) * 0.5f; }
    Vec3 size() const { return empty() ? Vec3(0) : max - min; }
    void add(Vec3 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void add(const Bounds& b) {
        if (b.empty()) return;
        add(b.min);
        add(b.max);
    }
    /// The box round this one carried by `m`.
    Bounds transformed(const Mat4& m) const;
};

}  // namespace vesk::render
