#include "app/app.h"

#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace vesk::app {

App::App(LaunchOptions options, bool withSound) : options_(std::move(options)) {
    if (options_.seed) Random::main().seed(*options_.seed);
    audio::Mixer::main().open(withSound ? audio::Output::Speakers : audio::Output::None);
    frameHooks_ += runtime_.uiUpdated.connect([] { audio::Mixer::main().update(); });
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
