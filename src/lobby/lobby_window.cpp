/*
 * Turns a window type into an open layout: the table read from JSON gives the path, the host's
 * loader opens it, and its element "Root" becomes the window's root. Standard exceptions on the
 * way are logged and go no further, so a window can exist without a document. The window owns its
 * document through a handle and destroys it on release.
 */
#include "lobby/lobby_window.h"

#include "engine/assets/asset_store.h"
#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/ui/document.h"
#include "engine/ui/layout_document.h"
#include "lobby/lobby_ui_manager.h"

namespace vesk::lobby {

LobbyUIData LobbyUIData::Load() {
    LobbyUIData data;
    try {
        auto json = assets::AssetStore::main().readJson(kPath);
        for (const auto& [key, value] : json.at("visualTreeAssets").items()) {
            // The key is the type's number as text: "3" fills entry 3, and numbers beyond the
            // table are skipped. A key that is no number throws, which ends the reading but keeps
            // the entries filled so far.
            std::size_t index = std::stoul(key);
            if (index < data.visualTreeAssets.size()) data.visualTreeAssets[index] = value.get<std::string>();
        }
    } catch (const std::exception& e) {
        log::error("{}: {}", kPath, e.what());
    }
    return data;
}

const std::string& LobbyUIData::GetVisualTreeAssets(WindowType type) const {
    static const std::string none;
    auto index = static_cast<std::size_t>(type);
    return index < visualTreeAssets.size() ? visualTreeAssets[index] : none;
}

LobbyWindow::~LobbyWindow() {
    // Covers a window destroyed without Release; after Release the handle is empty.
    if (auto* d = document_.get()) d->destroy();
}

void LobbyWindow::Init() {
    Init(uiManager_->uiData().GetVisualTreeAssets(windowType_));
}

void LobbyWindow::Init(const std::string& xmlPath) {
    auto host = LobbyUIManager::currentHost();
    if (host && host->panel && host->loader && !xmlPath.empty()) {
        try {
            auto& doc = host->loader->open(*host->panel, xmlPath, std::string(enumName(windowType_)),
                                           LobbyUIManager::kSortingOrder);
            document_ = Handle<ui::Document>(&doc);
            setRoot(doc.root().find("Root"));
        } catch (const std::exception& e) {
            log::error("{}", e.what());
        }
    }
    // Runs even when no layout was opened.
    Window::Init();
}

void LobbyWindow::Release() {
    // The base lets go first, while the document still exists.
    Window::Release();
    if (auto* d = document_.get()) d->destroy();
    document_.reset();
}

}  // namespace vesk::lobby
