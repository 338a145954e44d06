/*
 * Builds shapes and checks the triangles that come out: which way they face, how much area they
 * cover and how many there are. Two helpers do the measuring from the winding of each triangle, so
 * a flipped face shows up as a wrong count or as lost area. The last test covers the step from raw
 * data to a mesh, where bad indices must throw.
 */
#include "engine/render/mesh_builder.h"

#include <gtest/gtest.h>

#include <functional>

namespace vesk::render {
namespace {

/// Every triangle's front faces away from `centre`, and its normals agree (true of any convex closed shape).
void expectFacingOut(const MeshData& m, Vec3 centre, const char* what) {
    // A failed ASSERT returns from this helper only; the calling test goes on to its next shape.
    ASSERT_FALSE(m.indices.empty()) << what;
    ASSERT_EQ(m.normals.size(), m.positions.size()) << what;
    int wrong = 0;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
        Vec3 front = glm::cross(b - a, c - a);
        // Triangles with no area have no facing. They can arise where a ring shrinks to a point,
        // as at the ends of a turned outline.
        if (glm::length(front) < 1e-9f) continue;
        Vec3 out = (a + b + c) / 3.0f - centre;
        // Only the first corner's normal is compared. Failures are counted, so a bad shape gives
        // one message and not one for each triangle.
        if (glm::dot(front, out) <= 0 || glm::dot(m.normals[m.indices[i]], out) <= 0) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << what;
}

// Sums only the triangles that face within about 8 degrees of `facing`, which must be a unit
// vector for the 0.99 threshold to hold.
float area(const MeshData& m, Vec3 facing) {
    float sum = 0;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
        Vec3 front = glm::cross(b - a, c - a) * 0.5f;
        if (glm::dot(glm::normalize(front), facing) > 0.99f) sum += glm::length(front);
    }
    return sum;
}

TEST(MeshBuilder, ClosedShapesFaceOutwards) {
    // The outline starts and ends at x = 0, on the axis, which closes the shape. It must stay
    // convex for the facing check to be valid.
    const Vec2 vase[] = {{0, -1}, {0.6f, -0.9f}, {0.9f, 0}, {0.6f, 0.9f}, {0, 1}};
    const std::pair<const char*, std::function<void(MeshBuilder&)>> shapes[] = {
        {"box", [](MeshBuilder& b) { b.box({2, 1, 4}); }},
        {"rounded box", [](MeshBuilder& b) { b.roundedBox({2, 1, 4}, 0.3f, 3); }},
        {"cylinder", [](MeshBuilder& b) { b.cylinder(0.5f, 2, 12); }},
        {"sphere", [](MeshBuilder& b) { b.sphere(1, 12, 8); }},
        {"lathe", [&](MeshBuilder& b) { b.lathe(vase, 12); }},
    };
    for (const auto& [what, build] : shapes) {
        MeshBuilder b;
        build(b);
        expectFacingOut(b.data(), Vec3(0), what);
        // Placed elsewhere and mirrored, the shape still faces out.
        MeshBuilder placed;
        // The scale applies first, so the centre lands at x = 5. Negating one axis reverses the
        // winding, which the builder has to make up for.
        placed.place(glm::scale(glm::translate(Mat4(1), Vec3(5, 0, 0)), Vec3(-1, 1, 1)));
        build(placed);
        expectFacingOut(placed.data(), Vec3(5, 0, 0), what);
    }
}

TEST(MeshBuilder, ExtrudesAConcaveOutlineWithFullCaps) {
    // An L of area 3, either winding.
    std::vector<Vec2> ell = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    for (int pass = 0; pass < 2; ++pass) {
        MeshBuilder b;
        b.extrude(ell, 0.5f);
        // The L is a 2 by 1 foot plus a 1 by 1 upright, so each cap covers 3.
        EXPECT_NEAR(area(b.data(), kForward), 3.0f, 1e-4f);
        EXPECT_NEAR(area(b.data(), -kForward), 3.0f, 1e-4f);
        EXPECT_NEAR(area(b.data(), kRight), 2 * 0.5f, 1e-4f);  // the two sides facing +x
        // Sends the second pass round the same outline in the opposite direction.
        std::reverse(ell.begin(), ell.end());
    }
}

TEST(MeshBuilder, RibbonKeepsItsWidthThroughABend) {
    const Vec3 path[] = {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}};
    MeshBuilder b;
    b.ribbon(path, 0.2f);
    const MeshData& m = b.data();
    // Two vertices for each of the three path points, so 2 and 3 belong to the corner.
    ASSERT_EQ(m.positions.size(), 6u);
    // Two legs of 10 at a width of 0.2 cover 4 in all; the mitre takes from the inner edge what it
    // adds to the outer.
    EXPECT_NEAR(area(m, kUp), 0.2f * 20, 0.05f);
    // At the corner the two edges sit on the mitre, 0.1 m from each leg.
    EXPECT_NEAR(std::abs(m.positions[2].x), 0.1f, 1e-4f);
    EXPECT_NEAR(std::abs(m.positions[2].z - 10), 0.1f, 1e-4f);
}

TEST(MeshBuilder, PlaneGridFacesUpAndTilesByTheMetre) {
    MeshBuilder b;
    b.colour({0, 1, 0, 1}).planeGrid({30, 20}, 10);
    const MeshData& m = b.data();
    // Cells of 10 divide 30 by 20 into 3 by 2, with two triangles each.
    EXPECT_EQ(m.triangleCount(), 3u * 2u * 2u);
    EXPECT_NEAR(area(m, kUp), 600, 1e-2f);
    EXPECT_EQ(m.colours.front(), Vec4(0, 1, 0, 1));
    Bounds bounds = m.bounds();
    EXPECT_EQ(bounds.size(), Vec3(30, 0, 20));
    EXPECT_FLOAT_EQ(m.uvs.back().x - m.uvs.front().x, 30);
}

TEST(Mesh, RefusesIndicesThatTheGpuWouldReadPast) {
    MeshData past;
    past.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    past.indices = {0, 1, 3};
    MeshData partial = past;
    // Each index is in range here, but four of them don't make whole triangles.
    partial.indices = {0, 1, 2, 0};
    EXPECT_THROW(Mesh{past}, std::invalid_argument);
    EXPECT_THROW(Mesh{partial}, std::invalid_argument);
    MeshData fine = past;
    fine.indices = {0, 1, 2};
    Mesh mesh(fine);
    EXPECT_EQ(mesh.data().normals.size(), 3u);  // made from the triangle
    EXPECT_EQ(mesh.bounds().size(), Vec3(1, 1, 0));
}

}  // namespace
}  // namespace vesk::render
