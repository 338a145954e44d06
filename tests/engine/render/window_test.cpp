#include "engine/render/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace vesk::render {
namespace {

TEST(Window, NoVideoDeviceIsOneLineSayingWhatToDo) {
    std::string saved = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
    setenv("SDL_VIDEODRIVER", "none-such", 1);
    try {
        Window::open({});
        ADD_FAILURE() << "opened a window with no video device";
    } catch (const WindowError& e) {
        std::string line = e.what();
        EXPECT_EQ(line.find('\n'), std::string::npos);
        EXPECT_NE(line.find("SDL_VIDEODRIVER=offscreen"), std::string::npos) << line;
    }
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
}

TEST(Window, OpensAnEs3ContextWithNoDisplay) {
    auto window = Window::open(WindowSettings{.width = 320, .height = 200, .vsync = false});
    EXPECT_EQ(window->size(), glm::ivec2(320, 200));
    EXPECT_FALSE(window->gpuName().empty());
}

}  // namespace
}  // namespace vesk::render
