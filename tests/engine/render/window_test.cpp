/*
 * Opens windows on a machine with and without a display. The first test strips the display
 * variables through a scoped guard and expects a one-line WindowError naming the offscreen driver;
 * the second expects a window of the requested size and a named GPU.
 */
#include "engine/render/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace vesk::render {
namespace {

/// Sets an environment variable for one scope, or unsets it for an empty value.
class ScopedEnvironment {
public:
    // Only a null value unsets the variable; an empty string is set as it is. The name is kept as
    // a pointer, so it has to outlive the guard.
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        // Copied into a string, because the setenv below may invalidate what getenv returned.
        if (const char* old = std::getenv(name)) saved_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        // An empty optional means the variable did not exist before, which differs from existing
        // with an empty value.
        if (saved_) {
            setenv(name_, saved_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(Window, NoDisplayIsOneLineSayingWhatToDo) {
    struct Case {
        const char* what;
        const char* driver;
    };
    for (const Case& c : {Case{"no such video driver", "none-such"}, Case{"no display, nothing asked", nullptr}}) {
        ScopedEnvironment driver("SDL_VIDEODRIVER", c.driver);
        ScopedEnvironment x11("DISPLAY", nullptr);
        ScopedEnvironment wayland("WAYLAND_DISPLAY", nullptr);
        try {
            auto window = Window::open({});
            // A real driver can still be found without these variables, and then the error cannot
            // be provoked here.
            if (window->videoDriver() != "offscreen") GTEST_SKIP() << "this machine has a " << window->videoDriver();
            ADD_FAILURE() << c.what << ": opened a window nobody can see";
        } catch (const WindowError& e) {
            std::string line = e.what();
            EXPECT_EQ(line.find('\n'), std::string::npos) << c.what;
            EXPECT_NE(line.find("SDL_VIDEODRIVER=offscreen"), std::string::npos) << c.what << ": " << line;
        }
    }
}

TEST(Window, OpensAnEs3ContextWithNoDisplay) {
    auto window = Window::open(WindowSettings{.width = 320, .height = 200, .vsync = false});
    EXPECT_EQ(window->size(), glm::ivec2(320, 200));
    EXPECT_FALSE(window->gpuName().empty());
}

}  // namespace
}  // namespace vesk::render
