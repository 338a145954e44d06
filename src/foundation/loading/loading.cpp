/*
 * Runs scene changes through one kept component: the static requests store what to load in static
 * fields, then act on the loader held by `instance_`. A load goes from `StartLoad` to `LoadScene`,
 * which shows the screen and starts `loadRoutine`; that coroutine records the load's state, and
 * `update` turns it into the bar's value frame by frame. A lobby return or a flash shows the black
 * fade instead, whose end comes back through the overlay's `finishCallback` to `hide`. A load
 * asked for before `awake` has run is held in `awakeLoad_`.
 */
#include "foundation/loading/loading.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/runtime/display.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/layout_document.h"
#include "engine/ui/panel.h"

namespace vesk {

namespace {
std::optional<Loading::OverlayHost> hostOfDisplay() {
    auto* display = Display::main();
    if (!display) return std::nullopt;
    return Loading::OverlayHost{&display->panel(), &display->loader()};
}
}  // namespace

void Loading::StartLoad(const AssetRef& scene, std::string sprite, std::string tip, std::function<void()> failed) {
    assetSceneToLoad_ = {};
    assetSceneToLoad_ = scene;
    texture_ = std::move(sprite);
    tip_ = std::move(tip);
    failedCallback_ = std::move(failed);
    if (!instance_) {
        auto* world = scene::World::current();
        if (!world) {
            log::error("No world to load {} in.", scene.key);
            return;
        }
        auto& object = world->activeScene().addRoot(std::string(kObjectName));
        // The loader is added to the scene that its own load replaces; keeping it lets its routine
        // and overlay outlive that scene.
        world->keep(object);
        // Waking sets `instance_`.
        auto& made = object.addComponent<Loading>();
        instance_ = Handle<Loading>(&made);
    }
    instance_->LoadScene();
}

void Loading::ReturnLobby() {
    assetSceneToLoad_ = {};
    auto* loader = instance_.get();
    if (!loader) return;
    // A flash's callback stays set after use, and the lobby's fade also ends in `hide`, which
    // would call it again.
    loader->finishCallback_ = nullptr;
    loader->routines_.start(loader->lobbyRoutine());
}

void Loading::BlackFlash(std::function<void()> finishCallback) {
    assetSceneToLoad_ = {};
    auto* loader = instance_.get();
    if (!loader) return;
    loader->finishCallback_ = std::move(finishCallback);
    if (!loader->isAwaked_) return;
    if (auto* ui = loader->loadingUI()) {
        ui->Show(TransitionStyle::BlackFadein);
        // There is no load to wait for, so the notice is given at once; the fade remembers it and
        // still turns fully black before clearing.
        ui->NotifySceneLoaded();
    } else {
        // No screen to fade on: the flash is over at once.
        loader->hide();
    }
}

void Loading::Hide() {
    if (auto* loader = instance_.get()) loader->hide();
}

void Loading::SetTip(std::string tip) {
    auto* loader = instance_.get();
    if (!loader) return;
    if (auto* ui = loader->loadingUI(); ui && loader->isAwaked_)
        ui->SetTip(tip);
    else
        tip_ = std::move(tip);
}

void Loading::awake() {
    instance_ = Handle<Loading>(this);
    isLoading_ = false;
    // Comes before the held load below, because `LoadScene` shows its screen on the overlay opened
    // here.
    openOverlay();
    isAwaked_ = true;
    if (awakeLoad_) {
        awakeLoad_ = false;
        LoadScene();
    }
}

void Loading::openOverlay() {
    ui::ElementFactory::main().add<LoadingUI>("LoadingUI");
    auto host = overlayHost ? overlayHost() : hostOfDisplay();
    if (!host || !host->panel || !host->loader) return;
    try {
        auto& document = host->loader->open(*host->panel, kLayoutPath, std::string(kObjectName), kSortingOrder);
        document_ = Handle<ui::Document>(&document);
        auto* ui = document.root().findByType<LoadingUI>();
        if (!ui) {
            log::error("{} holds no LoadingUI.", kLayoutPath);
            return;
        }
        loadingUI_ = Handle<LoadingUI>(ui);
        Handle<Loading> self(this);
        ui->finishCallback = [self] {
            if (self) self->hide();
        };
    } catch (const std::exception& e) {
        log::error("{}", e.what());
    }
}

void Loading::onDestroy() {
    if (auto* d = document_.get()) d->destroy();
    // Another loader may have registered itself since, so the handle is cleared only if it still
    // names this one.
    if (instance_.get() == this) instance_.reset();
}

void Loading::LoadScene() {
    finishCallback_ = nullptr;
    if (!isAwaked_) {
        awakeLoad_ = true;
        return;
    }
    fakeProgress_ = 0;
    isLoading_ = true;
    loadHandleValid_ = false;
    if (auto* ui = loadingUI()) ui->Show(TransitionStyle::Default, texture_, tip_);
    // The key and callback are passed by value, since a later request can overwrite the static
    // fields while the routine waits.
    routines_.start(loadRoutine(assetSceneToLoad_.key, failedCallback_));
}

Task<> Loading::loadRoutine(std::string scene, std::function<void()> failed) {
    // `loadHandleValid_` is still false during these frames, so `update` returns early and the
    // simulated progress stays at 0.
    for (int i = 0; i < kFramesBeforeLoad; ++i) co_await EndOfFrame();
    loadPercent_ = 0;
    loadDone_ = false;
    loadHandleValid_ = true;
    auto result = co_await world().loadScene(scene, [this](float p) { loadPercent_ = p; });
    loadDone_ = true;
    if (result.ok) co_return;
    log::error("Could not load scene {}: {}", scene, result.error);
    isLoading_ = false;
    loadHandleValid_ = false;
    // The overlay goes before the callback runs, as `failed` may start another change whose screen
    // would otherwise be hidden.
    if (auto* ui = loadingUI()) ui->Hide();
    invokeSlot(failed);
}

void Loading::update() {
    if (!isLoading_ || !loadHandleValid_) return;
    if (FakeLoading) fakeProgress_ += Clock::main().deltaTime() / FakeLoadingTime;
    float shown = 0;
    if (!loadDone_) {
        // The lesser value wins, so the bar never runs ahead of the real load: with 0.3 s
        // simulated, a 0.03 s frame adds 0.1, and a reported 0.8 still shows as 0.1.
        shown = std::min(fakeProgress_, loadPercent_);
    } else {
        if (fakeProgress_ >= 1) {
            isLoading_ = false;
            return;
        }
        // A load that ends early leaves the simulated part to fill the bar: from 0.4 it takes
        // another 0.18 s.
        shown = fakeProgress_;
    }
    if (auto* ui = loadingUI()) ui->UpdateProgeress(shown);
}

Task<> Loading::lobbyRoutine() {
    if (auto* ui = loadingUI(); ui && isAwaked_) ui->Show(TransitionStyle::BlackFadein);
    // The scene that asked goes when the lobby replaces it: never from inside the caller, which may be one of its
    // routines or handlers.
    co_await EndOfFrame();
    auto result = co_await world().loadScene(std::string(kLobbyScene));
    if (!result.ok) log::error("Could not load scene {}: {}", kLobbyScene, result.error);
    // Reached after a failed load too, so the black fade clears either way.
    if (auto* ui = loadingUI()) {
        ui->NotifySceneLoaded();
    } else {
        hide();
    }
}

void Loading::hide() {
    if (auto* ui = loadingUI()) ui->Hide();
    invokeSlot(finishCallback_);
}

}  // namespace vesk
