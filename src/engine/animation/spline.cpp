/*
 * Builds a path of cubic Bezier segments from knots and answers queries by arc length, so equal
 * steps of t cover equal distances. The constructor fills tables of lengths, sample points and up
 * vectors once, and the queries read them without changing them. A query by t goes through locate,
 * which turns metres into a segment and its Bezier parameter u, and then evaluates there. The
 * nearest-point search runs the other way, from a point in space to a location and back to t.
 * Paths with fewer than two knots have no segments, and the queries handle that case themselves.
 */
#include "engine/animation/spline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace vesk::animation {
namespace {

constexpr float kSampleSpacing = 0.5f;  ///< m of control polygon per table step
constexpr int kMinSamples = 16;         ///< table steps a segment
constexpr int kMaxSamples = 512;
constexpr int kNewtonSteps = 4;
constexpr int kNearestCandidates = 4;  ///< local minima of the coarse search that are refined
constexpr int kGoldenSteps = 48;       ///< shrinks two table steps to well under a micrometre
constexpr float kTiny = 1e-9f;
constexpr float kNearVertical = 0.99f;  ///< cosine of the angle from straight up past which world up fails

// Five-point Gauss-Legendre quadrature on [0, 1].
constexpr std::array<float, 5> kGaussU = {0.04691008f, 0.23076534f, 0.5f, 0.76923466f, 0.95308992f};
// The weights sum to 1, so arcLength has to scale the sum by the width of its interval.
constexpr std::array<float, 5> kGaussW = {0.11846344f, 0.23931434f, 0.28444444f, 0.23931434f, 0.11846344f};

// Removes the part of `up` that lies along the tangent, which must have unit length. If almost
// nothing is left, forward is tried and then right; a tangent cannot be parallel to both, so the
// normalise has a usable vector.
Vec3 orthogonalUp(Vec3 up, Vec3 tangent) {
    Vec3 u = up - glm::dot(up, tangent) * tangent;
    if (glm::dot(u, u) < 1e-8f) {
        u = kForward - glm::dot(kForward, tangent) * tangent;
        if (glm::dot(u, u) < 1e-8f) u = kRight - glm::dot(kRight, tangent) * tangent;
    }
    return glm::normalize(u);
}

}  // namespace

Spline::Spline(std::vector<BezierKnot> knots, bool closed) : knots_(std::move(knots)), closed_(closed) {
    build();
}

// Each knot's direction is the chord between its neighbours, and each handle is a third of the
// distance to the neighbour on its side. For points at 0, 3 and 9 on a line, the middle knot gets
// an outgoing handle of 2 and an incoming one of 1. At an open end the missing neighbour is the
// point itself, which makes that handle zero.
Spline Spline::fromPoints(std::span<const Vec3> points, bool closed) {
    std::vector<BezierKnot> knots;
    auto n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        Vec3 p = points[i];
        bool hasPrev = closed || i > 0;
        bool hasNext = closed || i + 1 < n;
        Vec3 prev = hasPrev ? points[(i + n - 1) % n] : p;
        Vec3 next = hasNext ? points[(i + 1) % n] : p;
        Vec3 across = next - prev;
        BezierKnot knot{.position = p};
        // Neighbours that coincide give no direction, as with a closed path of two points, so such
        // a knot keeps its default handles.
        if (glm::dot(across, across) > kTiny && n > 1) {
            Vec3 dir = glm::normalize(across);
            knot.tangentOut = dir * (glm::length(next - p) / 3);
            knot.tangentIn = -dir * (glm::length(p - prev) / 3);
        }
        knots.push_back(knot);
    }
    return Spline(std::move(knots), closed);
}

Spline Spline::transformed(const Mat4& m) const {
    // Handles and up vectors are directions, so they take the matrix without its translation. The
    // result is built afresh because scaling changes the lengths.
    glm::mat3 linear(m);
    auto knots = knots_;
    for (auto& k : knots) {
        k.position = Vec3(m * Vec4(k.position, 1));
        k.tangentIn = linear * k.tangentIn;
        k.tangentOut = linear * k.tangentOut;
        if (k.up) k.up = glm::normalize(linear * *k.up);
    }
    return Spline(std::move(knots), closed_);
}

// The order matters: point and tangentAt read segments_, so the segments must be complete before
// the sample points and up vectors are computed from them.
void Spline::build() {
    segments_.clear();
    lengths_.clear();
    ups_.clear();
    sampleSegments_.clear();
    sampleUs_.clear();
    length_ = 0;
    knotUps_ = std::any_of(knots_.begin(), knots_.end(), [](const BezierKnot& k) { return k.up.has_value(); });
    auto n = knots_.size();
    if (n < 2) return;
    // A closed path has one more segment, from the last knot back to the first.
    auto count = closed_ ? n : n - 1;
    for (std::size_t i = 0; i < count; ++i) {
        const auto& a = knots_[i];
        const auto& b = knots_[(i + 1) % n];
        Segment s{.p0 = a.position, .p1 = a.position + a.tangentOut, .p2 = b.position + b.tangentIn, .p3 = b.position};
        // The control polygon is at least as long as the curve, so it gives a cautious step count:
        // 20 m gives 40 steps, while 3 m would give 6 and is raised to 16.
        float polygon = glm::length(s.p1 - s.p0) + glm::length(s.p2 - s.p1) + glm::length(s.p3 - s.p2);
        // Clamped before the cast: knots too far apart for a float make the polygon infinite or not a number.
        const float wanted = std::ceil(polygon / kSampleSpacing);
        s.samples = std::isnan(wanted) ? kMinSamples
                                       : static_cast<int>(std::clamp(wanted, static_cast<float>(kMinSamples),
                                                                     static_cast<float>(kMaxSamples)));
        s.firstSample = static_cast<int>(lengths_.size());
        s.start = length_;
        segments_.push_back(s);
        float run = 0;
        // Every segment stores samples + 1 lengths, starting again from 0, so entry j + 1 exists
        // for each step j. ups_ follows the same layout, which lets firstSample index both tables.
        lengths_.push_back(0);
        for (int j = 0; j < s.samples; ++j) {
            run += arcLength(s, static_cast<float>(j) / s.samples, static_cast<float>(j + 1) / s.samples);
            lengths_.push_back(run);
        }
        // The segment was copied into the vector before its length was known, so the stored copy
        // is the one to update.
        segments_.back().length = run;
        length_ += run;
    }
    // Every table step is a coarse sample for the nearest-point search: sample g lies in segment
    // `sampleSegments_[g]` at u `sampleUs_[g]`, and the next table step of that segment follows it (a segment's
    // end is the next one's start).
    for (int si = 0; si < segmentCount(); ++si) {
        const auto& s = segments_[static_cast<std::size_t>(si)];
        for (int j = 0; j < s.samples; ++j) {
            sampleSegments_.push_back(si);
            sampleUs_.push_back(static_cast<float>(j) / s.samples);
        }
    }
    // An open path needs its far end as a sample of its own; on a closed path that point is sample
    // 0.
    if (!closed_) {
        sampleSegments_.push_back(segmentCount() - 1);
        sampleUs_.push_back(1);
    }
    samplePoints_.clear();
    for (std::size_t g = 0; g < sampleUs_.size(); ++g)
        samplePoints_.push_back(point({sampleSegments_[g], sampleUs_[g]}));
    // With ups given at knots the table stays empty, so upAt has to take its knot branch before it
    // indexes ups_.
    if (knotUps_) return;
    // World up made square to the path; through a stretch that runs nearly straight up or down, where that gives
    // no answer, the frame is carried on from the last sample by double reflection, which twists it least.
    Vec3 up{0};
    Vec3 lastPoint{0}, lastTangent{0};
    bool first = true;
    for (int si = 0; si < segmentCount(); ++si) {
        const auto& s = segments_[static_cast<std::size_t>(si)];
        for (int j = 0; j <= s.samples; ++j) {
            Location at{si, static_cast<float>(j) / s.samples};
            Vec3 x = point(at), t = tangentAt(at);
            if (first || std::abs(glm::dot(t, kUp)) < kNearVertical) {
                up = orthogonalUp(kUp, t);
                first = false;
            } else {
                Vec3 v1 = x - lastPoint;
                float c1 = glm::dot(v1, v1);
                if (c1 > kTiny) {
                    // The first reflection carries the old up and tangent across the plane midway
                    // between the two samples; the second turns the carried tangent onto the new
                    // one and takes the up with it. If the samples coincide, the old up is kept.
                    Vec3 rL = up - (2 / c1) * glm::dot(v1, up) * v1;
                    Vec3 tL = lastTangent - (2 / c1) * glm::dot(v1, lastTangent) * v1;
                    Vec3 v2 = t - tL;
                    float c2 = glm::dot(v2, v2);
                    up = c2 > kTiny ? rL - (2 / c2) * glm::dot(v2, rL) * v2 : rL;
                }
                // Squaring up again stops rounding errors from building up along a long vertical
                // stretch.
                up = orthogonalUp(up, t);
            }
            ups_.push_back(up);
            lastPoint = x;
            lastTangent = t;
        }
    }
}

// Integrates the speed, the length of the derivative, between two values of u. It serves both the
// table steps and the partial steps in locate and distanceOf, so those agree with each other.
float Spline::arcLength(const Segment& s, float u0, float u1) const {
    float sum = 0;
    for (std::size_t i = 0; i < kGaussU.size(); ++i) {
        float u = u0 + (u1 - u0) * kGaussU[i];
        float v = 1 - u;
        Vec3 d = 3 * v * v * (s.p1 - s.p0) + 6 * v * u * (s.p2 - s.p1) + 3 * u * u * (s.p3 - s.p2);
        sum += kGaussW[i] * glm::length(d);
    }
    return sum * (u1 - u0);
}

float Spline::wrap(float t) const {
    if (closed_) return repeat(t, 1.0f);
    return std::clamp(t, 0.0f, 1.0f);
}

Spline::Location Spline::locate(float metres) const {
    if (segments_.empty()) return {};
    metres = closed_ && length_ > 0 ? repeat(metres, length_) : std::clamp(metres, 0.0f, length_);
    // The last segment that starts at or before the distance is the one wanted, hence the step
    // back by one.
    auto it = std::upper_bound(segments_.begin(), segments_.end(), metres,
                               [](float m, const Segment& s) { return m < s.start; });
    int si = std::max(0, static_cast<int>(it - segments_.begin()) - 1);
    const Segment& s = segments_[static_cast<std::size_t>(si)];
    float within = std::clamp(metres - s.start, 0.0f, s.length);
    auto table = lengths_.begin() + s.firstSample;
    // With table entries 0, 1 and 2.1, a distance of 1.5 finds entry 2 and steps back to 1, so it
    // lies between 1 and 2.1. The full length would land one past the last step, which the clamp
    // below corrects.
    auto step = std::upper_bound(table, table + s.samples + 1, within) - table - 1;
    int j = std::clamp(static_cast<int>(step), 0, s.samples - 1);
    float l0 = table[j], l1 = table[j + 1];
    float u0 = static_cast<float>(j) / s.samples, u1 = static_cast<float>(j + 1) / s.samples;
    float u = l1 > l0 ? u0 + (u1 - u0) * (within - l0) / (l1 - l0) : u0;
    // Newton's method refines the linear guess: the error is the length reached minus the length
    // wanted, and its rate of change is the speed. Clamping to the table step keeps a bad step
    // from leaving it, and a near-zero speed ends the loop before the division.
    for (int k = 0; k < kNewtonSteps; ++k) {
        float speed = glm::length(derivative({si, u}));
        if (speed < kTiny) break;
        float error = l0 + arcLength(s, u0, u) - within;
        u = std::clamp(u - error / speed, u0, u1);
    }
    return {si, u};
}

Spline::Location Spline::locateT(float t) const {
    return locate(wrap(t) * length_);
}

float Spline::distanceOf(Location at) const {
    if (segments_.empty()) return 0;
    const Segment& s = segments_[static_cast<std::size_t>(at.segment)];
    // At u = 1 the product equals samples, one past the last step, so it is clamped and the
    // partial length covers that whole step.
    int j = std::clamp(static_cast<int>(at.u * s.samples), 0, s.samples - 1);
    float u0 = static_cast<float>(j) / s.samples;
    return s.start + lengths_[static_cast<std::size_t>(s.firstSample + j)] + arcLength(s, u0, at.u);
}

Vec3 Spline::point(Location at) const {
    if (segments_.empty()) return knots_.empty() ? Vec3(0) : knots_.front().position;
    const Segment& s = segments_[static_cast<std::size_t>(at.segment)];
    float u = at.u, v = 1 - u;
    return v * v * v * s.p0 + 3 * v * v * u * s.p1 + 3 * v * u * u * s.p2 + u * u * u * s.p3;
}

Vec3 Spline::derivative(Location at) const {
    if (segments_.empty()) return Vec3(0);
    const Segment& s = segments_[static_cast<std::size_t>(at.segment)];
    float u = at.u, v = 1 - u;
    return 3 * v * v * (s.p1 - s.p0) + 6 * v * u * (s.p2 - s.p1) + 3 * u * u * (s.p3 - s.p2);
}

Vec3 Spline::secondDerivative(Location at) const {
    if (segments_.empty()) return Vec3(0);
    const Segment& s = segments_[static_cast<std::size_t>(at.segment)];
    float u = at.u;
    return 6 * (1 - u) * (s.p2 - 2.0f * s.p1 + s.p0) + 6 * u * (s.p3 - 2.0f * s.p2 + s.p1);
}

Vec3 Spline::tangentAt(Location at) const {
    Vec3 d = derivative(at);
    if (glm::dot(d, d) < 1e-12f) {
        // A handle of length 0: the direction is the limit from inside the segment.
        constexpr float kNudge = 1e-3f;
        Location a{at.segment, std::max(at.u - kNudge, 0.0f)}, b{at.segment, std::min(at.u + kNudge, 1.0f)};
        d = point(b) - point(a);
        // If even the nudged points coincide, the segment's chord gives the direction, and forward
        // stands in when the ends coincide too.
        if (glm::dot(d, d) < 1e-18f) {
            if (segments_.empty()) return kForward;
            const Segment& s = segments_[static_cast<std::size_t>(at.segment)];
            d = s.p3 - s.p0;
            if (glm::dot(d, d) < 1e-18f) return kForward;
        }
    }
    return glm::normalize(d);
}

Vec3 Spline::upAt(Location at) const {
    Vec3 t = tangentAt(at);
    if (segments_.empty()) return kUp;
    const Segment& s = segments_[static_cast<std::size_t>(at.segment)];
    if (knotUps_) {
        auto n = knots_.size();
        Vec3 a = knots_[static_cast<std::size_t>(at.segment)].up.value_or(kUp);
        Vec3 b = knots_[(static_cast<std::size_t>(at.segment) + 1) % n].up.value_or(kUp);
        // Knot ups are blended linearly in u, with world up for knots that have none, and then
        // made square to the path.
        return orthogonalUp(a + (b - a) * at.u, t);
    }
    // This uses the same limit as build, so the carried frames are read just where build needed
    // them; elsewhere the exact answer is cheap. Between two table entries the frame is blended
    // and squared again.
    if (std::abs(glm::dot(t, kUp)) < kNearVertical) return orthogonalUp(kUp, t);
    float along = at.u * s.samples;
    int j = std::clamp(static_cast<int>(along), 0, s.samples - 1);
    float f = along - static_cast<float>(j);
    auto base = static_cast<std::size_t>(s.firstSample + j);
    return orthogonalUp(ups_[base] + (ups_[base + 1] - ups_[base]) * f, t);
}

Vec3 Spline::position(float t) const {
    return point(locateT(t));
}

Vec3 Spline::tangent(float t) const {
    return tangentAt(locateT(t));
}

Vec3 Spline::up(float t) const {
    return upAt(locateT(t));
}

// Signed curvature of the path seen from above, ignoring height; it is positive when the path
// bends towards +x while heading along +z. A derivative of (0, 0, 2) with a second derivative of
// (4, 0, 0) gives 8 / (4 * 2) = 1, a radius of 1 m.
float Spline::curvature(float t) const {
    Location at = locateT(t);
    Vec3 d = derivative(at);
    // A zero-length handle has no derivative at its knot, so the curvature is taken slightly
    // inside the segment.
    if (glm::dot(d, d) < 1e-12f) at.u = std::clamp(at.u, 1e-3f, 1 - 1e-3f), d = derivative(at);
    Vec3 dd = secondDerivative(at);
    float flat = d.x * d.x + d.z * d.z;
    if (flat < 1e-12f) return 0;
    return (d.z * dd.x - d.x * dd.z) / (flat * std::sqrt(flat));
}

float Spline::tAtDistance(float metres) const {
    if (length_ <= 0) return 0;
    return closed_ ? repeat(metres, length_) / length_ : std::clamp(metres / length_, 0.0f, 1.0f);
}

float Spline::distanceAt(float t) const {
    return wrap(t) * length_;
}

float Spline::knotT(int index) const {
    if (segments_.empty() || length_ <= 0 || index <= 0) return 0;
    // The end of a closed path is its start, so its t is 0 rather than 1.
    if (index >= segmentCount()) return closed_ ? 0 : 1;
    return segments_[static_cast<std::size_t>(index)].start / length_;
}

// Works in three stages: compare the target with every stored sample, narrow the best local minima
// by golden-section search, then polish the winner with Newton steps.
SplinePoint Spline::nearest(Vec3 target) const {
    if (segments_.empty()) {
        Vec3 p = point({});
        return {0, p, glm::length(p - target)};
    }
    const auto& seg = sampleSegments_;
    const auto& us = sampleUs_;
    int count = static_cast<int>(seg.size());
    // The whole part of x picks a table step and the fraction moves within it. If two segments
    // have 16 steps each, x = 18.5 is segment 1 at u = 2.5 / 16. The double fmod brings negative x
    // back into range on a closed path.
    auto at = [&](double x) -> Location {
        // x counts table steps from the start; on a closed spline it wraps.
        if (closed_) x = std::fmod(std::fmod(x, count) + count, count);
        x = std::clamp(x, 0.0, static_cast<double>(count - 1));
        int g = std::min(static_cast<int>(x), count - 1);
        const auto& s = segments_[static_cast<std::size_t>(seg[static_cast<std::size_t>(g)])];
        float u = us[static_cast<std::size_t>(g)] + static_cast<float>(x - g) / s.samples;
        return {seg[static_cast<std::size_t>(g)], std::min(u, 1.0f)};
    };
    auto far = [&](double x) {
        Vec3 d = point(at(x)) - target;
        return glm::dot(d, d);
    };
    std::vector<float> coarse(static_cast<std::size_t>(count));
    for (std::size_t g = 0; g < coarse.size(); ++g) {
        Vec3 d = samplePoints_[g] - target;
        coarse[g] = glm::dot(d, d);
    }
    std::vector<int> minima;
    for (int g = 0; g < count; ++g) {
        int before = g - 1, after = g + 1;
        if (closed_) before = (before + count) % count, after %= count;
        // Ties count as low so that a flat run of equal distances still gives a candidate, and an
        // open end needs to beat just its one neighbour.
        bool low = (before < 0 || coarse[static_cast<std::size_t>(g)] <= coarse[static_cast<std::size_t>(before)]) &&
                   (after >= count || coarse[static_cast<std::size_t>(g)] <= coarse[static_cast<std::size_t>(after)]);
        if (low) minima.push_back(g);
    }
    std::sort(minima.begin(), minima.end(),
              [&](int a, int b) { return coarse[static_cast<std::size_t>(a)] < coarse[static_cast<std::size_t>(b)]; });
    // Several candidates are kept because the closest sample need not lie beside the closest point
    // of the curve.
    if (minima.size() > kNearestCandidates) minima.resize(kNearestCandidates);

    constexpr double kGolden = 0.6180339887498949;
    double bestX = 0, bestFar = std::numeric_limits<double>::infinity();
    for (int g : minima) {
        double lo = g - 1, hi = g + 1;
        if (!closed_) lo = std::max(lo, 0.0), hi = std::min(hi, static_cast<double>(count - 1));
        double a = hi - kGolden * (hi - lo), b = lo + kGolden * (hi - lo);
        double fa = far(a), fb = far(b);
        for (int k = 0; k < kGoldenSteps; ++k) {
            // The golden ratio lets one of the two inner points be reused after each cut, so each
            // round costs one new evaluation.
            if (fa < fb) {
                hi = b, b = a, fb = fa;
                a = hi - kGolden * (hi - lo), fa = far(a);
            } else {
                lo = a, a = b, fa = fb;
                b = lo + kGolden * (hi - lo), fb = far(b);
            }
        }
        double x = (lo + hi) / 2;
        double f = far(x);
        if (f < bestFar) bestFar = f, bestX = x;
    }
    // Polish where the path runs square to the line to the target, in double: far from the path the distance
    // hardly changes along it, so its minimum alone fixes the point to a few millimetres only.
    Location best = at(bestX);
    {
        const Segment& s = segments_[static_cast<std::size_t>(best.segment)];
        glm::dvec3 p0(s.p0), p1(s.p1), p2(s.p2), p3(s.p3), q(target);
        double u = best.u, limit = 1.0 / s.samples;
        for (int k = 0; k < kNewtonSteps; ++k) {
            double v = 1 - u;
            glm::dvec3 b = v * v * v * p0 + 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u * p3;
            glm::dvec3 d = 3 * v * v * (p1 - p0) + 6 * v * u * (p2 - p1) + 3 * u * u * (p3 - p2);
            glm::dvec3 dd = 6 * v * (p2 - 2.0 * p1 + p0) + 6 * u * (p3 - 2.0 * p2 + p1);
            // This is the derivative of the dot product being driven to zero. Where it is not
            // positive the distance has no minimum nearby, so Newton would head the wrong way.
            double slope = glm::dot(d, d) + glm::dot(b - q, dd);
            if (slope <= 0) break;
            double next = std::clamp(u - glm::dot(b - q, d) / slope, 0.0, 1.0);
            if (std::abs(next - best.u) > limit) break;  // left the bracket: keep the search's answer
            u = next;
        }
        best.u = static_cast<float>(u);
    }
    Vec3 p = point(best);
    float t = length_ > 0 ? distanceOf(best) / length_ : 0;
    // Rounding can push the fraction slightly past 1; wrap brings it back into range.
    return {wrap(t), p, glm::length(p - target)};
}

}  // namespace vesk::animation
