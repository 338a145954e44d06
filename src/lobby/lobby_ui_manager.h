#pragma once
/// The lobby's windows: one full-screen window at a time over the showroom. The manager builds each window on
/// first use, switches between them, drives the current one every frame and releases them all with the lobby
/// scene. It opens the main window, or, on a return from a lesson, the lesson list of the entry chosen before.

#include <any>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "lobby/lobby_window.h"

namespace vesk::ui {
class Panel;
class UiLoader;
}  // namespace vesk::ui

namespace vesk::lobby {

class LobbytCamareController;

class LobbyUIManager : public scene::Component {
public:
    /// Sorting order of the lobby's windows: under the popups and the loading screen.
    static constexpr int kSortingOrder = 1;

    /// Where windows open: the program's display unless set (tests give a panel of their own).
    struct UiHost {
        ui::Panel* panel = nullptr;
        ui::UiLoader* loader = nullptr;
    };
    static inline std::function<std::optional<UiHost>()> uiHost;
    static std::optional<UiHost> currentHost();

    LobbyUIManager() = default;

    /// Hides the current window and shows the one of `type` with `parameters`. The current type, `Count`, and a
    /// type with no window change nothing.
    void SwitchTo(WindowType type, const std::any& parameters = {});
    /// Made on first use; none for a type with no window.
    LobbyWindow* GetWindow(WindowType type);
    std::unique_ptr<LobbyWindow> CreateWindow(WindowType type);
    /// Whether this program has a window of the type.
    static bool Builds(WindowType type);

    WindowType preWindowType() const { return preWindowType_; }
    WindowType curWindowType() const { return curWindowType_; }
    LobbyWindow* curWindow() const { return curWindow_; }
    const LobbyUIData& uiData() const { return uiData_; }

    /// Set by the scene; may be absent.
    Handle<LobbytCamareController> cameraController;

    /// Whether Back (the Escape key) was pressed in this frame; windows test it in their `Update`.
    bool backPressed() const { return backPressed_; }
    /// Counts the switches; a launch that waits drops itself when the lobby has moved on meanwhile.
    std::uint64_t switches() const { return switches_; }

protected:
    void awake() override;
    void update() override;
    void onFocus(bool focused) override;
    void onDestroy() override;

private:
    WindowType preWindowType_ = WindowType::Count;
    WindowType curWindowType_ = WindowType::Count;
    LobbyWindow* curWindow_ = nullptr;
    std::array<std::unique_ptr<LobbyWindow>, kWindowSlots> windows_;
    LobbyUIData uiData_;
    bool backPressed_ = false;
    bool backSeen_ = false;
    std::uint64_t switches_ = 0;
    Connection escape_;
};

}  // namespace vesk::lobby
