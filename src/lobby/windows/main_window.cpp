/*
 * Drives the lobby's main screen and the room behind it. `Init` routes the screen's callbacks
 * here: a button sets the entry and chapter in `Context` and switches windows, or opens a popup or
 * the city picker, while a click on empty space casts a ray into the scene and toggles the camera
 * when it meets the car. The camera controller runs between `OnShow` and `OnHide`. `Update`
 * handles Back, and `ShowLicenseSelect` lets a coroutine wait for the learner's licence.
 */
#include "lobby/windows/main_window.h"

#include "engine/animation/virtual_camera.h"
#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/physics/scene/physics_scene.h"
#include "engine/render/camera.h"
#include "engine/render/scene/camera_view.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/panel.h"
#include "foundation/audio/click_audio.h"
#include "foundation/data/context.h"
#include "foundation/data/pdata.h"
#include "foundation/settings/local_data.h"
#include "foundation/ui/popups.h"
#include "lobby/lobby.h"
#include "lobby/lobby_camera_controller.h"
#include "lobby/lobby_ui_manager.h"
#include "lobby/ui/city_select_view.h"
#include "lobby/user_icon_utils.h"

namespace vesk::lobby {

namespace {
constexpr float kRayLength = 1000;  // m; the whole room
constexpr const char* kCarName = "Car";
constexpr const char* kMainCamera = "MainCamera";

void playClick() {
    if (auto* audio = ClickAudio::Instance()) audio->Play(ClickAudio::Type::Main);
}
}  // namespace

void MainWindow::Init() {
    LobbyWindow::Init();
    ui_ = Handle<ui::LobbyUI>(view<ui::LobbyUI>());
    if (auto* screen = ui_.get()) {
        screen->clickCallback = [this](ui::LobbyButton b) { OnButtonClicked(b); };
        screen->citySelectCallback = [this](const std::string& name, std::int32_t code) { OnCitySelected(name, code); };
        screen->emptyClickCallback = [this](Vec2 at) { OnEmptyClicked(at); };
    }
}

void MainWindow::OnShow(const std::any&) {
    if (auto* camera = uiManager().cameraController.get()) camera->Resume();
    auto& settings = LocalData::Instance();
    // Both stay empty for a learner who is not signed in. One who is signed in without a name gets
    // a fixed text, and the icon falls back to the packaged one if no file was saved.
    std::string name, icon;
    if (settings.IsLoggedin()) {
        name = settings.UserName().empty() ? kSignedInText : settings.UserName();
        icon = UserIconUtils::GetUserIcon();
    }
    if (auto* screen = ui_.get()) {
        screen->SetUserNameAndIcon(name, icon);
        RefreshUILocation();
        screen->DisableK3Advanced(Context::LicenseType() == LicenseType::B2);
    }
}

void MainWindow::OnHide() {
    if (auto* camera = uiManager().cameraController.get()) camera->DoPause();
}

void MainWindow::RefreshUILocation() {
    auto city = LocalData::Instance().GetSelectedCity();
    // With no city chosen the id is not above 0, and the label keeps the text it has.
    if (auto* screen = ui_.get(); screen && city.id > 0) screen->SetLocatedCity(city.name);
}

void MainWindow::ShowIncomeBtn() {
    if (auto* screen = ui_.get()) screen->ShowIncomeBtn();
}

void MainWindow::OnButtonClicked(ui::LobbyButton button) {
    using ui::LobbyButton;
    log::info("Clicked: {}", enumName(button));
    playClick();
    const bool b2 = Context::LicenseType() == LicenseType::B2;
    auto open = [this](WindowType type) {
        // A window this program has none of (the administrator's) leaves the learner here, with a word why.
        if (LobbyUIManager::Builds(type))
            uiManager().SwitchTo(type);
        else
            ui::PopupMessage::Show(kClosedText);
    };
    // `Context` has to be filled before the switch, because the lesson window picks its list from
    // these two values when it shows.
    auto enter = [this](EntryType entry, Chapter chapter) {
        Context::selectedEntry = entry;
        Context::selectedChapter = chapter;
        uiManager().SwitchTo(WindowType::LessonSelect);
    };
    switch (button) {
        case LobbyButton::BasicPractice:
            // Under a B2 licence only Subject 2 opens; this entry, Subject 3 and advanced practice
            // answer with a message instead.
            if (b2)
                ui::PopupMessage::Show(kClosedText);
            else
                enter(EntryType::BasicPractice, Chapter::BasicPractice);
            break;
        case LobbyButton::K2:
            // The entry is the same for every licence, but B2 gets a chapter of its own, for which
            // the lesson window keeps a separate last selection and shows no site banner.
            enter(EntryType::K2, LocalData::Instance().LicenseSelectedVehicle().licenseType == LicenseType::B2
                                     ? Chapter::B2K2
                                     : Chapter::K2);
            break;
        case LobbyButton::K3:
            if (b2)
                ui::PopupMessage::Show(kClosedText);
            else
                enter(EntryType::K3, Chapter::K3);
            break;
        case LobbyButton::AdvancedPractice:
            if (b2)
                ui::PopupMessage::Show(kClosedText);
            else
                enter(EntryType::AdvancedPractice, Chapter::AdvancedPractice);
            break;
        case LobbyButton::Location:
            if (auto* screen = ui_.get()) screen->ShowCitySelectView();
            break;
        case LobbyButton::UserInfo: open(WindowType::UserInfo); break;
        case LobbyButton::Settings: open(WindowType::Setting); break;
        case LobbyButton::VehicleSelect: open(WindowType::VehicleSelect); break;
        case LobbyButton::InCome: open(WindowType::InCome); break;
        case LobbyButton::Admin: open(WindowType::Admin); break;
        default: break;
    }
}

void MainWindow::OnCitySelected(const std::string& cityName, std::int32_t cityCode) {
    // Saved first, since `RefreshUILocation` reads the name back from the settings.
    LocalData::Instance().SetSelectedCity({cityName, cityCode});
    RefreshUILocation();
}

void MainWindow::OnEmptyClicked(Vec2 screenPosition) {
    auto* world = scene::World::current();
    auto* screen = ui_.get();
    auto* panel = screen ? screen->panel() : nullptr;
    if (!world || !panel) return;
    auto* eye = world->find(kMainCamera);
    auto* view = eye ? eye->getComponent<render::CameraView>() : nullptr;
    if (!view) return;
    Vec2 size = panel->screenSize();
    // The y axis is turned over for the ray: on a screen 1080 high, a click at y 200 is passed on
    // as 880.
    auto ray = render::screenToRay(view->camera(), size, Vec2(screenPosition.x, size.y - screenPosition.y));
    auto hit = physics::PhysicsScene::of(*world).physics().raycast(ray.origin, ray.direction, kRayLength);
    if (!hit) return;
    // The nearest hit decides, so an object in front of the car blocks the click. An owner that is
    // no scene object ends up null and is ignored below.
    auto* object = dynamic_cast<scene::SceneObject*>(hit->owner.get());
    log::info("Hit object {}", object ? object->name() : std::string("?"));
    if (!object || object->name() != kCarName) return;
    if (auto* camera = uiManager().cameraController.get()) {
        // In the overall view a click on the car moves to the car's camera, and from there the
        // next click goes back.
        if (isOverall_)
            camera->SwitchToCarCamera();
        else
            camera->SwitchToOverallCamera();
    }
    isOverall_ = !isOverall_;
}

void MainWindow::Update() {
    if (!uiManager().backPressed()) return;
    log::info("EscapeKey was pressed.");
    // Back closes the open city picker before it asks about quitting.
    if (auto* screen = ui_.get(); screen && screen->citySelect()) {
        screen->citySelect()->close();
        return;
    }
    auto quit = [] {
        // The program sets this function; while it is unset, quitting does nothing.
        if (Lobby::quitApplication) Lobby::quitApplication();
    };
    // With a popup already up, Back quits at once and puts no second question on top.
    if (ui::PopupWindow::isShow()) {
        quit();
        return;
    }
    // "确定" quits; "取消", on the highlighted side, only closes, and so does a tap beside the alert.
    ui::Alert::Show(kQuitText, "确定", "取消", true, quit, nullptr);
}

// Waits until the learner picks a licence. Without a screen nobody could answer, so the operation
// completes at once with C1, which keeps the caller from waiting forever; no vehicle is saved in
// that case.
Task<LicenseType> MainWindow::ShowLicenseSelect() {
    Operation<LicenseType> chosen;
    if (auto* screen = ui_.get())
        screen->ShowLicenseSelect([chosen](LicenseType type) mutable {
            auto choice = SelectedVehicle::Default();
            choice.licenseType = type;
            // C2 is the licence for automatic cars; the others start with a manual gearbox.
            choice.gear = type == LicenseType::C2 ? GearType::Auto : GearType::Manual;
            choice.id = 0;
            if (const auto* vehicles = PData::vehicleData()) {
                const auto& ids = type == LicenseType::B2   ? vehicles->b2Ids
                                  : type == LicenseType::C2 ? vehicles->c2Ids
                                                            : vehicles->c1Ids;
                // Takes the first vehicle listed for the licence. The id stays 0 when the vehicle
                // table is not loaded or its list is empty.
                if (!ids.empty()) choice.id = ids.front();
            }
            // Saved before the operation completes, so that whoever waits for the licence already
            // finds the matching vehicle in the settings.
            LocalData::Instance().SetLicenseSelectedVehicle(choice);
            chosen.complete(type);
        });
    else
        chosen.complete(LicenseType::C1);
    co_return co_await chosen;
}

void MainWindow::Release() {
    if (auto* screen = ui_.get()) screen->Release();
    // Once the handle is empty, the screen tests in the other methods fail and they leave the
    // screen alone.
    ui_.reset();
    LobbyWindow::Release();
}

}  // namespace vesk::lobby
