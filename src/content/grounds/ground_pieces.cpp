/*
 * Lays scenery in two steps: shapes are first gathered into mesh builders, then shown on an object
 * as one renderer per material. Trees and poles go into a near and a far builder together, so many
 * can share one pair before `show` takes the meshes. The lawn and the sky add their own objects to
 * the scene.
 */
#include "content/grounds/ground_pieces.h"

#include "content/grounds/ground_collider.h"
#include "content/grounds/ground_materials.h"
#include "engine/render/scene/mesh_renderer.h"

namespace vesk::content::ground {

namespace {
constexpr float kLawnDepth = 1.0f;            // m of solid ground under the lawn
constexpr float kLawnTile = 100.0f;           // m a cell of the lawn's grid
constexpr float kOpenShadowDistance = 60.0f;  // m round the camera
// Sides of a trunk, and facets of a crown round and from top to bottom, near and far.
constexpr int kTrunkSides = 6, kFarTrunkSides = 4;
constexpr int kCrownSegments = 8, kCrownRings = 5;
constexpr int kFarCrownSegments = 6, kFarCrownRings = 4;
constexpr int kPoleSides = 8, kFarPoleSides = 4;
}  // namespace

void show(scene::SceneObject& o, render::MeshBuilder& b, std::shared_ptr<render::Material> material, bool still) {
    o.addComponent<render::MeshRenderer>(std::make_shared<render::Mesh>(b.take()), std::move(material), still);
}

void show(scene::SceneObject& o, NearAndFar& b, std::shared_ptr<render::Material> material, bool still) {
    // Builders with no near geometry leave the object without a renderer, far model included.
    if (b.near.data().positions.empty()) return;
    auto& r =
        o.addComponent<render::MeshRenderer>(std::make_shared<render::Mesh>(b.near.take()), std::move(material), still);
    r.farMesh = std::make_shared<render::Mesh>(b.far.take());
    r.farDistance = b.farFrom;
}

// At size 1 the default trunk ends at 2.6 m, while the crown, centred at 3.6 m with a stretched
// half height of about 2.19 m, starts near 1.41 m, so the two overlap. The stretch is a ratio and
// is not multiplied by `size`.
void tree(NearAndFar& trunks, NearAndFar& crowns, Vec3 foot, const TreeShape& shape, float size) {
    const Transform trunk{foot + Vec3(0, shape.trunkHeight * size / 2, 0)};
    const Transform crown{foot + Vec3(0, shape.crownHeight * size, 0), identityQuat(), shape.crownStretch};
    trunks.near.place(trunk).cylinder(shape.trunkRadius * size, shape.trunkHeight * size, kTrunkSides, false);
    trunks.far.place(trunk).cylinder(shape.trunkRadius * size, shape.trunkHeight * size, kFarTrunkSides, false);
    crowns.near.place(crown).sphere(shape.crownRadius * size, kCrownSegments, kCrownRings);
    crowns.far.place(crown).sphere(shape.crownRadius * size, kFarCrownSegments, kFarCrownRings);
}

void pole(NearAndFar& b, Vec3 foot, float radius, float height) {
    // Raised by half the height, as the cylinder is built about its middle; its lower end then
    // rests on `foot`.
    const Transform upright{foot + Vec3(0, height / 2, 0)};
    b.near.place(upright).cylinder(radius, height, kPoleSides);
    b.far.place(upright).cylinder(radius, height, kFarPoleSides, false);
}

std::shared_ptr<render::Material> lawnGrass() {
    auto grass = surface(render::Surface::Grass, {0.86f, 0.92f, 0.84f, 1}, 3, 7);
    grass->castsShadow = false;
    return grass;
}

void lawn(scene::SceneObject& env, float size, std::shared_ptr<render::Material> grass, Vec3 centre) {
    auto& g = env.addChild("Ground");
    render::MeshBuilder b;
    // The offset goes into the mesh, not onto "Ground", so the collider below has to add `centre`
    // itself.
    b.place(Transform{centre});
    b.planeGrid({size, size}, kLawnTile);
    show(g, b, std::move(grass));
    auto& solid = g.addChild("Collider");
    // Sunk by half its depth: the box's middle lies 0.5 m down and its half height is 0.5 m, which
    // puts its top level with the grass.
    solid.setLocalPosition(centre + Vec3(0, -kLawnDepth / 2, 0));
    addGroundCollider(solid, physics::Box{{size / 2, kLawnDepth / 2, size / 2}});
}

render::SceneLighting& openSky(scene::Scene& scene, float hazeStart, float hazeEnd) {
    auto& l = scene.addRoot("Lighting").addComponent<render::SceneLighting>();
    l.environment.fog.start = hazeStart;
    l.environment.fog.end = hazeEnd;
    // Full strength at `hazeEnd`; a lower maximum would leave the lawn's edge showing through.
    l.environment.fog.maximum = 1.0f;
    l.environment.sun.shadowDistance = kOpenShadowDistance;
    return l;
}

}  // namespace vesk::content::ground
