#include "drive/driver.h"

#include <sstream>

#include <vector>
#include "engine/render/image_file.h"

namespace vesk::drive {

namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;  // the virtual clock's frame

nlohmann::json fail(std::string message) {
    return {{"ok", false}, {"error", std::move(message)}};
}
nlohmann::json okay() {
    return {{"ok", true}};
}

std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}
}  // namespace

Driver::Driver(app::LaunchOptions options) : app_(std::make_unique<app::App>(std::move(options), false)) {
    app_->runtime().setDrawing(false);
    app_->openScene(app_->firstScene());
    step(1);
}

Driver::~Driver() = default;

void Driver::step(int frames) {
    for (int i = 0; i < frames; ++i) app_->runtime().frame(kFrameSeconds);
}

nlohmann::json Driver::state() {
    auto answer = okay();
    answer["scene"] = app_->world().activeScene().name();
    answer["spoken"] = app_->takeSpoken();
    answer["errors"] = app_->takeErrors();
    return answer;
}

nlohmann::json Driver::run(std::string_view line) {
    auto w = words(line);
    if (w.empty()) return fail("empty command");
    const std::string& verb = w[0];
    auto number = [&](std::size_t i, int& out) {
        if (i >= w.size()) return false;
        try {
            std::size_t used = 0;
            out = std::stoi(w[i], &used);
            return used == w[i].size();
        } catch (const std::exception&) {
            return false;
        }
    };
    if (verb == "step") {
        int n = 1;
        if (w.size() > 1 && (!number(1, n) || n < 0)) return fail("step wants a number of frames");
        step(n);
        return okay();
    }
    if (verb == "render") {
        if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) return fail("render wants on or off");
        render_ = w[1] == "on";
        app_->runtime().setDrawing(render_);
        return okay();
    }
    if (verb == "state") return state();
    if (verb == "scene") {
        if (w.size() != 2) return fail("scene wants a name");
        if (!app_->openScene(w[1])) return fail("there is no scene named \"" + w[1] + "\"");
        bool loaded = stepUntil([&] { return !app_->world().loading(); }, 600);
        if (!loaded) return fail("the scene did not finish loading");
        if (app_->world().activeScene().name() != w[1]) return fail("the scene failed to load");
        return okay();
    }
    if (verb == "lesson" || verb == "autodrive") return fail("there are no lessons yet");
    if (verb == "ui" || verb == "tap" || verb == "down" || verb == "move" || verb == "up" || verb == "key")
        return fail("there is no screen to touch yet");
    if (verb == "shot") {
        if (w.size() != 2) return fail("shot wants a file name");
        try {
            render::savePng(app_->shot(), w[1]);
        } catch (const std::exception& e) {
            return fail(e.what());
        }
        return okay();
    }
    return fail("unknown command \"" + verb + "\"");
}

}  // namespace vesk::drive
