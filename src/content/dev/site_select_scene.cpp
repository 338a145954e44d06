#include "content/dev/site_select_scene.h"

#include "content/lobby/lobby_scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/data/context.h"
#include "foundation/settings/local_data.h"
#include "lobby/lobby_ui_manager.h"

namespace vesk::content {

namespace {

constexpr std::int32_t kSampleCityCode = 440100;
constexpr const char* kSampleCityName = "广州";
constexpr const char* kSampleCitySites = "realenv/440100/k3";

/// Puts the lobby on the Subject 3 entry of the sample city and opens its site window.
class SiteSelectPage : public scene::Component {
protected:
    void awake() override {
        // The licence chooser would stand in front of the window.
        auto& s = LocalData::Instance();
        s.SetLicenseTypeSelected(true);
        s.SetSelectedCity({kSampleCityName, kSampleCityCode});
        Context::selectedEntry = EntryType::K3;
        Context::selectedChapter = Chapter::K3;
    }
    void update() override {
        if (opened_) return;
        auto* object = scene::World::current() ? scene::World::current()->find("LobbyUIManager") : nullptr;
        auto* manager = object ? object->getComponent<lobby::LobbyUIManager>() : nullptr;
        if (!manager) return;
        opened_ = true;
        manager->SwitchTo(lobby::WindowType::RealEnvSelect, AssetRef{kSampleCitySites});
    }

private:
    bool opened_ = false;
};

}  // namespace

void buildSiteSelectScene(scene::Scene& scene) {
    scene.addRoot("SiteSelectPage").addComponent<SiteSelectPage>();
    buildLobbyScene(scene);
}

}  // namespace vesk::content
