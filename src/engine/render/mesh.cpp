/*
 * Builds and merges triangle data on the CPU and keeps a lazy copy of it on the GPU. The data
 * setters check their input, refresh the bounds, raise the version and mark the mesh dirty without
 * touching GL. Binding then uploads if the mark is set, so several changes between two draws cost
 * one upload.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/render/gl.h"

namespace vesk::render {

Bounds MeshData::bounds() const {
    Bounds b;
    for (const auto& p : positions) b.add(p);
    return b;
}

void MeshData::append(const MeshData& other, const Mat4& m) {
    auto base = static_cast<std::uint32_t>(positions.size());
    // Normals need the inverse transpose to stay square to a surface scaled unevenly: doubling x
    // turns (1, 1, 0) into the direction of (0.5, 1, 0).
    Mat4 normalMatrix = glm::transpose(glm::inverse(m));
    // A negative determinant means a mirror, which would turn fronts into backs; swapping two
    // corners below restores them.
    bool flips = glm::determinant(Mat4(m)) < 0;
    std::size_t n = other.positions.size();
    // Keep the attribute arrays in step: fill what either side lacks.
    bool wantNormals = !normals.empty() || !other.normals.empty();
    bool wantUvs = !uvs.empty() || !other.uvs.empty();
    bool wantColours = !colours.empty() || !other.colours.empty();
    // Pads up to the old vertex count before anything is pushed. Four vertices without uvs joined
    // by three with them give four zero uvs, then the three.
    if (wantNormals) normals.resize(base, kUp);
    if (wantUvs) uvs.resize(base, Vec2(0));
    if (wantColours) colours.resize(base, Vec4(1));
    for (std::size_t i = 0; i < n; ++i) {
        positions.push_back(Vec3(m * Vec4(other.positions[i], 1.0f)));
        if (wantNormals) {
            Vec3 normal = i < other.normals.size() ? other.normals[i] : kUp;
            Vec3 t = Vec3(normalMatrix * Vec4(normal, 0.0f));
            float len = glm::length(t);
            normals.push_back(len > 0 ? t / len : kUp);
        }
        if (wantUvs) uvs.push_back(i < other.uvs.size() ? other.uvs[i] : Vec2(0));
        if (wantColours) colours.push_back(i < other.colours.size() ? other.colours[i] : Vec4(1));
    }
    for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        std::uint32_t a = other.indices[i] + base, b = other.indices[i + 1] + base, c = other.indices[i + 2] + base;
        if (flips) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
}

// Zero-area triangles add nothing, and a vertex no triangle uses ends up with kUp. Vertices at one
// place but with different indices are not merged, so hard edges stay hard.
void MeshData::computeNormals() {
    normals.assign(positions.size(), Vec3(0));
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vec3 a = positions[indices[i]], b = positions[indices[i + 1]], c = positions[indices[i + 2]];
        Vec3 face = glm::cross(b - a, c - a);  // area-weighted
        for (int k = 0; k < 3; ++k) normals[indices[i + k]] += face;
    }
    for (auto& normal : normals) {
        float len = glm::length(normal);
        normal = len > 0 ? normal / len : kUp;
    }
}

Mesh::Mesh(MeshData data) {
    setData(std::move(data));
}

Mesh::~Mesh() {
    // The names are 0 until the first upload, so a mesh never bound makes no GL call here.
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

void Mesh::setData(MeshData data) {
    // An index past the vertices would have the GPU read outside its buffer.
    for (std::uint32_t i : data.indices) {
        if (i >= data.positions.size()) {
            throw std::invalid_argument(fmt::format("mesh index {} past its {} vertices", i, data.positions.size()));
        }
    }
    if (data.indices.size() % 3 != 0) throw std::invalid_argument("mesh indices are not whole triangles");
    // Nothing is stored until the checks pass, so a throw leaves the old mesh as it was.
    data_ = std::move(data);
    if (data_.normals.size() != data_.positions.size()) data_.computeNormals();
    bounds_ = data_.bounds();
    ++version_;
    dirty_ = true;
}

// Normals, uvs and indices stay as they were; setData with empty normals makes new ones for a
// changed shape.
void Mesh::setPositions(std::span<const Vec3> positions) {
    if (positions.size() != data_.positions.size())
        throw std::invalid_argument(
            fmt::format("{} positions for a mesh of {} vertices", positions.size(), data_.positions.size()));
    std::copy(positions.begin(), positions.end(), data_.positions.begin());
    bounds_ = data_.bounds();
    ++version_;
    dirty_ = true;
}

void Mesh::bind() const {
    if (dirty_) upload();
    glBindVertexArray(vertexArray_);
}

void Mesh::upload() const {
    if (!vertexArray_) {
        glGenVertexArrays(1, &vertexArray_);
        glGenBuffers(1, &vertexBuffer_);
        glGenBuffers(1, &indexBuffer_);
    }
    std::vector<gl::MeshVertex> packed(data_.positions.size());
    for (std::size_t i = 0; i < packed.size(); ++i) {
        const Vec3& p = data_.positions[i];
        const Vec3& n = data_.normals[i];
        Vec2 uv = i < data_.uvs.size() ? data_.uvs[i] : Vec2(0);
        packed[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, 0};
        packed[i].colour = i < data_.colours.size() ? gl::packColour(data_.colours[i]) : 0xffffffffu;
    }
    // The vertex array comes first because it records the index buffer bound while it is current,
    // and the attribute pointers set below record the vertex buffer bound at that time.
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(gl::MeshVertex)), packed.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data_.indices.size() * sizeof(std::uint32_t)),
                 data_.indices.data(), GL_STATIC_DRAW);
    gl::describeMeshVertex();
    dirty_ = false;
}

}  // namespace vesk::render
