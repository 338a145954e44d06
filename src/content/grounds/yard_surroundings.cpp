#include "content/grounds/yard_surroundings.h"

#include <algorithm>
#include <array>
#include <memory>

#include "content/grounds/ground_materials.h"
#include "content/grounds/ground_pieces.h"
#include "engine/core/random.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/scene/layers.h"

namespace vesk::content {

namespace {
using render::MeshBuilder;
using scene::SceneObject;

constexpr float kReach = 420.0f;  // m the scenery runs on beyond the fence's ends, into the haze
// The same trees and sheds on every visit.
constexpr std::uint64_t kRiversideSeed = 31;
constexpr std::uint64_t kWorksSeed = 37;
constexpr float kWaterLift = 0.02f;  // m over the lawn; under the edging and the walk, which overlap it
constexpr float kWalkLift = 0.025f;
constexpr float kEdgingLift = 0.03f;
constexpr float kRoadLift = 0.015f;  // m, as the yard's own lanes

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
    float willowShift = 2.0f;      ///< m either way along the bank
    float farTrees = 14.0f;        ///< m between the far bank's trees, in rows behind its willows
    int farRows = 3;
    float farFirstRow = 18.0f;  ///< m beyond the far bank
    float farRowSpacing = 12.0f;
    float farScatter = 3.5f;  ///< m either way
};

/// A kind of tree: its shape at size 1, each tree scaled by a size drawn from `size`.
struct TreeKind {
    Vec2 size;
    ground::TreeShape shape;
};
constexpr TreeKind kWillow{{0.85f, 1.2f}, {0.22f, 2.8f, 2.3f, 3.9f, {1.15f, 1.25f, 1.15f}}};
constexpr TreeKind kFarTree{{0.9f, 1.5f}, {0.2f, 3.0f, 2.6f, 4.4f, Vec3(1)}};

void riverside(SceneObject& root, const YardLayout& layout) {
    constexpr RiverSize k;
    const GroundRect& f = layout.fence;
    const float x0 = f.minX - kReach, x1 = f.maxX + kReach;
    const float pathZ = f.maxZ + k.gap + k.path / 2;
    const float nearEdge = pathZ + k.path / 2 + k.embankment;
    const float middle = nearEdge + k.water / 2, farEdge = nearEdge + k.water;

    MeshBuilder water, stone, walk;
    bandAlongX(water, x0, x1, middle, k.water, kWaterLift);
    bandAlongX(stone, x0, x1, nearEdge - k.embankment / 2, k.embankment, kEdgingLift);
    bandAlongX(stone, x0, x1, farEdge + k.embankment / 2, k.embankment, kEdgingLift);
    bandAlongX(walk, x0, x1, pathZ, k.path, kWalkLift);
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
    ground::NearAndFar trunks, willows, crowns;
    Random chance;
    chance.seed(kRiversideSeed);
    auto tree = [&](const TreeKind& kind, ground::NearAndFar& leaves, float x, float z) {
        ground::tree(trunks, leaves, {x, 0, z}, kind.shape, chance.range(kind.size.x, kind.size.y));
    };
    auto shift = [&](float by) { return chance.range(-by, by); };
    for (float x = x0 + k.willowSpacing / 2; x < x1; x += k.willowSpacing) {
        tree(kWillow, willows, x + shift(k.willowShift), nearEdge - k.embankment - k.path - k.willowFromWater / 2);
        tree(kWillow, willows, x + shift(k.willowShift), farEdge + k.embankment + k.willowFromWater);
    }
    for (float x = x0; x < x1; x += k.farTrees)
        for (int row = 0; row < k.farRows; ++row)
            tree(kFarTree, crowns, x + shift(k.farScatter),
                 farEdge + k.farFirstRow + static_cast<float>(row) * k.farRowSpacing + shift(k.farScatter));
    auto& trees = root.addChild("Willows");
    ground::show(trees, trunks, ground::plain({0.40f, 0.30f, 0.22f, 1}));
    auto& leaves = trees.addChild("Crowns");
    leaves.setLayer(scene::Layers::NotSeeInPhotoCamera);
    ground::show(leaves, willows, ground::plain({0.55f, 0.74f, 0.34f, 1}));
    ground::show(leaves.addChild("Far"), crowns, ground::plain({0.26f, 0.50f, 0.26f, 1}));
}

struct ShedSize {
    float gap = 14.0f;          ///< m from the fence to the first row's front walls
    float street = 12.0f;       ///< m between the rows
    Vec2 length{22.0f, 46.0f};  ///< m along the row, shortest and longest
    Vec2 depth{12.0f, 20.0f};   ///< m away from the yard
    Vec2 height{5.0f, 10.0f};   ///< m to the eaves
    float between = 6.0f;       ///< m of yard between two sheds
    float upperRow = 2.0f;      ///< m the row behind stands taller, so that it shows over the first
    float windowHeight = 1.2f;
    float firstWindow = 2.0f;  ///< m from the ground to the lowest band's foot
    float storey = 3.0f;       ///< m between window bands
    float windowInset = 1.5f;  ///< m from each end of the front
    float roof = 0.6f;         ///< m of roof slab, its edge a band of colour
    float eaves = 0.3f;        ///< m of roof beyond the walls
    float chimneyChance = 0.15f;
    float chimneyRadius = 0.9f;
    float chimneyHeight = 18.0f;
    float road = 7.0f;  ///< m, the works' road along the fence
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
    chance.seed(kWorksSeed);
    // A shed with its front towards the yard (`out` points away from it) and bands of windows along the front.
    auto shed = [&](Vec3 front, Vec3 out, float length, float depth, float height) {
        const Vec3 along = glm::cross(kUp, out);
        const Quat facing = lookRotation(out);
        const Vec3 centre = front + out * (depth / 2);
        b.colour(walls[static_cast<std::size_t>(chance.range(0, static_cast<int>(walls.size()) - 1))]);
        b.place(Transform{centre + Vec3(0, height / 2, 0), facing});
        b.box({length, height, depth});
        b.colour(roofs[static_cast<std::size_t>(chance.range(0, static_cast<int>(roofs.size()) - 1))]);
        b.place(Transform{centre + Vec3(0, height + k.roof / 2, 0), facing});
        b.box({length + 2 * k.eaves, k.roof, depth + 2 * k.eaves});
        b.colour({0.22f, 0.32f, 0.42f, 1});
        constexpr float kGlass = 0.1f;  // m, standing half out of the wall
        for (float y = k.firstWindow; y + k.windowHeight < height - k.windowHeight / 2; y += k.storey) {
            b.place(Transform{front + Vec3(0, y + k.windowHeight / 2, 0) - out * (kGlass / 2), facing});
            b.box({length - 2 * k.windowInset, k.windowHeight, kGlass});
        }
        // Now and then a chimney behind the roof line.
        if (chance.value() < k.chimneyChance) {
            b.colour({0.70f, 0.36f, 0.30f, 1});
            b.place(Transform{centre + along * (length / 3) + Vec3(0, k.chimneyHeight / 2, 0)});
            b.cylinder(k.chimneyRadius, k.chimneyHeight, 10);
        }
    };
    // Rows along one side of the fence, from `from` to `to`, facing the yard across `out`.
    auto row = [&](Vec3 from, Vec3 to, Vec3 out) {
        const Vec3 dir = glm::normalize(to - from);
        const float total = glm::length(to - from);
        for (int r = 0; r < 2; ++r) {
            const Vec3 start = from + out * (k.gap + static_cast<float>(r) * (k.depth.y + k.street));
            for (float s = chance.range(0.0f, k.between); s < total;) {
                const float length = chance.range(k.length.x, k.length.y);
                const float depth = chance.range(k.depth.x, k.depth.y);
                const float height = chance.range(k.height.x, k.height.y) + static_cast<float>(r) * k.upperRow;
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
    bandAlongX(road, f.minX - kReach, f.maxX + kReach, f.maxZ + k.gap / 2, k.road, kRoadLift);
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
