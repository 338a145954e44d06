/*
 * Makes solids, sheets and strips as triangle data and gathers them into one mesh. Each shape is
 * built in its own coordinates in a local MeshData, then passes through addPart, which gives it
 * the current colour and appends it at the current placement. Curved shapes describe themselves as
 * a function of (u, v) that a shared grid routine samples. Corner order is settled in one place,
 * from the normals, so a shape has to get its normals right rather than its winding. Texture
 * coordinates are in the shape's own length units, not 0..1.
 */
#include "engine/render/mesh_builder.h"

#include <algorithm>
#include <cmath>

namespace vesk::render {

namespace {
/// Adds a triangle whose front faces `towards`.
void triangle(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, Vec3 towards) {
    // Callers may pass the corners in either order. When the cross product points away from
    // `towards`, two corners change places; a zero dot product leaves the order alone.
    Vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    if (glm::dot(face, towards) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

std::uint32_t vertex(MeshData& m, Vec3 p, Vec3 n, Vec2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    return static_cast<std::uint32_t>(m.positions.size() - 1);
}

/// A grid of (columns + 1) x (rows + 1) vertices from `at(u, v)` in 0..1, each quad facing its vertices' normals.
template <class F>
void surface(MeshData& m, int columns, int rows, F at) {
    auto base = static_cast<std::uint32_t>(m.positions.size());
    for (int j = 0; j <= rows; ++j) {
        for (int i = 0; i <= columns; ++i) {
            // u and v reach exactly 1 at the far edges, so a shape closed in u gets a second
            // column of vertices at the seam, with its own texture coordinate.
            auto [p, n, uv] = at(static_cast<float>(i) / columns, static_cast<float>(j) / rows);
            vertex(m, p, n, uv);
        }
    }
    // Row by row: with 4 columns a row holds 5 vertices, so index(1, 2) is base + 11.
    auto index = [&](int i, int j) { return base + static_cast<std::uint32_t>(j * (columns + 1) + i); };
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            std::uint32_t a = index(i, j), b = index(i + 1, j), c = index(i + 1, j + 1), d = index(i, j + 1);
            Vec3 towards = m.normals[a] + m.normals[b] + m.normals[c] + m.normals[d];
            // A quad that collapses to a point at a pole gives a sliver; skip it.
            if (m.positions[a] != m.positions[b] || m.positions[a] != m.positions[c]) triangle(m, a, b, c, towards);
            if (m.positions[a] != m.positions[c] || m.positions[a] != m.positions[d]) triangle(m, a, c, d, towards);
        }
    }
}

struct SurfacePoint {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

// Shoelace formula: positive for a counter-clockwise outline, so the unit square gives 1 and its
// reverse -1.
float signedArea(std::span<const Vec2> outline) {
    float area = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}
}  // namespace

// Clips ears: finds a convex corner whose triangle holds no other remaining point, emits that
// triangle and drops the corner. The unit square (0,0), (1,0), (1,1), (0,1) loses corner 0 first
// and gives (3, 0, 1) and (1, 2, 3). Fewer than three points give nothing.
std::vector<std::uint32_t> triangulate(std::span<const Vec2> outline) {
    std::vector<std::uint32_t> result;
    std::vector<std::uint32_t> left(outline.size());
    for (std::size_t i = 0; i < left.size(); ++i) left[i] = static_cast<std::uint32_t>(i);
    // The convexity test below assumes counter-clockwise order, so a clockwise outline is walked
    // backwards; the indices still refer to the caller's outline.
    if (signedArea(outline) < 0) std::reverse(left.begin(), left.end());
    auto cross = [](Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    std::size_t guard = 0;
    while (left.size() > 3 && guard < outline.size() * outline.size()) {
        ++guard;
        bool clipped = false;
        for (std::size_t i = 0; i < left.size(); ++i) {
            std::uint32_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i],
                          ic = left[(i + 1) % left.size()];
            Vec2 a = outline[ia], b = outline[ib], c = outline[ic];
            // A straight corner gives 0 and is passed over as well.
            if (cross(a, b, c) <= 0) continue;  // reflex corner
            bool empty = true;
            for (std::uint32_t k : left) {
                if (k == ia || k == ib || k == ic) continue;
                Vec2 p = outline[k];
                // Points on the triangle's border count as inside and hold the ear back.
                if (cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            result.insert(result.end(), {ia, ib, ic});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon: keep what was found
    }
    if (left.size() == 3) result.insert(result.end(), {left[0], left[1], left[2]});
    return result;
}

// Overwrites whatever colours the part had, unlike add, which keeps them.
void MeshBuilder::addPart(MeshData part) {
    part.colours.assign(part.positions.size(), colour_);
    data_.append(part, placement_);
}

void MeshBuilder::add(const MeshData& part) {
    data_.append(part, placement_);
}

MeshData MeshBuilder::take() {
    MeshData out = std::move(data_);
    data_ = MeshData{};
    return out;
}

void MeshBuilder::box(Vec3 size) {
    MeshData m;
    Vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            Vec3 n{0};
            n[axis] = sign;
            int u = (axis + 1) % 3, v = (axis + 2) % 3;
            auto base = static_cast<std::uint32_t>(m.positions.size());
            for (int k = 0; k < 4; ++k) {
                // The corners go round the face, (-,-), (+,-), (+,+), (-,+), so the two triangles
                // share the diagonal from corner 0 to corner 2.
                float su = (k == 1 || k == 2) ? 1.0f : -1.0f, sv = k >= 2 ? 1.0f : -1.0f;
                Vec3 p{0};
                p[axis] = sign * h[axis];
                p[u] = su * h[u];
                p[v] = sv * h[v];
                // Runs from 0 to the face's full size: a side of 3 gives 0 and 3.
                vertex(m, p, n, Vec2((su + 1) * h[u], (sv + 1) * h[v]));
            }
            triangle(m, base, base + 1, base + 2, n);
            triangle(m, base, base + 2, base + 3, n);
        }
    }
    addPart(std::move(m));
}

void MeshBuilder::roundedBox(Vec3 size, float radius, int segments) {
    radius = std::clamp(radius, 0.0f, std::min({size.x, size.y, size.z}) * 0.5f);
    segments = std::max(segments, 1);
    MeshData m;
    Vec3 h = size * 0.5f;
    Vec3 inner = h - Vec3(radius);
    // Grid lines across a face: dense over the rounding at each end, one span across the flat middle.
    auto samples = [&](float half) {
        // With half 1, radius 0.5 and 2 segments this gives -1, -0.85, -0.5, 0.5, 0.85, 1.
        std::vector<float> s;
        for (int i = 0; i <= segments; ++i) s.push_back(-half + radius * (1.0f - std::cos(kPi * 0.5f * i / segments)));
        for (int i = 0; i <= segments; ++i) s.push_back(half - radius + radius * std::sin(kPi * 0.5f * i / segments));
        return s;
    };
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            int u = (axis + 1) % 3, v = (axis + 2) % 3;
            std::vector<float> su = samples(h[u]), sv = samples(h[v]);
            int cols = static_cast<int>(su.size()) - 1, rows = static_cast<int>(sv.size()) - 1;
            surface(m, cols, rows, [&](float fu, float fv) {
                // Turns the grid fraction back into a sample number; rounding absorbs float error
                // that truncation would turn into the sample before.
                int iu = static_cast<int>(std::lround(fu * cols)), iv = static_cast<int>(std::lround(fv * rows));
                Vec3 p{0};
                p[axis] = sign * h[axis];
                p[u] = su[static_cast<std::size_t>(iu)];
                p[v] = sv[static_cast<std::size_t>(iv)];
                // The nearest point of the box shrunk by the radius. Pushing out from it by the
                // radius gives flat faces, round edges and round corners with one formula. On a
                // flat part the push is along the axis; at radius 0 it has no length and the
                // face's own normal stands.
                Vec3 core = glm::clamp(p, -inner, inner);
                Vec3 out = p - core;
                Vec3 n{0};
                n[axis] = sign;
                if (glm::length(out) > 1e-6f) n = glm::normalize(out);
                Vec3 pos = radius > 0 ? core + n * radius : p;
                return SurfacePoint{pos, n, Vec2(p[u] + h[u], p[v] + h[v])};
            });
        }
    }
    addPart(std::move(m));
}

void MeshBuilder::cylinder(float radius, float height, int segments, bool caps) {
    segments = std::max(segments, 3);
    MeshData m;
    float circumference = 2 * kPi * radius;
    surface(m, segments, 1, [&](float u, float v) {
        float a = u * 2 * kPi;
        Vec3 n{std::sin(a), 0, std::cos(a)};
        return SurfacePoint{n * radius + Vec3(0, (v - 0.5f) * height, 0), n, Vec2(u * circumference, v * height)};
    });
    if (caps) {
        for (float sign : {-1.0f, 1.0f}) {
            Vec3 n{0, sign, 0};
            // Caps have vertices of their own, since their normals differ from the side's at the
            // same rim. Their texture is laid flat across a square of 0 to 2 * radius, with the
            // centre at radius.
            std::uint32_t centre = vertex(m, Vec3(0, sign * height * 0.5f, 0), n, Vec2(radius));
            auto first = static_cast<std::uint32_t>(m.positions.size());
            for (int i = 0; i < segments; ++i) {
                float a = static_cast<float>(i) / segments * 2 * kPi;
                Vec2 c{std::sin(a), std::cos(a)};
                vertex(m, Vec3(c.x * radius, sign * height * 0.5f, c.y * radius), n, (c + 1.0f) * radius);
            }
            for (int i = 0; i < segments; ++i) {
                triangle(m, centre, first + static_cast<std::uint32_t>(i),
                         first + static_cast<std::uint32_t>((i + 1) % segments), n);
            }
        }
    }
    addPart(std::move(m));
}

void MeshBuilder::sphere(float radius, int segments, int rings) {
    MeshData m;
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    surface(m, segments, rings, [&](float u, float v) {
        float a = u * 2 * kPi, b = v * kPi;
        Vec3 n{std::sin(b) * std::sin(a), -std::cos(b), std::sin(b) * std::cos(a)};
        return SurfacePoint{n * radius, n, Vec2(u * 2 * kPi * radius, v * kPi * radius)};
    });
    addPart(std::move(m));
}

void MeshBuilder::planeGrid(Vec2 size, float cellSize) {
    MeshData m;
    // Rounds the count up and fits the cells to the size: 10 long with cells of 3 gives 4 cells of
    // 2.5. The floor of 0.01 keeps a zero cell size from dividing by zero.
    int cols = std::max(1, static_cast<int>(std::ceil(size.x / std::max(cellSize, 0.01f))));
    int rows = std::max(1, static_cast<int>(std::ceil(size.y / std::max(cellSize, 0.01f))));
    surface(m, cols, rows, [&](float u, float v) {
        Vec3 p{(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y};
        return SurfacePoint{p, kUp, Vec2(u * size.x, v * size.y)};
    });
    addPart(std::move(m));
}

void MeshBuilder::extrude(std::span<const Vec2> outline, float depth) {
    if (outline.size() < 3) return;
    MeshData m;
    bool ccw = signedArea(outline) > 0;
    std::vector<std::uint32_t> cap = triangulate(outline);
    for (float sign : {-1.0f, 1.0f}) {
        Vec3 n{0, 0, sign};
        auto base = static_cast<std::uint32_t>(m.positions.size());
        for (Vec2 p : outline) vertex(m, Vec3(p, sign * depth * 0.5f), n, p);
        // Both caps use the same triangle list; the normal decides which one is turned over.
        for (std::size_t i = 0; i + 2 < cap.size(); i += 3)
            triangle(m, base + cap[i], base + cap[i + 1], base + cap[i + 2], n);
    }
    std::size_t count = outline.size();
    float along = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Vec2 a = outline[i], b = outline[(i + 1) % count];
        Vec2 edge = b - a;
        float length = glm::length(edge);
        // Repeated points make an edge with no direction; skipping it avoids a division by zero.
        if (length <= 0) continue;
        // The outward side of an edge: right of it for a counter-clockwise outline.
        Vec2 side = Vec2(edge.y, -edge.x) / length * (ccw ? 1.0f : -1.0f);
        Vec3 n{side, 0};
        float z = depth * 0.5f;
        // Four new vertices an edge, so that neighbouring walls keep separate normals and the
        // corner between them looks sharp.
        std::uint32_t v0 = vertex(m, Vec3(a, -z), n, Vec2(along, 0));
        std::uint32_t v1 = vertex(m, Vec3(b, -z), n, Vec2(along + length, 0));
        std::uint32_t v2 = vertex(m, Vec3(b, z), n, Vec2(along + length, depth));
        std::uint32_t v3 = vertex(m, Vec3(a, z), n, Vec2(along, depth));
        triangle(m, v0, v1, v2, n);
        triangle(m, v0, v2, v3, n);
        along += length;
    }
    addPart(std::move(m));
}

void MeshBuilder::lathe(std::span<const Vec2> profile, int segments) {
    if (profile.size() < 2) return;
    segments = std::max(segments, 3);
    MeshData m;
    int rows = static_cast<int>(profile.size()) - 1;
    std::vector<float> lengths{0};
    for (int i = 0; i < rows; ++i) lengths.push_back(lengths.back() + glm::length(profile[i + 1] - profile[i]));
    surface(m, segments, rows, [&](float u, float v) {
        auto j = static_cast<std::size_t>(std::lround(v * rows));
        Vec2 p = profile[j];
        // The profile's tangent, from its neighbours; the outward normal is square to it.
        Vec2 t = profile[std::min(j + 1, profile.size() - 1)] - profile[j > 0 ? j - 1 : 0];
        // A profile going upwards, tangent (0, 1), gets (1, 0), away from the axis; one going
        // downwards faces the axis. Coinciding neighbours fall back to straight out.
        Vec2 n2 = glm::length(t) > 0 ? glm::normalize(Vec2(t.y, -t.x)) : Vec2(1, 0);
        float a = u * 2 * kPi;
        Vec3 dir{std::sin(a), 0, std::cos(a)};
        Vec3 n = glm::normalize(dir * n2.x + Vec3(0, n2.y, 0));
        return SurfacePoint{dir * p.x + Vec3(0, p.y, 0), n, Vec2(u * 2 * kPi * std::max(p.x, 0.01f), lengths[j])};
    });
    addPart(std::move(m));
}

void MeshBuilder::ribbon(std::span<const Vec3> points, float width, Vec3 up) {
    if (points.size() < 2) return;
    MeshData m;
    float along = 0;
    std::size_t count = points.size();
    for (std::size_t i = 0; i < count; ++i) {
        Vec3 prev = points[i > 0 ? i - 1 : 0], next = points[std::min(i + 1, count - 1)];
        if (i > 0) along += glm::length(points[i] - points[i - 1]);
        Vec3 tangent = next - prev;
        Vec3 side = glm::cross(up, tangent);
        float len = glm::length(side);
        // No length means that the tangent is parallel to `up` or the neighbours coincide.
        side = len > 0 ? side / len : kRight;
        // Keep the strip's width through a bend: widen the mitre by the angle between the two segments.
        float scale = 1.0f;
        if (i > 0 && i + 1 < count) {
            Vec3 s0 = glm::cross(up, points[i] - prev);
            // A right-angled bend between equal segments has a dot product of 0.707, so the half
            // width grows 1.41 times. The floor of 0.25 stops the growth at 4 times in sharp
            // bends.
            if (glm::length(s0) > 0) scale = 1.0f / std::max(0.25f, glm::dot(glm::normalize(s0), side));
        }
        Vec3 offset = side * (width * 0.5f * scale);
        vertex(m, points[i] - offset, up, Vec2(0, along));
        vertex(m, points[i] + offset, up, Vec2(width, along));
    }
    for (std::uint32_t i = 0; i + 1 < count; ++i) {
        // Each point made two vertices, 2i and 2i + 1, so segment 0 is the quad 0, 1, 3, 2.
        std::uint32_t a = i * 2, b = a + 1, c = a + 3, d = a + 2;
        triangle(m, a, b, c, up);
        triangle(m, a, c, d, up);
    }
    addPart(std::move(m));
}

}  // namespace vesk::render
