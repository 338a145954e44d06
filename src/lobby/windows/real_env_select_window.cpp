/*
 * Lists the built-in exam site followed by the city's real ones, and stores a tapped site as the
 * choice for K2 or K3, depending on the chapter in the shared Context. The list arrives on show,
 * either directly or through an asset load, and both ways end in setData, which builds the rows
 * and marks the stored choice. A row's index in sortedData_ is what the screen hands back on a
 * tap, so the two must stay in step. Storing a choice leads back to the lesson list.
 */
#include "lobby/windows/real_env_select_window.h"

#include <fmt/format.h>

#include "engine/assets/asset_store.h"
#include "engine/core/log.h"
#include "foundation/audio/click_audio.h"
#include "foundation/data/context.h"
#include "foundation/settings/local_data.h"
#include "foundation/ui/popups.h"
#include "lobby/lobby_ui_manager.h"
#include "services/download/file_verification.h"

namespace vesk::lobby {

namespace {
constexpr const char* kBuiltInImage = "images/lobby/site_builtin.svg";

// No value means that the chapter has no exam sites, which differs from 0, the id of the built-in
// site.
std::optional<std::uint32_t> chosenEnvId() {
    auto& s = LocalData::Instance();
    switch (Context::selectedChapter) {
        case Chapter::K2: return s.K2SelectedRealEnv().envId;
        case Chapter::K3: return s.K3SelectedRealEnv().envId;
        default: return std::nullopt;
    }
}
}  // namespace

data::RealEnvItem RealEnvSelectWindow::builtInSite() {
    data::RealEnvItem item;
    item.name = SelectedRealEnv::kBuiltInSiteName;
    item.id = 0;
    item.image = AssetRef{kBuiltInImage};
    return item;
}

void RealEnvSelectWindow::Init(const std::string& xmlPath) {
    LobbyWindow::Init(xmlPath);
    ui_ = Handle<ui::RealEnvSelectUI>(view<ui::RealEnvSelectUI>());
    if (auto* screen = ui_.get()) {
        screen->itemClickedCallback = [this](int index) { OnItemClicked(index); };
        screen->returnClickedCallback = [this] { OnReturnClicked(); };
    }
}

void RealEnvSelectWindow::OnShow(const std::any& parameters) {
    visible_ = true;
    if (!parameters.has_value()) {
        log::error("parameters is null.");
        return;
    }
    if (const auto* ref = std::any_cast<AssetRef>(&parameters)) {
        // The key is copied into the coroutine, so the load does not depend on `parameters` after
        // this call returns.
        routines_.start(load(ref->key));
    } else if (const auto* list = std::any_cast<data::CityRealEnvData>(&parameters)) {
        data_ = *list;
        setData(data_);
    }
}

Task<> RealEnvSelectWindow::load(std::string key) {
    auto loaded = co_await assets::AssetStore::main().loadAsync<data::CityRealEnvData>(key);
    if (!loaded) {
        log::error("data is null.");
        co_return;
    }
    data_ = *loaded;
    setData(data_);
    auto* screen = ui_.get();
    if (!screen) co_return;
    const auto city = LocalData::Instance().GetSelectedCity().name;
    // Counts the real sites only: with 12 of them the title says 12, while the list has 13 rows.
    const auto count = data_.realEnvList.size();
    switch (Context::selectedChapter) {
        case Chapter::K3: screen->SetTitle(fmt::format("{}科目三考场<size=30>已收录{}处</size>", city, count)); break;
        case Chapter::K2: screen->SetTitle(fmt::format("{}科目二考场<size=30>已收录{}处</size>", city, count)); break;
        default: screen->SetTitle(""); break;
    }
}

void RealEnvSelectWindow::setData(const data::CityRealEnvData& data) {
    // The built-in entry goes into a copy, so data_ keeps the real sites alone. Every real site
    // moves down by one: realEnvList[0] becomes row 1.
    sortedData_ = data.realEnvList;
    sortedData_.insert(sortedData_.begin(), builtInSite());
    // Stays -1 when the stored site is not in this list, for example after a change of city. With
    // ids 0, 41, 57 and a stored 57 the result is 2.
    int selected = -1;
    if (auto id = chosenEnvId())
        for (std::size_t i = 0; i < sortedData_.size(); ++i)
            if (sortedData_[i].id == *id) {
                selected = static_cast<int>(i);
                break;
            }
    if (auto* screen = ui_.get()) screen->SetData(sortedData_, selected);
}

void RealEnvSelectWindow::Update() {
    if (uiManager().backPressed()) OnReturnClicked();
}

void RealEnvSelectWindow::OnApplicationFocus(bool focus) {
    if (auto* screen = ui_.get()) screen->OnApplicationFocus(focus);
}

void RealEnvSelectWindow::OnItemClicked(int index) {
    log::info("{} clicked.", index);
    if (auto* audio = ClickAudio::Instance()) audio->Play(ClickAudio::Type::Main);
    // setData puts the built-in site at row 0, so this index needs no lookup.
    if (index == 0) {
        onSetToDefaultClicked();
        return;
    }
    if (index < 0 || static_cast<std::size_t>(index) >= sortedData_.size()) return;
    // A copy, because the download callback below may use the site after sortedData_ has been
    // rebuilt.
    const auto site = sortedData_[static_cast<std::size_t>(index)];
    switch (Context::selectedChapter) {
        case Chapter::K2: DoOnClicked(site, index); break;
        case Chapter::K3: {
            // Only K3 asks for the download status; a K2 site is stored at once.
            if (services::DownloadStatusHelper::getDownloadStatus(site) == DownloadStatus::Finished) {
                DoOnClicked(site, index);
                break;
            }
            auto* screen = ui_.get();
            if (!screen) break;
            Handle<ui::RealEnvSelectUI> handle = ui_;
            // The choice is stored by the callback, not here, so closing the popup early leaves
            // the former site chosen. The callback looks at the screen's handle first and does
            // nothing once the screen is gone.
            screen->ShowDeviceCheckAndDownloadView(services::PhotoEnvDeviceChecker::Get(), site,
                                                   LocalData::Instance().GetSelectedCity().id,
                                                   [this, handle, site, index] {
                                                       if (handle.get()) DoOnClicked(site, index);
                                                   });
            break;
        }
        default: break;
    }
}

void RealEnvSelectWindow::DoOnClicked(const data::RealEnvItem& site, int index) {
    // Must be read before the new choice is stored, or the comparison at the end would find no
    // change. Tapping the site already chosen returns to the lesson list without a message.
    const auto before = chosenEnvId();
    if (auto* screen = ui_.get()) screen->SetSelectedIndex(index);
    auto& s = LocalData::Instance();
    const auto city = s.GetSelectedCity();
    SelectedRealEnv choice{city.id, city.name, site.id, site.name};
    if (Context::selectedChapter == Chapter::K2) s.SetK2SelectedRealEnv(choice);
    if (Context::selectedChapter == Chapter::K3) s.SetK3SelectedRealEnv(choice);
    OnReturnClicked();
    if (before && *before != site.id) ui::PopupMessage::Show(kSwitchedText + site.name);
}

void RealEnvSelectWindow::onSetToDefaultClicked() {
    const auto before = chosenEnvId();
    auto& s = LocalData::Instance();
    // A default-made choice stands for the built-in site; ModeSelectWindow recognises it by
    // IsDefault and loads the lesson's own scene.
    if (Context::selectedChapter == Chapter::K2) s.SetK2SelectedRealEnv(SelectedRealEnv{});
    if (Context::selectedChapter == Chapter::K3) s.SetK3SelectedRealEnv(SelectedRealEnv{});
    OnReturnClicked();
    if (before && *before != 0) ui::PopupMessage::Show(std::string(kSwitchedText) + SelectedRealEnv::kBuiltInSiteName);
}

void RealEnvSelectWindow::OnReturnClicked() {
    log::info("return clicked.");
    uiManager().SwitchTo(WindowType::LessonSelect);
}

void RealEnvSelectWindow::Release() {
    // Stopped before the screen is released, so that a load still waiting cannot resume and fill a
    // window that has been taken down.
    routines_.stopAll();
    if (auto* screen = ui_.get()) screen->Release();
    ui_.reset();
    LobbyWindow::Release();
}

}  // namespace vesk::lobby
