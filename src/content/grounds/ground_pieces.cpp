#include "content/grounds/ground_pieces.h"

#include "content/grounds/ground_collider.h"
#include "content/grounds/ground_materials.h"
#include "engine/render/scene/mesh_renderer.h"

namespace vesk::content::ground {

namespace {
constexpr float kLawnDepth = 1.0f;            // m of solid ground under the lawn
constexpr float kLawnTile = 100.0f;           // m a cell of the lawn's grid
constexpr float kOpenShadowDistance = 60.0f;  // m round the camera
}  // namespace

void show(scene::SceneObject& o, render::MeshBuilder& b, std::shared_ptr<render::Material> material, bool still) {
    o.addComponent<render::MeshRenderer>(std::make_shared<render::Mesh>(b.take()), std::move(material), still);
}

std::shared_ptr<render::Material> lawnGrass() {
    auto grass = surface(render::Surface::Grass, {0.86f, 0.92f, 0.84f, 1}, 3, 7);
    grass->castsShadow = false;
    return grass;
}

void lawn(scene::SceneObject& env, float size, std::shared_ptr<render::Material> grass, Vec3 centre) {
    auto& g = env.addChild("Ground");
    render::MeshBuilder b;
    b.place(Transform{centre});
    b.planeGrid({size, size}, kLawnTile);
    show(g, b, std::move(grass));
    auto& solid = g.addChild("Collider");
    solid.setLocalPosition(centre + Vec3(0, -kLawnDepth / 2, 0));
    addGroundCollider(solid, physics::Box{{size / 2, kLawnDepth / 2, size / 2}});
}

render::SceneLighting& openSky(scene::Scene& scene, float hazeStart, float hazeEnd) {
    auto& l = scene.addRoot("Lighting").addComponent<render::SceneLighting>();
    l.environment.fog.start = hazeStart;
    l.environment.fog.end = hazeEnd;
    l.environment.fog.maximum = 1.0f;
    l.environment.sun.shadowDistance = kOpenShadowDistance;
    return l;
}

}  // namespace vesk::content::ground
