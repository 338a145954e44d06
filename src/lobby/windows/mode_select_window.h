#pragma once
/// The mode choice for the chosen lesson, and the lobby's one way into a lesson scene: the lesson's own scene, or
/// in Subjects 2 and 3 the chosen exam site's scene after a connectivity probe.

#include <any>
#include <functional>

#include "engine/core/task.h"
#include "foundation/data/asset_ref.h"
#include "foundation/data/lesson_catalogue.h"
#include "lobby/lobby_window.h"
#include "lobby/ui/mode_select_ui.h"

namespace vesk::lobby {

class ModeSelectWindow : public LobbyWindow {
public:
    static constexpr const char* kNoNetworkText = "没有网络，请检查手机状态！";
    static constexpr const char* kDownloadTip = "正在从服务器下载资源，请耐心等待！";
    static constexpr const char* kNotYetText = "稍后开放, 敬请期待";

    explicit ModeSelectWindow(LobbyUIManager& manager) : LobbyWindow(WindowType::ModeSelect, manager) {}

    /// Starts loading the lesson's scene, or the chosen exam site's, once no car is being made. `notLoaded` runs
    /// when no load starts (no network, no such site) or the load fails and the lobby stays. A launch still
    /// waiting when the lobby switches window or goes is dropped.
    static void LoadScene(const AssetRef& buildinScene, LobbyUIManager& manager, std::function<void()> notLoaded = {});

    void Init() override;
    void OnShow(const std::any& parameters) override;
    void Update() override;
    void OnButtonClicked(ui::ModeSelectButtonEnum button);
    void OnModeChanged(LessonMode mode);

    ui::ModeSelectUI* ui() const { return ui_.get(); }

private:
    static Task<> launch(AssetRef buildinScene, Handle<LobbyUIManager> manager, std::uint64_t switches,
                         std::function<void()> notLoaded);

    Handle<ui::ModeSelectUI> ui_;
    const ui::LessonData* lessonData_ = nullptr;
};

}  // namespace vesk::lobby
