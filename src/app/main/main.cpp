// Vesk学车 in a window, in real time.

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "app/app.h"
#include "app/startup_checks.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = vesk::app::prepareLaunch("vesk", argc, argv, false, exitCode);
    if (!options) return exitCode;
    std::unique_ptr<vesk::app::App> made;
    try {
        made = std::make_unique<vesk::app::App>(*options, true);
    } catch (const vesk::render::WindowError& e) {
        std::fprintf(stderr, "vesk: %s\n", e.what());
        return 1;
    }
    auto& app = *made;
    if (!app.openScene(app.firstScene())) {
        std::fprintf(stderr, "vesk: there is no scene named \"%s\"\n", app.firstScene().c_str());
        return 2;
    }
    auto last = std::chrono::steady_clock::now();
    while (!app.runtime().quitRequested() && app.display().pumpEvents()) {
        auto now = std::chrono::steady_clock::now();
        app.runtime().frame(std::chrono::duration<double>(now - last).count());
        last = now;
        // A display that does not wait for its refresh would otherwise draw as fast as the machine can.
        if (int rate = vesk::Runtime::targetFrameRate; rate > 0)
            std::this_thread::sleep_until(now + std::chrono::duration<double>(1.0 / rate));
    }
    return 0;
}
