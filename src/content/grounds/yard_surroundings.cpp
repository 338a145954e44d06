#include "content/grounds/yard_surroundings.h"

#include <algorithm>
#include <array>
#include <memory>

#include "content/grounds/ground_materials.h"
#include "engine/core/random.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/scene/layers.h"

namespace vesk::content {

namespace {
using render::MeshBuilder;
using scene::SceneObject;

constexpr float kReach = 420.0f;  // m the scenery runs on beyond the fence's ends, into the haze

void show(SceneObject& o, MeshBuilder& b, std::shared_ptr<render::Material> material) {
    o.addComponent<render::MeshRenderer>(std::make_shared<render::Mesh>(b.take()), std::move(material));
}

/// A flat band along x at `z`, `width` across, just over the lawn.
void bandAlongX(MeshBuilder& b, float fromX, float toX, float z, float width, float lift) {
    std::array<Vec3, 2> points{Vec3{fromX, lift, z}, Vec3{toX, lift, z}};
    b.ribbon(points, width);
}

struct RiverSize {
    float gap = 16.0f;        ///< m of lawn from the fence to the near bank's path
    float path = 3.0f;        ///< m, the riverside walk
    float embankment = 2.0f;  ///< m of stone edging each side of the water
    float water = 46.0f;      ///< m across
    float willowSpacing = 9.0f;
    float willowFromWater = 4.5f;  ///< m from the water's edge
    float farTrees = 14.0f;        ///< m between the far bank's trees
};

void riverside(SceneObject& root, const YardLayout& layout) {
    constexpr RiverSize k;
    const GroundRect& f = layout.fence;
    const float x0 = f.minX - kReach, x1 = f.maxX + kReach;
    const float pathZ = f.maxZ + k.gap + k.path / 2;
    const float nearEdge = pathZ + k.path / 2 + k.embankment;
    const float middle = nearEdge + k.water / 2, farEdge = nearEdge + k.water;

    MeshBuilder water, stone, walk;
    bandAlongX(water, x0, x1, middle, k.water, 0.02f);
    bandAlongX(stone, x0, x1, nearEdge - k.embankment / 2, k.embankment, 0.03f);
    bandAlongX(stone, x0, x1, farEdge + k.embankment / 2, k.embankment, 0.03f);
    bandAlongX(walk, x0, x1, pathZ, k.path, 0.025f);
    auto river = ground::plain({0.30f, 0.55f, 0.72f, 1});
    river->setFloat("specular", 0.6f);
    river->setFloat("glossiness", 40.0f);
    river->castsShadow = false;
    auto edging = ground::surface(render::Surface::Concrete, {0.86f, 0.84f, 0.80f, 1}, 21, 2);
    edging->castsShadow = false;
    auto paving = ground::surface(render::Surface::Concrete, {0.95f, 0.90f, 0.82f, 1}, 23, 1.5f);
    paving->castsShadow = false;
    show(root.addChild("River"), water, river);
    show(root.addChild("Embankment"), stone, edging);
    show(root.addChild("Walk"), walk, paving);

    // Willows along both banks: a short trunk under a long, drooping crown; round trees further back.
    MeshBuilder trunks, willows, crowns;
    Random chance;
    chance.seed(9201);
    auto willow = [&](float x, float z) {
        const float size = chance.range(0.85f, 1.2f);
        trunks.place(Transform{{x, 1.4f * size, z}});
        trunks.cylinder(0.22f * size, 2.8f * size, 6, false);
        willows.place(Transform{{x, 3.9f * size, z}, identityQuat(), {1.15f, 1.25f, 1.15f}});
        willows.sphere(2.3f * size, 8, 5);
    };
    for (float x = x0 + k.willowSpacing / 2; x < x1; x += k.willowSpacing) {
        willow(x + chance.range(-2.0f, 2.0f), nearEdge - k.embankment - k.path - k.willowFromWater / 2);
        willow(x + chance.range(-2.0f, 2.0f), farEdge + k.embankment + k.willowFromWater);
    }
    for (float x = x0; x < x1; x += k.farTrees)
        for (int row = 0; row < 3; ++row) {
            const float z = farEdge + 18.0f + static_cast<float>(row) * 12.0f + chance.range(-3.0f, 3.0f);
            const float size = chance.range(0.9f, 1.5f);
            const float px = x + chance.range(-4.0f, 4.0f);
            trunks.place(Transform{{px, 1.5f * size, z}});
            trunks.cylinder(0.2f * size, 3.0f * size, 6, false);
            crowns.place(Transform{{px, 4.4f * size, z}});
            crowns.sphere(2.6f * size, 8, 5);
        }
    auto& trees = root.addChild("Willows");
    show(trees, trunks, ground::plain({0.40f, 0.30f, 0.22f, 1}));
    auto& leaves = trees.addChild("Crowns");
    leaves.setLayer(scene::Layers::NotSeeInPhotoCamera);
    show(leaves, willows, ground::plain({0.55f, 0.74f, 0.34f, 1}));
    show(leaves.addChild("Far"), crowns, ground::plain({0.26f, 0.50f, 0.26f, 1}));
}

struct ShedSize {
    float gap = 14.0f;          ///< m from the fence to the first row's front walls
    float street = 12.0f;       ///< m between the rows
    Vec2 length{22.0f, 46.0f};  ///< m along the row, shortest and longest
    Vec2 depth{12.0f, 20.0f};   ///< m away from the yard
    Vec2 height{5.0f, 10.0f};   ///< m to the eaves
    float between = 6.0f;       ///< m of yard between two sheds
    float windowHeight = 1.2f;
    float roof = 0.6f;  ///< m of roof slab, its edge a band of colour
};

void works(SceneObject& root, const YardLayout& layout) {
    constexpr ShedSize k;
    const std::array<Vec4, 5> walls{Vec4{0.80f, 0.86f, 0.92f, 1}, Vec4{0.94f, 0.91f, 0.82f, 1},
                                    Vec4{0.86f, 0.88f, 0.86f, 1}, Vec4{0.92f, 0.82f, 0.74f, 1},
                                    Vec4{0.76f, 0.80f, 0.84f, 1}};
    const std::array<Vec4, 3> roofs{Vec4{0.20f, 0.42f, 0.70f, 1}, Vec4{0.72f, 0.30f, 0.24f, 1},
                                    Vec4{0.42f, 0.46f, 0.50f, 1}};
    MeshBuilder b;
    Random chance;
    chance.seed(9202);
    // A shed with its front towards the yard (`out` points away from it) and a band of windows on every side.
    auto shed = [&](Vec3 front, Vec3 out, float length, float depth, float height) {
        const Vec3 along = glm::cross(kUp, out);
        const Quat facing = lookRotation(out);
        const Vec3 centre = front + out * (depth / 2);
        b.colour(walls[static_cast<std::size_t>(chance.range(0, static_cast<int>(walls.size()) - 1))]);
        b.place(Transform{centre + Vec3(0, height / 2, 0), facing});
        b.box({length, height, depth});
        b.colour(roofs[static_cast<std::size_t>(chance.range(0, static_cast<int>(roofs.size()) - 1))]);
        b.place(Transform{centre + Vec3(0, height + k.roof / 2, 0), facing});
        b.box({length + 0.6f, k.roof, depth + 0.6f});
        b.colour({0.22f, 0.32f, 0.42f, 1});
        for (float y = 2.0f; y + k.windowHeight < height - 0.5f; y += 3.0f) {
            b.place(Transform{front + Vec3(0, y + k.windowHeight / 2, 0) - out * 0.05f, facing});
            b.box({length - 3.0f, k.windowHeight, 0.1f});
        }
        // Now and then a chimney behind the roof line.
        if (chance.value() < 0.15f) {
            b.colour({0.70f, 0.36f, 0.30f, 1});
            b.place(Transform{centre + along * (length / 3) + Vec3(0, 9.0f, 0)});
            b.cylinder(0.9f, 18.0f, 10);
        }
    };
    // Rows along one side of the fence, from `from` to `to`, facing the yard across `out`.
    auto row = [&](Vec3 from, Vec3 to, Vec3 out) {
        const Vec3 dir = glm::normalize(to - from);
        const float total = glm::length(to - from);
        for (int r = 0; r < 2; ++r) {
            const Vec3 start = from + out * (k.gap + static_cast<float>(r) * (k.depth.y + k.street));
            for (float s = chance.range(0.0f, 8.0f); s < total;) {
                const float length = chance.range(k.length.x, k.length.y);
                const float depth = chance.range(k.depth.x, k.depth.y);
                const float height = chance.range(k.height.x, k.height.y) + static_cast<float>(r) * 2.0f;
                shed(start + dir * (s + length / 2), out, length, depth, height);
                s += length + k.between;
            }
        }
    };
    const GroundRect& f = layout.fence;
    constexpr float kOverhang = 60.0f;  // m the rows run on past the fence's corners
    row({f.minX - kOverhang, 0, f.maxZ}, {f.maxX + kOverhang, 0, f.maxZ}, {0, 0, 1});
    row({f.minX, 0, f.minZ - kOverhang}, {f.minX, 0, f.maxZ + kOverhang}, {-1, 0, 0});
    row({f.maxX, 0, f.minZ - kOverhang}, {f.maxX, 0, f.maxZ + kOverhang}, {1, 0, 0});
    show(root.addChild("Sheds"), b, ground::plain({1, 1, 1, 1}));

    // The works' own road, asphalt between the fence and the first row.
    MeshBuilder road;
    bandAlongX(road, f.minX - kReach, f.maxX + kReach, f.maxZ + k.gap / 2, 7.0f, 0.015f);
    auto asphalt = ground::surface(render::Surface::Asphalt, {0.78f, 0.78f, 0.80f, 1}, 25, 2.5f);
    asphalt->castsShadow = false;
    show(root.addChild("Road"), road, asphalt);
}
}  // namespace

void buildSurroundings(scene::SceneObject& env, const YardLayout& layout, YardSurroundings kind) {
    if (kind == YardSurroundings::Lawns) return;
    auto& root = env.addChild("Surroundings");
    if (kind == YardSurroundings::Riverside) riverside(root, layout);
    if (kind == YardSurroundings::Works) works(root, layout);
}

}  // namespace vesk::content
