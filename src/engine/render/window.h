#pragma once
/// The program's window and its GL ES 3.0 context. With `SDL_VIDEODRIVER=offscreen` the same code draws with no
/// display. Opening fails with a `WindowError` whose message is one line telling the user what to do.

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/math.h"

struct SDL_Window;

namespace vesk::render {

struct WindowSettings {
    std::string title = "Vesk";
    int width = 1280;  ///< pixels
    int height = 720;
    bool resizable = true;
    bool vsync = true;  ///< off in the drive tool, which runs as fast as it can
};

class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Window {
public:
    /// Opens the window and makes its context current; throws `WindowError`.
    static std::unique_ptr<Window> open(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Drawable size in pixels.
    glm::ivec2 size() const;
    void setVsync(bool on);
    /// Shows what was drawn.
    void present();
    SDL_Window* sdlWindow() const { return window_; }
    /// SDL's video driver, such as "x11" or "offscreen".
    std::string videoDriver() const;
    /// The GL renderer's own name, as the driver reports it.
    std::string gpuName() const;

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
};

}  // namespace vesk::render
