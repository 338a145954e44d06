#include "engine/runtime/display.h"

#include <SDL.h>

#include <cstdlib>

namespace vesk {

Display::Display(int width, int height, bool headless) {
    if (headless) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    window_ = render::Window::open(render::WindowSettings{
        .title = "Vesk学车", .width = width, .height = height, .resizable = !headless, .vsync = !headless});
    renderer_ = std::make_unique<render::Renderer>(window_->size());
    sceneRenderer_ = std::make_unique<render::SceneRenderer>(*renderer_);
}

Display::~Display() {
    sceneRenderer_.reset();
    renderer_.reset();
    window_.reset();
}

void Display::drawFrame(scene::World& world) {
    renderer_->beginFrame();
    sceneRenderer_->drawCameras(world);
    renderer_->endFrame();
    window_->present();
}

bool Display::pumpEvents() {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) open = false;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            renderer_->resize(window_->size());
    }
    return open;
}

}  // namespace vesk
