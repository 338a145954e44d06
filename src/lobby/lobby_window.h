#pragma once
/// The base of every lobby window: it opens the window's layout on the screen, under the window manager, and
/// takes the element named "Root" as the window's root. And the table of the lobby's layouts.

#include <array>
#include <string>

#include "engine/core/handle.h"
#include "foundation/windows/window.h"
#include "lobby/window_type.h"

namespace vesk::ui {
class Document;
}

namespace vesk::lobby {

class LobbyUIManager;

/// The lobby's layouts by window type; a window with a layout of its own names it itself.
struct LobbyUIData {
    static constexpr const char* kPath = "ui/lobby/lobby_ui_data.json";
    std::array<std::string, kWindowSlots> visualTreeAssets;

    /// Reads the table from the asset store; a missing file gives an empty table, which is logged.
    static LobbyUIData Load();
    /// The layout of the type; empty beyond the table.
    const std::string& GetVisualTreeAssets(WindowType type) const;
};

class LobbyWindow : public Window {
public:
    LobbyWindow(WindowType type, LobbyUIManager& manager) : uiManager_(&manager), windowType_(type) {}
    ~LobbyWindow() override;

    /// Opens the layout of the window type from the lobby's table.
    void Init() override;
    /// Opens the layout at `xmlPath`.
    virtual void Init(const std::string& xmlPath);
    void Release() override;

    WindowType windowType() const { return windowType_; }
    LobbyUIManager& uiManager() const { return *uiManager_; }
    ui::Document* document() const { return document_.get(); }

protected:
    /// The window's root as its screen class; null when the layout has no such "Root".
    template <class T>
    T* view() const {
        return dynamic_cast<T*>(root());
    }

private:
    LobbyUIManager* uiManager_;
    WindowType windowType_;
    Handle<ui::Document> document_;
};

}  // namespace vesk::lobby
