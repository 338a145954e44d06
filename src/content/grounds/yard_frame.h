#pragma once
/// Helpers of the yard's planning: working in one record's frame, and the two kinds of painted line. Shared by the
/// planners of the car's and the lorry's items.

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "content/grounds/yard_layout.h"

namespace vesk::content::yard {

inline constexpr float kHalfLine = kLineWidth / 2;
inline constexpr float kShoulder = 0.5f;  ///< m of paving beside a lane, beyond its lines
/// m of ramp either side of the slope's lane, its paving included: the stop line runs across it, so that from the
/// seat it is seen to reach the left mirror's lower edge.
inline constexpr float kRampSide = 1.2f;
inline constexpr float kSignSetBack = 1.2f;  ///< m from the lane's edge to the sign
inline constexpr float kArcStep = 4.0f;      ///< degrees between the points of a painted arc

/// Works in one record's frame: local (x, z) to the world, heights included.
struct Frame {
    const EnvData& record;
    float mirrorX = 1, mirrorZ = 1;

    Vec3 at(float x, float z, float y = 0) const { return record.ToWorldPos({mirrorX * x, y, mirrorZ * z}); }
    std::vector<Vec3> path(std::initializer_list<Vec2> xz) const {
        std::vector<Vec3> out;
        for (Vec2 p : xz) out.push_back(at(p.x, p.y));
        return out;
    }
    /// A paved rectangle, as a strip along local z.
    GroundStrip rect(float x0, float x1, float z0, float z1) const {
        return {{at((x0 + x1) / 2, z0), at((x0 + x1) / 2, z1)}, std::abs(x1 - x0)};
    }
    /// A strip along local x, for lanes that run across the frame.
    GroundStrip rectAcross(float x0, float x1, float z0, float z1) const {
        return {{at(x0, (z0 + z1) / 2), at(x1, (z0 + z1) / 2)}, std::abs(z1 - z0)};
    }
    GroundRect box(float x0, float x1, float z0, float z1) const {
        GroundRect r{kInfinity, -kInfinity, kInfinity, -kInfinity};
        r.include(at(x0, z0));
        r.include(at(x1, z1));
        return r;
    }
    /// Points round `centre` at `radius`, from `from` to `to` degrees (counter-clockwise from +x towards +z).
    std::vector<Vec3> arc(Vec2 centre, float radius, float from, float to) const {
        int steps = std::max(2, static_cast<int>(std::ceil(std::abs(to - from) / kArcStep)));
        std::vector<Vec3> out;
        for (int i = 0; i <= steps; ++i) {
            float a = (from + (to - from) * static_cast<float>(i) / static_cast<float>(steps)) * kDegToRad;
            out.push_back(at(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)));
        }
        return out;
    }
};

inline PaintLine boundary(std::string name, std::vector<Vec3> points) {
    return {std::move(name), {std::move(points), kLineWidth}, true, LineColour::White};
}
inline PaintLine crossing(std::string name, std::vector<Vec3> points) {
    return {std::move(name), {std::move(points), kLineWidth}, false, LineColour::Yellow};
}

/// The signboard stands beside the lane's start and faces the car that arrives along local +z.
inline Transform signAt(const Frame& f, float x, float z) {
    Vec3 towardsCar = f.record.ToWorldDir({0, 0, -1});
    return {f.at(x, z), lookRotation(towardsCar)};
}

}  // namespace vesk::content::yard
