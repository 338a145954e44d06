#include "app/app.h"

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace vesk::app {

App::App(LaunchOptions options) : options_(std::move(options)) {
    if (options_.seed) Random::main().seed(*options_.seed);
    errorSink_ = log::addErrorSink([this](std::string_view line) { errors_.emplace_back(line); });
    registerScenes();
}

App::~App() {
    log::removeErrorSink(errorSink_);
}

void App::registerScenes() {
    world().registerScene("empty", [](scene::Scene&, scene::LoadProgress&) -> Task<> { co_return; });
}

std::vector<std::string> App::developerScenes() const {
    return {"empty"};
}

bool App::openScene(const std::string& name) {
    if (!world().hasScene(name)) return false;
    loading_ = world().loadScene(name);
    return true;
}

std::string App::firstScene() const {
    return options_.scene.empty() ? "empty" : options_.scene;
}

std::vector<std::string> App::takeSpoken() {
    return std::exchange(spoken_, {});
}
std::vector<std::string> App::takeErrors() {
    return std::exchange(errors_, {});
}

}  // namespace vesk::app
