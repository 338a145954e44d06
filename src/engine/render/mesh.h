#pragma once
/// Triangles built at run time: the geometry on the CPU (`MeshData`) and its copy on the GPU (`Mesh`). A triangle's
/// front is the side that cross(b - a, c - a) points to.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/bounds.h"

namespace vesk::render {

struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;  ///< one a position, or empty to have them made from the triangles
    std::vector<Vec2> uvs;      ///< one a position, or empty
    std::vector<Vec4> colours;  ///< one a position, or empty for white
    std::vector<std::uint32_t> indices;

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
    Bounds bounds() const;
    /// Appends `other` carried by `m` (normals too, and the winding kept when `m` mirrors).
    void append(const MeshData& other, const Mat4& m = Mat4(1));
    /// Normals from the triangles, shared vertices averaged.
    void computeNormals();
};

/// A mesh the renderer can draw. It uploads itself when first drawn and after `setData`; it must die while the GL
/// context it was drawn with is still alive.
class Mesh : public Trackable {
public:
    Mesh() = default;
    /// Throws std::invalid_argument when an index is past the vertices or the indices are not whole triangles.
    explicit Mesh(MeshData data);
    ~Mesh() override;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const MeshData& data() const { return data_; }
    void setData(MeshData data);
    /// New places for the same vertices, as for a strip laid anew on the ground each frame; allocates nothing.
    /// Throws std::invalid_argument when the count differs from the vertices'.
    void setPositions(std::span<const Vec3> positions);
    const Bounds& bounds() const { return bounds_; }
    std::size_t triangleCount() const { return data_.triangleCount(); }
    /// Changes whenever the data does.
    std::uint64_t version() const { return version_; }

    /// Binds the vertex array for drawing, uploading first when the data changed. Needs a current GL context.
    void bind() const;

private:
    void upload() const;

    MeshData data_;
    Bounds bounds_;
    mutable std::uint32_t vertexArray_ = 0;
    mutable std::uint32_t vertexBuffer_ = 0;
    mutable std::uint32_t indexBuffer_ = 0;
    std::uint64_t version_ = 0;
    mutable bool dirty_ = true;
};

}  // namespace vesk::render
