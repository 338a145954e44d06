#pragma once
/// The exam-site window: the built-in site and the city's real sites of the chosen subject. A tap stores the site
/// as the subject's choice and returns to the lesson list; a Subject 3 site whose content is not verified first
/// opens the download popup and is chosen only once its file passed its check.

#include <any>
#include <vector>

#include "foundation/data/city_catalogue.h"
#include "lobby/lobby_window.h"
#include "lobby/ui/real_env_select_ui.h"

namespace vesk::lobby {

class RealEnvSelectWindow : public LobbyWindow {
public:
    static constexpr const char* kLayout = "ui/lobby/real_env_select.xml";
    static constexpr const char* kSwitchedText = "场地切换为 ";

    explicit RealEnvSelectWindow(LobbyUIManager& manager) : LobbyWindow(WindowType::RealEnvSelect, manager) {}

    void Init() override { Init(kLayout); }
    void Init(const std::string& xmlPath) override;
    /// `parameters`: the site list, as an asset reference to a `CityRealEnvData` or the list itself.
    void OnShow(const std::any& parameters) override;
    void OnHide() override { visible_ = false; }
    void Update() override;
    void OnApplicationFocus(bool focus) override;
    void Release() override;

    void OnItemClicked(int index);
    void OnReturnClicked();

    ui::RealEnvSelectUI* ui() const { return ui_.get(); }
    const std::vector<data::RealEnvItem>& sortedData() const { return sortedData_; }

    /// The built-in site's entry, first in every list.
    static data::RealEnvItem builtInSite();

private:
    Task<> load(std::string key);
    void setData(const data::CityRealEnvData& data);
    void DoOnClicked(const data::RealEnvItem& site, int index);
    void onSetToDefaultClicked();

    Handle<ui::RealEnvSelectUI> ui_;
    data::CityRealEnvData data_;
    std::vector<data::RealEnvItem> sortedData_;
    bool visible_ = false;
    Routines routines_;
};

}  // namespace vesk::lobby
