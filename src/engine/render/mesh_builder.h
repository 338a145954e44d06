#pragma once
/// Builds meshes from shapes: content code makes cars, kerbs, signs and grounds with these. Each shape is added in
/// its own space (centred on the origin, y up) carried by the current placement, in the current colour. UVs run in
/// metres, so that a texture tiles by the metre.

#include <span>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace vesk::render {

class MeshBuilder {
public:
    /// The vertex colour of what follows.
    MeshBuilder& colour(Vec4 colour) {
        colour_ = colour;
        return *this;
    }
    /// Where what follows is placed.
    MeshBuilder& place(const Mat4& placement) {
        placement_ = placement;
        return *this;
    }
    MeshBuilder& place(const Transform& pose) { return place(pose.matrix()); }

    void box(Vec3 size);
    /// A box with its edges and corners rounded by `radius`, each rounding in `segments` steps.
    void roundedBox(Vec3 size, float radius, int segments = 3);
    /// Upright, centred on the origin.
    void cylinder(float radius, float height, int segments = 16, bool caps = true);
    void sphere(float radius, int segments = 16, int rings = 8);
    /// A flat grid in the xz plane facing up, in cells of about `cellSize`.
    void planeGrid(Vec2 size, float cellSize = 10.0f);
    /// A simple polygon in the xy plane (either winding) extruded along z by `depth`, centred.
    void extrude(std::span<const Vec2> outline, float depth);
    /// A profile of (radius, height) points turned about the y axis.
    void lathe(std::span<const Vec2> profile, int segments = 16);
    /// A flat strip `width` wide along a polyline, facing `up`; v runs along it in metres.
    void ribbon(std::span<const Vec3> points, float width, Vec3 up = kUp);
    /// Any geometry, as it is.
    void add(const MeshData& part);

    const MeshData& data() const { return data_; }
    MeshData take();

private:
    /// Adds a finished part in its own space, coloured and placed.
    void addPart(MeshData part);

    MeshData data_;
    Vec4 colour_{1};
    Mat4 placement_{1};
};

/// Triangles for a simple polygon (ear clipping), as indices into `outline`, each running counter-clockwise in the
/// xy plane (x right, y up) whichever way the outline runs, so that its front is towards +z.
std::vector<std::uint32_t> triangulate(std::span<const Vec2> outline);

}  // namespace vesk::render
