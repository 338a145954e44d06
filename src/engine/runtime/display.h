#pragma once
/// The program's screen: the window (or, for the drive tool, a window with no display), the renderer, and the
/// drawing of the world's cameras each frame. Opening fails with a `render::WindowError` whose message is the one
/// line to show.

#include <memory>
#include <string>

#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/scene/scene_renderer.h"
#include "engine/render/window.h"
#include "engine/scene/world.h"

namespace vesk {

class Display {
public:
    /// `headless` draws with no display, as the drive tool does.
    Display(int width, int height, bool headless);
    ~Display();

    render::Renderer& renderer() { return *renderer_; }
    render::SceneRenderer& sceneRenderer() { return *sceneRenderer_; }
    render::Window& window() { return *window_; }

    /// Draws a whole frame of the world and shows it.
    void drawFrame(scene::World& world);
    /// The last frame drawn, as a picture.
    render::Image capture() { return renderer_->capture(); }

    /// Reads window events; false once the window is asked to close. Follows a change of window size.
    bool pumpEvents();

private:
    std::unique_ptr<render::Window> window_;
    std::unique_ptr<render::Renderer> renderer_;
    std::unique_ptr<render::SceneRenderer> sceneRenderer_;
};

}  // namespace vesk
