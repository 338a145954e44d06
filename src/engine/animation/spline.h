#pragma once
/// Cubic Bézier splines for roads, driving paths and camera tracks. A spline runs through its knots, each with an
/// in and an out handle; it is open, or closed from its last knot back to its first. Everywhere the parameter `t`
/// is the fraction of the spline's arc length, 0 at the first knot and 1 at the end, so that equal steps of t are
/// equal distances on the ground. On a closed spline t wraps round; on an open one it is clamped to 0..1.
///
/// The arc-length table is built when the spline is made; a spline is a value and does not change afterwards.

#include <optional>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace vesk::animation {

struct BezierKnot {
    Vec3 position{0};
    Vec3 tangentIn{0};   ///< m; the handle before the knot, from the knot
    Vec3 tangentOut{0};  ///< m; the handle after the knot, from the knot
    /// The way up at this knot; when no knot has one, the spline's up is world up made square to the path.
    std::optional<Vec3> up = std::nullopt;
};

/// The point of a spline nearest to a given position.
struct SplinePoint {
    float t = 0;
    Vec3 position{0};
    float distance = 0;  ///< m from the given position
};

class Spline {
public:
    Spline() = default;
    Spline(std::vector<BezierKnot> knots, bool closed);

    /// A smooth spline through `points`: each knot's handles lie along the line from its previous to its next
    /// point, a third of the way to each neighbour, so that the spline neither kinks nor loops on uneven spacing.
    static Spline fromPoints(std::span<const Vec3> points, bool closed);

    /// The same spline moved by `m`: positions as points, handles and ups as directions.
    Spline transformed(const Mat4& m) const;

    std::span<const BezierKnot> knots() const { return knots_; }
    bool closed() const { return closed_; }
    int segmentCount() const { return static_cast<int>(segments_.size()); }
    /// m
    float length() const { return length_; }

    Vec3 position(float t) const;
    /// Unit direction of travel.
    Vec3 tangent(float t) const;
    /// Unit up, square to the tangent.
    Vec3 up(float t) const;
    /// Signed curvature of the path seen from above, 1/m: positive where it bends to the right (towards
    /// up x tangent), negative to the left, 0 on a straight.
    float curvature(float t) const;

    /// The nearest point of the spline to `point`, found exactly (to well under a millimetre).
    SplinePoint nearest(Vec3 point) const;

    /// t of the point `metres` along the spline (wrapped on a closed one, clamped on an open one).
    float tAtDistance(float metres) const;
    Vec3 positionAtDistance(float metres) const { return position(tAtDistance(metres)); }
    /// m from the start to t.
    float distanceAt(float t) const;
    /// t of knot `index`; the first knot is at 0.
    float knotT(int index) const;

    /// t wrapped (closed) or clamped (open) into 0..1.
    float wrap(float t) const;

private:
    struct Segment {
        Vec3 p0, p1, p2, p3;  ///< Bézier control points
        float start = 0;      ///< m along the spline
        float length = 0;     ///< m
        int firstSample = 0;  ///< into the tables
        int samples = 0;      ///< equal steps of u, table entries samples + 1
    };
    struct Location {
        int segment = 0;
        float u = 0;
    };

    void build();
    Location locate(float metres) const;
    Location locateT(float t) const;
    float arcLength(const Segment& s, float u0, float u1) const;
    float distanceOf(Location at) const;
    Vec3 point(Location at) const;
    Vec3 derivative(Location at) const;
    Vec3 secondDerivative(Location at) const;
    Vec3 tangentAt(Location at) const;
    Vec3 upAt(Location at) const;

    std::vector<BezierKnot> knots_;
    bool closed_ = false;
    bool knotUps_ = false;
    std::vector<Segment> segments_;
    std::vector<float> lengths_;       ///< m from the segment start at each sample
    std::vector<Vec3> ups_;            ///< minimal-twist up at each sample
    std::vector<int> sampleSegments_;  ///< segment of each coarse sample of the nearest-point search
    std::vector<float> sampleUs_;      ///< its u
    std::vector<Vec3> samplePoints_;   ///< its point
    float length_ = 0;
};

/// How keyed data passes from one key to the next.
enum class KeyedBlend {
    Linear,  ///< in proportion to t
    Step,    ///< holds a key's value until the next key
};

/// Values along a spline, each at a t: a speed profile, cues, lane widths. Before the first key the first value
/// holds, after the last the last.
template <class T>
class SplineData {
public:
    struct Key {
        float t = 0;
        T value{};
    };

    explicit SplineData(KeyedBlend blend = KeyedBlend::Linear) : blend_(blend) {}

    /// One value at each knot of `spline`, in knot order; extra values are dropped.
    static SplineData atKnots(const Spline& spline, std::span<const T> values, KeyedBlend blend) {
        SplineData data(blend);
        auto count = std::min(values.size(), spline.knots().size());
        for (std::size_t i = 0; i < count; ++i) data.add(spline.knotT(static_cast<int>(i)), values[i]);
        return data;
    }

    void add(float t, T value) {
        auto at = keys_.begin();
        while (at != keys_.end() && at->t <= t) ++at;
        keys_.insert(at, Key{t, value});
    }
    std::span<const Key> keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

    /// The value at t; a default value when there are no keys.
    T evaluate(float t) const {
        if (keys_.empty()) return T{};
        if (t <= keys_.front().t) return keys_.front().value;
        for (std::size_t i = 1; i < keys_.size(); ++i) {
            if (t < keys_[i].t) {
                const Key& a = keys_[i - 1];
                const Key& b = keys_[i];
                if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
                    return a.value;
                } else {
                    if (blend_ == KeyedBlend::Step) return a.value;
                    float f = (t - a.t) / (b.t - a.t);
                    return a.value + (b.value - a.value) * f;
                }
            }
        }
        return keys_.back().value;
    }

private:
    KeyedBlend blend_;
    std::vector<Key> keys_;
};

}  // namespace vesk::animation
