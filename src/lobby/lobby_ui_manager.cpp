/*
 * Keeps a slot for each window, fills it when its type is first asked for, and moves the lobby on
 * by hiding the current window and showing the next. The layout table is loaded before the first
 * switch, because windows look up their layouts in it. Each frame then settles the Back state
 * before it updates the current window, and focus changes go to that window alone. Hidden windows
 * stay in their slots until the component is destroyed.
 */
#include "lobby/lobby_ui_manager.h"

#include "engine/core/log.h"
#include "engine/runtime/display.h"
#include "engine/ui/panel.h"
#include "foundation/data/context.h"
#include "lobby/lobby_camera_controller.h"
#include "lobby/ui/web_view.h"
#include "lobby/windows/income_window.h"
#include "lobby/windows/lesson_select_window.h"
#include "lobby/windows/main_window.h"
#include "lobby/windows/mode_select_window.h"
#include "lobby/windows/real_env_select_window.h"
#include "lobby/windows/setting_window.h"
#include "lobby/windows/user_info_window.h"
#include "lobby/windows/vehicle_select_window.h"

namespace vesk::lobby {

// When `uiHost` is set its answer is final, even an empty one; the display is asked only without
// it.
std::optional<LobbyUIManager::UiHost> LobbyUIManager::currentHost() {
    if (uiHost) return uiHost();
    if (auto* display = Display::main()) return UiHost{&display->panel(), &display->loader()};
    return std::nullopt;
}

void LobbyUIManager::awake() {
    uiData_ = LobbyUIData::Load();
    if (auto host = currentHost(); host && host->panel)
        escape_ = host->panel->escapePressed.connect([this] { backSeen_ = true; });
    if (Context::selectedEntry == EntryType::Invalid) {
        SwitchTo(WindowType::MainWindow);
    } else {
        SwitchTo(WindowType::LessonSelect);
        // The camera controller may not have started yet; its flag then makes the flight begin
        // paused.
        if (auto* camera = cameraController.get()) camera->DoPause();
    }
}

void LobbyUIManager::SwitchTo(WindowType type, const std::any& parameters) {
    if (type == WindowType::Count || type == curWindowType_) return;
    auto* window = GetWindow(type);
    // A window not built into this program leaves the learner where they are.
    if (!window) return;
    ++switches_;
    preWindowType_ = curWindowType_;
    if (curWindow_) curWindow_->Hide(true);
    // Type and window are recorded before Show, so a switch made from inside it starts from the
    // new state.
    curWindowType_ = type;
    curWindow_ = window;
    window->Show(false, parameters);
}

LobbyWindow* LobbyUIManager::GetWindow(WindowType type) {
    auto index = static_cast<std::size_t>(type);
    if (index >= windows_.size()) return nullptr;
    // A type that cannot be built leaves its slot empty, so the next request tries, and logs,
    // again.
    if (!windows_[index]) windows_[index] = CreateWindow(type);
    return windows_[index].get();
}

std::unique_ptr<LobbyWindow> LobbyUIManager::CreateWindow(WindowType type) {
    switch (type) {
        case WindowType::MainWindow: return Window::Create<MainWindow>(*this);
        case WindowType::LessonSelect: return Window::Create<LessonSelectWindow>(*this);
        case WindowType::ModeSelect: return Window::Create<ModeSelectWindow>(*this);
        case WindowType::VehicleSelect: return Window::Create<VehicleSelectWindow>(*this);
        case WindowType::Setting: return Window::Create<SettingWindow>(*this);
        case WindowType::UserInfo: return Window::Create<UserInfoWindow>(*this);
        case WindowType::InCome: return Window::Create<InComeWindow>(*this);
        case WindowType::RealEnvSelect: return Window::Create<RealEnvSelectWindow>(*this);
        default: break;
    }
    log::error("LobbyUIManager not supported window type.");
    return nullptr;
}

// Has to list the same types as CreateWindow, or the two disagree about which windows exist.
bool LobbyUIManager::Builds(WindowType type) {
    switch (type) {
        case WindowType::MainWindow:
        case WindowType::LessonSelect:
        case WindowType::ModeSelect:
        case WindowType::VehicleSelect:
        case WindowType::Setting:
        case WindowType::UserInfo:
        case WindowType::InCome:
        case WindowType::RealEnvSelect: return true;
        default: return false;
    }
}

// The exchange stands first so that a press is used up even while a web page is open. Tested the
// other way round, the press would wait and reach the window once the page had closed.
void LobbyUIManager::update() {
    // Back closes an open web page, not the window under it.
    backPressed_ = std::exchange(backSeen_, false) && !ui::WebView::IsOpen();
    if (curWindow_) curWindow_->Update();
}

void LobbyUIManager::onFocus(bool focused) {
    if (curWindow_) curWindow_->OnApplicationFocus(focused);
}

void LobbyUIManager::onDestroy() {
    curWindow_ = nullptr;
    // Every window is released while the others still exist; only then is the first one destroyed.
    for (auto& window : windows_)
        if (window) window->Release();
    for (auto& window : windows_) window.reset();
    escape_.disconnect();
    cameraController.reset();
}

}  // namespace vesk::lobby
