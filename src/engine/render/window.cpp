#include "engine/render/window.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/render/gl.h"

namespace vesk::render {

namespace {
constexpr int kGlMajor = 3;
constexpr int kGlMinor = 0;
constexpr const char* kNoDisplay =
    "No display to open a window on: set DISPLAY (or WAYLAND_DISPLAY), or run with SDL_VIDEODRIVER=offscreen to draw "
    "without one.";

bool displayMissing(const char* error) {
    return std::strstr(error, "No available video device") || std::strstr(error, "Couldn't open X11") ||
           std::strstr(error, "display");
}
}  // namespace

std::unique_ptr<Window> Window::open(const WindowSettings& settings) {
#if defined(__linux__) && !defined(__ANDROID__)
    // Without a display SDL would probe each windowing system, and their libraries print lines of their own.
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        throw WindowError(kNoDisplay);
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        const char* error = SDL_GetError();
        if (displayMissing(error)) {
            throw WindowError(kNoDisplay);
        }
        throw WindowError(
            fmt::format("Cannot start the video system ({}): check DISPLAY or set "
                        "SDL_VIDEODRIVER=offscreen.",
                        error));
    }
    // With no display SDL falls back to drawing off screen on its own; a window nobody can see is only wanted when
    // asked for by name.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "offscreen") == 0 && !(asked && std::strcmp(asked, "offscreen") == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError(kNoDisplay);
    }
    // The video system and the GL driver stay loaded for the rest of the process: each window would otherwise
    // unload and reload the driver, which is slow and leaves its memory unaccounted for.
    static const bool pinned = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
    (void)pinned;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlMinor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the renderer draws into its own targets and copies to the window
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  settings.width, settings.height, flags);
    if (!w->window_) {
        std::string error = SDL_GetError();
        throw WindowError(
            fmt::format("Cannot open a window with OpenGL ES ({}): install Mesa's EGL and GLES drivers "
                        "(libegl1, libgles2, libgl1-mesa-dri) or set SDL_VIDEODRIVER=offscreen.",
                        error));
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        std::string error = SDL_GetError();
        throw WindowError(
            fmt::format("No OpenGL ES {}.{} context ({}): install Mesa's EGL and GLES drivers "
                        "(libegl1, libgles2, libgl1-mesa-dri), or run on a GPU that offers it.",
                        kGlMajor, kGlMinor, error));
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version || !std::strstr(version, "OpenGL ES 3")) {
        throw WindowError(
            fmt::format("The GL context is {}, not OpenGL ES 3: install Mesa's GLES drivers "
                        "(libgles2, libgl1-mesa-dri).",
                        version ? version : "unknown"));
    }
    w->setVsync(settings.vsync);
    return w;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void Window::setVsync(bool on) {
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::present() {
    SDL_GL_SwapWindow(window_);
}

std::string Window::videoDriver() const {
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

std::string Window::gpuName() const {
    auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

}  // namespace vesk::render
