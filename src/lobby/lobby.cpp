/*
 * Brings up the lobby with two coroutines: one started in awake settles the user agreement and
 * then the account, the other started in start loads the data, offers the licence choice and
 * creates the car. They meet at agreementSettled_, which the first completes and the second may
 * wait for. FirstTimeLoad separates the first load from later visits, which put the existing car
 * back on its spot.
 */
#include "lobby/lobby.h"

#include "engine/assets/asset_store.h"
#include "engine/core/log.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/data/context.h"
#include "foundation/data/pdata.h"
#include "foundation/data/vehicle_config.h"
#include "foundation/settings/local_data.h"
#include "foundation/ui/popups.h"
#include "lessons/framework/finish_effects.h"
#include "lobby/lobby_ui_manager.h"
#include "lobby/ui/first_time_aggrement.h"
#include "lobby/vehicle_templates.h"
#include "lobby/windows/main_window.h"
#include "services/services.h"
#include "services/sign_in.h"
#include "vehicle/car/vesk_vehicle.h"
#include "vehicle/physics/vehicle_controller.h"

namespace vesk::lobby {

namespace {
/// The first id of a licence's list, or -1.
std::int32_t firstIdOf(const data::VehicleData& vehicles, LicenseType type) {
    // Any type other than B2 and C2 is served from the C1 list.
    const auto& ids = type == LicenseType::B2   ? vehicles.b2Ids
                      : type == LicenseType::C2 ? vehicles.c2Ids
                                                : vehicles.c1Ids;
    return ids.empty() ? -1 : ids.front();
}
}  // namespace

Vec3 Lobby::getVehiclePos(float y) {
    Vec3 spot = LocalData::Instance().LicenseSelectedVehicle().licenseType == LicenseType::B2 ? kSpotB2 : kSpotC1C2;
    spot.y = y;
    return spot;
}

void Lobby::awake() {
    Runtime::targetFrameRate = kTargetFrameRate;
    log::setEnabled(false);
    routines_.start(creationRoutine());
}

void Lobby::start() {
    routines_.start(startRoutine());
}

Task<> Lobby::creationRoutine() {
    if (FirstTimeLoad) {
        auto* services = services::Services::main();
        // Nothing goes online before the learner has accepted the agreements; with no host set nothing does.
        if (services && services->remote() && !LocalData::Instance().AggredUserPrivateAggrement()) {
            Event agreed;
            // The hook is looked up when the learner quits, not when this is set, so it may be
            // filled in later; while empty it is skipped.
            ui::FirstTimeAggrement::quitApplication = [] {
                if (quitApplication) quitApplication();
            };
            // The lambda completes its own copy of the event, so copies of an Event have to share
            // one state for the wait below to end.
            ui::UserPrivateAggrementWindow::Show([agreed]() mutable { agreed.complete(); });
            co_await agreed;
        }
        // Completed also when no agreement was needed or no services exist; otherwise startRoutine
        // would wait for ever on a first start.
        agreementSettled_.complete();
        if (services) {
            bool connected = co_await services->netUtils.IsHaveConnect();
            if (!connected) {
                ui::Alert::Show(kNoConnectionText, "确定", false, nullptr);
            } else {
                // The order matters: the user id must be stored before InitAsync reads it, and the
                // promotion check reads the user data loaded there.
                co_await CreatUserIdAndMigrateDataIfNecessary();
                co_await services->userData.InitAsync(LocalData::Instance().UserId());
                processPromition();
            }
        }
    }
    EnableRenderFeature(true);
    FinishEffects::PreLoad();
    log::info("Lobby awake");
}

Task<> Lobby::CreatUserIdAndMigrateDataIfNecessary() {
    auto& settings = LocalData::Instance();
    // An id that is already stored is never replaced.
    if (!settings.UserId().empty()) co_return;
    auto* services = services::Services::main();
    if (!services) co_return;
    settings.SetUserId(co_await services::ServerUtils::GetNewUserIdWithRetries(services->api()));
}

Task<> Lobby::startRoutine() {
    log::info("Lobby Start");
    if (!FirstTimeLoad) {
        if (auto* car = Context::vehicle.get()) {
            car->Reset();
            car->SetMode(VehicleMode::Display);
            car->Set(SpawnPoint{getVehiclePos(kSpotHeight), Vec3(0)});
        }
        co_return;
    }
    if (auto* services = services::Services::main()) services->host().startCrashReports(crashReportAppId);
    // Must finish before LoadVehicle, which returns without a car when there is no vehicle data.
    co_await PData::Init(assets::AssetStore::main());
    auto& settings = LocalData::Instance();
    if (!settings.LicenseTypeSelected()) {
        // The agreement stands alone on a first start; the chooser follows once it is accepted.
        co_await agreementSettled_;
        // Recorded before the chooser shows, so that it is offered once per install even if the app is closed.
        settings.SetLicenseTypeSelected(true);
        if (auto* manager = uiManager.get())
            if (auto* window = dynamic_cast<MainWindow*>(manager->GetWindow(WindowType::MainWindow)))
                co_await window->ShowLicenseSelect();
        for (int i = 0; i < kFramesAfterLicence; ++i) co_await NextFrame();
    }
    // -1 means there is no earlier car to remove. If the load throws, FirstTimeLoad stays true and
    // the next start takes the full path again.
    co_await LoadVehicle(-1);
    FirstTimeLoad = false;
}

Task<> Lobby::LoadVehicle(std::int32_t preVehicleId) {
    const auto* vehicles = PData::vehicleData();
    auto* world = scene::World::current();
    if (!vehicles || !world) co_return;
    ++vehicleLoads_;
    // Lowers the count however the coroutine ends, by a return, an exception or its destruction. A
    // count rather than a flag lets loads overlap.
    struct Done {
        ~Done() { --vehicleLoads_; }
    } done;
    auto& settings = LocalData::Instance();
    auto choice = settings.LicenseSelectedVehicle();
    const auto* item = vehicles->GetDataItem(choice.id);
    if (!item) {
        // A stored vehicle the catalogue no longer has: the first of its licence's list takes its place.
        std::int32_t first = firstIdOf(*vehicles, choice.licenseType);
        item = vehicles->GetDataItem(first);
        if (!item) throw std::runtime_error("the vehicle catalogue offers no vehicle for the stored licence");
        log::warn("Vehicle {} is not in the catalogue; using {}", choice.id, first);
        // The replacement is stored as well: if id 12 is gone and the list begins with 3, later
        // loads ask for 3 directly.
        choice.id = first;
        settings.SetLicenseSelectedVehicle(choice);
    }
    const auto* make = VehicleTemplates::find(item->vehicle.key);
    if (!make) throw std::runtime_error("no car template " + item->vehicle.key);
    // Copied before the wait below, so that item is not read after it.
    const float defaultY = item->defaultY;
    auto& store = assets::AssetStore::main();
    auto config = co_await store.loadAsync<VehicleConfig>(kLobbyConfig);
    // The active scene and the spot are read after the config has loaded, so they match the moment
    // the car is made.
    auto& car = (*make)(world->activeScene(), Transform{getVehiclePos(kSpotHeight)});
    // Later visits find this car through Context::vehicle instead of loading another, so it is
    // given to the world to keep.
    world->keep(car);
    if (auto* controller = car.getComponent<VehicleController>(); controller && config) controller->Config(*config);
    auto* lessonCar = car.getComponent<VeskVehicle>();
    if (lessonCar) lessonCar->defaultY = defaultY;
    // The old car goes only once the new one exists, so a missing template or a failed config load
    // leaves it in place. The id serves merely as a yes or no here; the car removed is the one in
    // Context::vehicle.
    if (preVehicleId >= 0)
        if (auto* old = Context::vehicle.get()) {
            old->object().destroy();
            Context::vehicle.reset();
        }
    Context::vehicle = Handle<VeskVehicle>(lessonCar);
    log::info("Vehicle loaded.");
}

void Lobby::processPromition() {
    auto* services = services::Services::main();
    // An empty promotion id leaves the income button unshown.
    if (!services || services->userData.GetGroundPromotionId().empty()) return;
    if (auto* manager = uiManager.get())
        if (auto* window = dynamic_cast<MainWindow*>(manager->GetWindow(WindowType::MainWindow)))
            window->ShowIncomeBtn();
}

void Lobby::EnableRenderFeature(bool enable) {
    if (blurFeature) blurFeature(enable);
}

void Lobby::onDestroy() {
    // Undoes the switch made at the end of creationRoutine, so the effect does not stay on after
    // the lobby is gone.
    EnableRenderFeature(false);
}

void Lobby::onFocus(bool focused) {
    if (auto* manager = uiManager.get())
        if (auto* window = manager->curWindow()) window->OnApplicationFocus(focused);
    // Thanks the learner on the return from a pause for rating. Resetting the reason keeps the
    // message from showing again at the next focus change.
    if (focused && Context::pauseReason == PauseReason::Rating) {
        ui::PopupMessage::Show(kThanksText);
        Context::pauseReason = PauseReason::UnKnow;
    }
}

}  // namespace vesk::lobby
