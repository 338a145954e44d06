/*
 * Turns a world's components into the flat `RenderScene` that the renderer draws, and decides the
 * order of its cameras. `gather` refills the one `scene_` from the kept scene and then the active
 * one; `drawCameras` gathers once and draws that same scene for each enabled camera, while
 * `drawNow` gathers afresh for its one camera. The entries point into meshes, materials and
 * particle systems owned elsewhere, so they hold only while those live.
 */
#include "engine/render/scene/scene_renderer.h"

#include <algorithm>
#include <tuple>

#include "engine/core/clock.h"
#include "engine/render/scene/camera_view.h"
#include "engine/render/scene/lights.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/render/scene/particle_emitter.h"

namespace vesk::render {

Camera CameraView::camera() const {
    Camera c = settings;
    // The scale is fixed at 1, so a scaled object doesn't stretch its camera's view.
    c.pose = Transform{object().position(), object().rotation(), Vec3(1)};
    return c;
}

void ParticleEmitter::update() {
    // The pose and layer are set before the step, so that the step works with where the object is
    // now.
    system.pose = Transform{object().position(), object().rotation(), Vec3(1)};
    system.layer = object().layer();
    system.update(Clock::main().deltaTime());
}

const RenderScene& SceneRenderer::gather(scene::World& world) {
    // Cleared, not replaced, so the lists keep their memory from frame to frame. The returned
    // reference shows the next gathering's contents once that has run.
    scene_.items.clear();
    scene_.particles.clear();
    scene_.environment = Environment{};
    auto collect = [&](scene::Scene& s) {
        for (auto* r : s.findComponents<MeshRenderer>()) {
            if (!r->enabled() || !r->visible || !r->mesh || !r->material) continue;
            scene_.items.push_back(DrawItem{r->mesh.get(), r->material.get(), r->object().worldMatrix(),
                                            r->object().layer(), r->isStatic, r->farMesh.get(), r->farDistance});
        }
        for (auto* p : s.findComponents<ParticleEmitter>())
            if (p->enabled()) scene_.particles.push_back(&p->system);
    };
    collect(world.keptScene());
    collect(world.activeScene());
    if (auto* lighting = world.findComponent<SceneLighting>()) {
        scene_.environment = lighting->environment;
        // Lights and volumes stored in the environment itself are dropped; the loop below adds
        // those of the objects.
        scene_.environment.spotLights.clear();
        scene_.environment.darkVolumes.clear();
    }
    for (scene::Scene* s : {&world.keptScene(), &world.activeScene()}) {
        for (auto* spot : s->findComponents<SpotLightView>()) {
            if (!spot->enabled()) continue;
            SpotLight light = spot->light;
            light.position = spot->object().position();
            light.direction = spot->object().forward();
            scene_.environment.spotLights.push_back(light);
        }
        for (auto* dark : s->findComponents<DarkVolumeView>()) {
            if (!dark->enabled()) continue;
            DarkVolume volume = dark->volume;
            // Inverted once here, so that the shader can take a world point into the box's frame
            // with one multiplication.
            volume.worldToLocal = glm::inverse(dark->object().worldMatrix());
            scene_.environment.darkVolumes.push_back(volume);
        }
    }
    return scene_;
}

int SceneRenderer::drawCameras(scene::World& world) {
    gather(world);
    struct Ordered {
        CameraView* camera;
        bool toScreen;
        int depth;
        std::size_t found;  // keeps the scene's order among equals
    };
    std::vector<Ordered> cameras;
    for (scene::Scene* s : {&world.keptScene(), &world.activeScene()})
        for (auto* c : s->findComponents<CameraView>())
            if (c->enabled()) cameras.push_back({c, !c->settings.target, c->depth, cameras.size()});
    std::sort(cameras.begin(), cameras.end(), [](const Ordered& a, const Ordered& b) {
        // False sorts before true, so cameras with a target come first, whatever their depth: a
        // texture camera at depth 5 still draws before a screen camera at depth 0. `found` settles
        // ties, which `std::sort` alone would leave in no fixed order.
        return std::tie(a.toScreen, a.depth, a.found) < std::tie(b.toScreen, b.depth, b.found);
    });
    for (auto& c : cameras) renderer_.draw(scene_, c.camera->camera());
    return static_cast<int>(cameras.size());
}

void SceneRenderer::drawNow(scene::World& world, const Camera& camera) {
    renderer_.drawNow(gather(world), camera);
}

}  // namespace vesk::render
