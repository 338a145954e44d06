#include "app/app.h"

#include "engine/assets/asset_store.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/host/data_folder.h"
#include "foundation/audio/start_end_audio.h"
#include "foundation/data/data_loading.h"
#include "foundation/settings/local_data.h"
#include "foundation/settings/screen_utils.h"

namespace vesk::app {

App::App(LaunchOptions options) : options_(std::move(options)) {
    if (options_.seed) Random::main().seed(*options_.seed);
    errorSink_ = log::addErrorSink([this](std::string_view line) { errors_.emplace_back(line); });
    openAssets();
    openSettings();
    spokenLines_ = StartEndAudio::LineStarted().connect([this](const std::string& line) { spoken_.push_back(line); });
    registerScenes();
}

App::~App() {
    LocalData::Instance().Close();
    if (assets_) assets::AssetStore::setMain(nullptr);
    log::removeErrorSink(errorSink_);
}

void App::openAssets() {
    try {
        assets_ = std::make_unique<assets::AssetStore>(assets::findAssetRoot());
    } catch (const std::exception& e) {
        log::error("{}", e.what());
        return;
    }
    assets::AssetStore::setMain(assets_.get());
    data::registerDataLoaders(*assets_);
}

void App::openSettings() {
    ScreenUtils::SetScreen(static_cast<float>(options_.width), 0);
    auto folder = options_.dataDir.empty() ? host::defaultDataFolder() : std::filesystem::path(options_.dataDir);
    if (auto problem = host::checkDataFolder(folder)) {
        log::error("{}", *problem);
        return;
    }
    try {
        LocalData::Instance().Open(folder / "preferences.db");
    } catch (const std::exception& e) {
        log::error("{}", e.what());  // the settings then last only as long as the process
    }
    // Writes reach the disk within a second of being made.
    settingsTick_ = runtime_.frameEnded.connect([] { LocalData::Instance().Tick(Clock::main().time()); });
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
