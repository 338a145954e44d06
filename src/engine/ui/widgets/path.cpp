/*
 * Flattens lines, arcs and Bézier curves into pieces made of points, then turns those pieces into
 * triangles appended to a `UiMesh`. Stroking and filling share the same steps: `cleaned` drops
 * repeated points, `miters` gives each point its offset direction, and a fixed number of vertices
 * is pushed per point. That fixed number lets the indices be worked out from the point's place in
 * the piece. The outermost vertices have zero alpha, which is what fades the edges. Since output
 * is only appended, several paths can share one mesh, the later ones after the earlier.
 */
#include "engine/ui/widgets/path.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vesk::ui {

namespace {

constexpr float kFeather = 0.5f;        // px each side of an edge: the anti-aliased ring is 1 px wide
constexpr float kSegmentLength = 4.0f;  // px of curve a straight piece stands for
constexpr int kMinSegments = 4;
constexpr int kMaxSegments = 256;
constexpr float kMiterLimit = 4.0f;  // widths a sharp join may reach
constexpr float kSame = 1e-4f;       // px: points closer than this are one

int segmentsFor(float length) {
    // A length of 50 gives ceil(12.5) = 13 pieces. Anything up to 16 px still gets 4, and from
    // 1024 px on the count stays at 256.
    return std::clamp(static_cast<int>(std::ceil(length / kSegmentLength)), kMinSegments, kMaxSegments);
}

Vec2 perpendicular(Vec2 d) {
    return {-d.y, d.x};
}

/// The points of a piece without repeats, and whether it closes.
std::vector<Vec2> cleaned(const Path::Piece& piece) {
    std::vector<Vec2> out;
    for (auto p : piece.points)
        if (out.empty() || glm::length(p - out.back()) > kSame) out.push_back(p);
    // A closed piece may end where it began, as a full turn of an arc does. The repeat has to go,
    // because the closing edge would otherwise have no length and so no normal.
    if (piece.closed && out.size() > 1 && glm::length(out.front() - out.back()) <= kSame) out.pop_back();
    return out;
}

/// Per point, the offset direction of a mitred join scaled so that a half width along it keeps the sides parallel.
std::vector<Vec2> miters(const std::vector<Vec2>& pts, bool closed) {
    std::size_t n = pts.size();
    std::vector<Vec2> out(n);
    // Needs two distinct points, as normalising a zero vector gives NaN; callers therefore pass
    // points through `cleaned` first.
    auto normal = [&](std::size_t a, std::size_t b) { return glm::normalize(perpendicular(pts[b] - pts[a])); };
    for (std::size_t i = 0; i < n; ++i) {
        // The ends of an open line have one neighbour only and take that segment's plain normal,
        // which gives a square end.
        bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
        Vec2 before = hasPrev ? normal((i + n - 1) % n, i) : Vec2(0);
        Vec2 after = hasNext ? normal(i, (i + 1) % n) : Vec2(0);
        if (!hasPrev) {
            out[i] = after;
        } else if (!hasNext) {
            out[i] = before;
        } else {
            Vec2 m = before + after;
            float len = glm::length(m);
            // Where the line doubles straight back, the two normals cancel and their sum has no
            // direction, so the next segment's normal stands in.
            if (len < kSame) {
                out[i] = after;
                continue;
            }
            m /= len;
            // The dot product is the cosine of half the turn. At a right-angled corner it is
            // 0.707, so the offset grows to 1.41 times the half width and both sides stay
            // parallel. The floor of 1/4 stops a very sharp corner from shooting out further than
            // 4 times.
            float cosHalf = std::max(glm::dot(m, after), 1.0f / kMiterLimit);
            out[i] = m / cosHalf;
        }
    }
    return out;
}

std::uint32_t push(UiMesh& out, Vec2 p, render::Rgba colour) {
    out.vertices.push_back({p, {0, 0}, colour});
    return static_cast<std::uint32_t>(out.vertices.size() - 1);
}

void quad(UiMesh& out, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    // The corners must go round the quad in order, as it is split along the diagonal from a to c.
    out.indices.insert(out.indices.end(), {a, b, c, a, c, d});
}

render::Rgba withAlpha(render::Rgba colour, float factor) {
    auto alpha =
        static_cast<std::uint8_t>(std::lround(static_cast<float>(colour >> 24) * std::clamp(factor, 0.f, 1.f)));
    // Alpha is the top byte and is scaled, not replaced: 200 with a factor of 0.5 becomes 100. The
    // colour bytes stay even at factor 0, so a feather changes in alpha alone.
    return (colour & 0x00ffffffu) | static_cast<render::Rgba>(alpha) << 24;
}

/// Twice the signed area of a triangle; its sign tells the way it turns.
float turn(Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

/// Triangles covering a simple polygon, by cutting off ears; a piece that crosses itself is fanned where no ear is
/// left. `positive` is the sign of its area as `fillPath` measures it.
std::vector<std::array<std::uint32_t, 3>> triangulate(const std::vector<Vec2>& pts, bool positive) {
    std::vector<std::array<std::uint32_t, 3>> out;
    std::vector<std::uint32_t> left(pts.size());
    // `left` holds the indices of the corners not yet cut off. The triangles refer to `pts`, so
    // callers can map them to their own vertices.
    for (std::uint32_t i = 0; i < left.size(); ++i) left[i] = i;
    float sign = positive ? 1.0f : -1.0f;
    // Each round cuts one ear and removes its tip, so n points end as n - 2 triangles.
    while (left.size() > 3) {
        bool cut = false;
        for (std::size_t k = 0; k < left.size() && !cut; ++k) {
            std::uint32_t ia = left[(k + left.size() - 1) % left.size()], ib = left[k],
                          ic = left[(k + 1) % left.size()];
            Vec2 a = pts[ia], b = pts[ib], c = pts[ic];
            if (turn(a, b, c) * sign <= 0) continue;  // a reflex corner is no ear
            bool empty = true;
            for (std::uint32_t j : left) {
                if (j == ia || j == ib || j == ic) continue;
                Vec2 p = pts[j];
                // A point on the triangle's border counts as inside, so an ear that merely touches
                // another corner is passed over too.
                if (turn(a, b, p) * sign >= 0 && turn(b, c, p) * sign >= 0 && turn(c, a, p) * sign >= 0) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            out.push_back({ia, ib, ic});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(k));
            cut = true;
        }
        if (!cut) break;
    }
    // Normally three corners remain and this adds the last triangle; when no ear was found it fans
    // all that are left.
    for (std::size_t k = 1; k + 1 < left.size(); ++k) out.push_back({left[0], left[k], left[k + 1]});
    return out;
}

}  // namespace

Path::Piece& Path::current() {
    if (pieces_.empty()) pieces_.emplace_back();
    return pieces_.back();
}

Path& Path::moveTo(Vec2 p) {
    if (pieces_.empty() || !pieces_.back().points.empty()) pieces_.emplace_back();
    pieces_.back().points.push_back(p);
    return *this;
}

Path& Path::lineTo(Vec2 p) {
    auto& piece = current();
    if (piece.closed) return moveTo(piece.points.back()).lineTo(p);
    piece.points.push_back(p);
    return *this;
}

Path& Path::cubicTo(Vec2 c1, Vec2 c2, Vec2 end) {
    auto& piece = current();
    // Without a current point the curve starts at its first control point.
    if (piece.points.empty()) piece.points.push_back(c1);
    Vec2 start = piece.points.back();
    // The control polygon is never shorter than the curve, so the piece count errs on the fine
    // side. The loop starts at 1 because the start point is already stored.
    float hull = glm::length(c1 - start) + glm::length(c2 - c1) + glm::length(end - c2);
    int n = segmentsFor(hull);
    for (int i = 1; i <= n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(n), u = 1 - t;
        piece.points.push_back(u * u * u * start + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * end);
    }
    return *this;
}

Path& Path::arc(Vec2 centre, float radius, float startDegrees, float endDegrees) {
    float a0 = startDegrees * kDegToRad, a1 = endDegrees * kDegToRad;
    // The sweep may run backwards, hence the absolute value. A zero radius still yields five equal
    // points, which `cleaned` later merges into one.
    int n = segmentsFor(std::abs(a1 - a0) * radius);
    auto& piece = current();
    for (int i = 0; i <= n; ++i) {
        float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n);
        piece.points.push_back(centre + radius * Vec2(std::cos(a), std::sin(a)));
    }
    return *this;
}

Path& Path::close() {
    current().closed = true;
    return *this;
}

Path Path::roundedRect(render::Rect r, const std::array<float, 4>& radii) {
    Path p;
    // Half the shorter side is the largest radius at which neighbouring corners do not overlap: 20
    // for a 100 by 40 box. A box with a negative side gets 0.
    float limit = std::max(0.0f, std::min(r.width, r.height) / 2);
    auto rad = [&](std::size_t i) { return std::clamp(radii[i], 0.0f, limit); };
    // The arcs run clockwise on the screen, and the jump from one arc's end to the next one's
    // start forms the straight side. A corner of radius 0 comes out sharp.
    p.arc({r.x + rad(0), r.y + rad(0)}, rad(0), 180, 270);
    p.arc({r.right() - rad(1), r.y + rad(1)}, rad(1), 270, 360);
    p.arc({r.right() - rad(2), r.bottom() - rad(2)}, rad(2), 0, 90);
    p.arc({r.x + rad(3), r.bottom() - rad(3)}, rad(3), 90, 180);
    return p.close();
}

Path Path::circle(Vec2 centre, float radius) {
    Path p;
    p.arc(centre, radius, 0, 360);
    return p.close();
}

void strokePath(const Path& path, float width, render::Rgba colour, UiMesh& out) {
    if (width <= 0) return;
    // A line thinner than the feather is drawn at the feather's width, fainter.
    float half = std::max(width / 2, kFeather);
    // A width of 0.5 is drawn 1 px wide at half the alpha, so thin lines fade instead of
    // vanishing.
    render::Rgba solid = withAlpha(colour, width < 2 * kFeather ? width / (2 * kFeather) : 1);
    render::Rgba clear = withAlpha(colour, 0);
    for (const auto& piece : path.pieces()) {
        auto pts = cleaned(piece);
        if (pts.size() < 2) continue;
        // Two points cannot enclose anything; closing them would only run back over the same line.
        bool closed = piece.closed && pts.size() > 2;
        auto m = miters(pts, closed);
        // The mesh may already hold other shapes, so indices count from here.
        auto first = static_cast<std::uint32_t>(out.vertices.size());
        for (std::size_t i = 0; i < pts.size(); ++i) {
            // Four vertices lie across the line at each point. For a width of 6 they sit at -3.5,
            // -2.5, 2.5 and 3.5 along the join's direction: clear, solid, solid, clear.
            push(out, pts[i] - m[i] * (half + kFeather), clear);
            push(out, pts[i] - m[i] * (half - kFeather), solid);
            push(out, pts[i] + m[i] * (half - kFeather), solid);
            push(out, pts[i] + m[i] * (half + kFeather), clear);
        }
        auto n = static_cast<std::uint32_t>(pts.size());
        std::uint32_t segments = closed ? n : n - 1;
        for (std::uint32_t i = 0; i < segments; ++i) {
            std::uint32_t a = first + 4 * i, b = first + 4 * ((i + 1) % n);
            // Three strips per segment: feather, body, feather. The modulo above only wraps for
            // the closing segment.
            for (std::uint32_t k = 0; k < 3; ++k) quad(out, a + k, b + k, b + k + 1, a + k + 1);
        }
    }
}

void fillPath(const Path& path, render::Rgba colour, UiMesh& out) {
    render::Rgba clear = withAlpha(colour, 0);
    for (const auto& piece : path.pieces()) {
        auto pts = cleaned(piece);
        if (pts.size() < 3) continue;
        float area = 0;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            auto a = pts[i], b = pts[(i + 1) % pts.size()];
            // The shoelace sum is twice the signed area; with y down it is positive for a piece
            // that runs clockwise on the screen.
            area += a.x * b.y - b.x * a.y;
        }
        // With next to no area there is no inside, and the sign would not tell the winding
        // reliably.
        if (std::abs(area) < kSame) continue;
        // Normals point left of the direction of travel; outward is that way for a piece wound against the clock.
        float outward = area > 0 ? -1.0f : 1.0f;
        auto m = miters(pts, true);
        auto first = static_cast<std::uint32_t>(out.vertices.size());
        for (std::size_t i = 0; i < pts.size(); ++i) {
            // Each point gives an inner vertex in full colour and an outer clear one, half a pixel
            // either side of the true edge.
            push(out, pts[i] - outward * m[i] * kFeather, colour);
            push(out, pts[i] + outward * m[i] * kFeather, clear);
        }
        auto n = static_cast<std::uint32_t>(pts.size());
        // Ears are cut on the true outline, then index k is mapped to the inner vertex at `first +
        // 2 * k`.
        for (auto [a, b, c] : triangulate(pts, area > 0))
            out.indices.insert(out.indices.end(), {first + 2 * a, first + 2 * b, first + 2 * c});
        for (std::uint32_t i = 0; i < n; ++i) {
            std::uint32_t a = first + 2 * i, b = first + 2 * ((i + 1) % n);
            quad(out, a, b, b + 1, a + 1);
        }
    }
}

}  // namespace vesk::ui
