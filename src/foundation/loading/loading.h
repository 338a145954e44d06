#pragma once
/// Every scene change goes through the loader, a kept object "Loading" that owns the loading overlay (sorting order
/// 10, over every window). It offers three changes:
/// - a lesson, light-usage or exam-site scene behind the loading screen, whose bar is partly simulated; the new scene
///   calls `Hide` once it is ready. A load that fails is logged, hides the overlay, leaves the current scene as it
///   was and calls the request's failure callback;
/// - the return to the lobby behind a black fade over the last frame, which clears by itself;
/// - a black flash with no load (a lesson's restart), which calls back once the fade has cleared.
/// Requests before the first `StartLoad` find no loader and do nothing.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/task.h"
#include "engine/scene/component.h"
#include "engine/ui/document.h"
#include "foundation/data/asset_ref.h"
#include "foundation/loading/loading_ui.h"

namespace vesk {
namespace ui {
class Panel;
class UiLoader;
}  // namespace ui

class Loading : public scene::Component {
public:
    static constexpr std::string_view kObjectName = "Loading";
    static constexpr std::string_view kLayoutPath = "ui/loading.xml";
    static constexpr int kSortingOrder = 10;
    /// The scene the lobby is registered as.
    static constexpr std::string_view kLobbyScene = "lobby";
    static constexpr int kFramesBeforeLoad = 2;

    /// Loads `scene` behind the loading screen, making the loader on first use. The picture is carried with the
    /// request but not shown. `failed` runs when the load fails, after the overlay has gone.
    static void StartLoad(const AssetRef& scene, std::string sprite = {}, std::string tip = {},
                          std::function<void()> failed = {});
    static void ReturnLobby();
    /// Fades to black over the frozen last frame and out again at once; `finishCallback` runs once it has cleared.
    static void BlackFlash(std::function<void()> finishCallback);
    /// Hides the overlay, then calls the black flash's callback, which stays set until the next change.
    static void Hide();
    static void SetTip(std::string tip);

    /// The loader; null before the first `StartLoad`.
    static Loading* instance() { return instance_.get(); }
    /// The scene of the last load request; cleared by every request.
    static const AssetRef& assetSceneToLoad() { return assetSceneToLoad_; }

    /// Where the overlay goes: the program's display unless set (tests give a panel of their own).
    struct OverlayHost {
        ui::Panel* panel = nullptr;
        ui::UiLoader* loader = nullptr;
    };
    static inline std::function<std::optional<OverlayHost>()> overlayHost;

    bool isLoading() const { return isLoading_; }
    bool isAwaked() const { return isAwaked_; }
    float fakeProgress() const { return fakeProgress_; }
    bool FakeLoading = true;
    float FakeLoadingTime = 0.3f;  ///< s for the simulated progress to go from 0 to 1
    /// Null when there is no screen (the overlay is then skipped, and loads go on without it).
    LoadingUI* loadingUI() const { return loadingUI_.get(); }

protected:
    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    void LoadScene();
    void hide();
    Task<> loadRoutine(std::string scene, std::function<void()> failed);
    Task<> lobbyRoutine();
    void openOverlay();

    static inline Handle<Loading> instance_;
    static inline AssetRef assetSceneToLoad_;
    static inline std::string texture_;
    static inline std::string tip_;
    static inline std::function<void()> failedCallback_;

    Handle<ui::Document> document_;
    Handle<LoadingUI> loadingUI_;
    bool isLoading_ = false;
    float fakeProgress_ = 0;
    bool isAwaked_ = false;
    bool awakeLoad_ = false;
    std::function<void()> finishCallback_;
    /// The scene load in flight: whether it runs, its reported fraction, and whether it has ended.
    bool loadHandleValid_ = false;
    float loadPercent_ = 0;
    bool loadDone_ = false;
    Routines routines_;
};

}  // namespace vesk
