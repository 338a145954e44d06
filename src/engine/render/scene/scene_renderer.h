#pragma once
/// Draws a running world: gathers its mesh renderers, particles, lights and cameras into what the renderer takes,
/// then draws every camera in order. UI documents are drawn over the screen afterwards by whoever owns them.

#include <functional>

#include "engine/render/render_scene.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"

namespace vesk::render {

class SceneRenderer {
public:
    explicit SceneRenderer(Renderer& renderer) : renderer_(renderer) {}

    /// Everything the world's active objects would draw now.
    const RenderScene& gather(scene::World& world);
    /// Draws every enabled camera of the world: cameras into textures first, then the screen's, each by depth.
    /// Returns how many cameras drew.
    int drawCameras(scene::World& world);
    /// Draws one camera at once with the scene as it is now (a photo in mid-update).
    void drawNow(scene::World& world, const Camera& camera);

    const RenderScene& lastScene() const { return scene_; }

private:
    Renderer& renderer_;
    RenderScene scene_;
};

}  // namespace vesk::render
