/*
 * Runs the launch as one coroutine over several frames: data, car, lesson, opening, then the
 * lesson's start. The per-frame update ignores the lesson until `inited_` is set at the very end.
 * A failure only sets `returnToLobby_`, which the next update acts on. Destroying the component
 * stops the coroutine before it hands over the lesson and its windows.
 */
#include "lessons/framework/launcher/launcher.h"

#include "engine/assets/asset_store.h"
#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "foundation/data/context.h"
#include "foundation/data/vehicle_config.h"
#include "foundation/loading/loading.h"
#include "foundation/settings/local_data.h"
#include "lessons/framework/launcher/lesson_table.h"
#include "vehicle/car/vesk_vehicle.h"
#include "vehicle/input/vehicle_state_shadow.h"
#include "vehicle/physics/vehicle_controller.h"

namespace vesk {

std::string_view Launcher::VehicleConfigKey(Chapter chapter) {
    switch (chapter) {
        case Chapter::BasicPractice: return "vehicleconfigbasicpractice";
        case Chapter::K2:
        case Chapter::K2RealEnv:
        case Chapter::B2K2: return "vehicleconfigk2";
        case Chapter::K3:
        case Chapter::AdvancedPractice:
        case Chapter::K3RealEnv: return "vehicleconfigk3";
        default: return {};
    }
}

void Launcher::start() {
    launching_ = launch();
}

Task<> Launcher::launch() {
    try {
        // Data that the scene set directly wins over the reference, which is loaded only when a
        // loader exists too.
        if (!envData.has_value() && envDataRef.isSet() && loadData) envData = co_await loadData(envDataRef);
        if (!miscData.has_value() && miscDataRef.isSet() && loadData) miscData = co_await loadData(miscDataRef);
        // Awaited before the lesson is built, so that the lesson finds the car already reset and
        // configured.
        co_await ResetVehicle();
        VehicleStateShadow::Instance().Reset();
        uiManager_ = std::make_unique<LessonUIManager>();
        // The lesson gets the manager as a plain pointer, while the launcher keeps ownership of
        // both.
        LaunchData data{eduRoot,          uiManager_.get(), cameraController, envData,
                        envIndicatorData, miscData,         sceneMiscData};
        auto type = Context::selectedLesson.lesson;
        lesson_ = LessonTable::CreateLesson(type, data);
        if (!lesson_) {
            log::error("Unsupported lesson: {}", enumName(type));
            returnToLobby_ = true;
            co_return;
        }
        uiManager_->Init(lesson_.get());
        auto chapter = Context::selectedChapter;
        bool flies = chapter == Chapter::K2 || chapter == Chapter::AdvancedPractice || chapter == Chapter::B2K2;
        // In a chapter that flies, a scene without a flight takes the plain path below.
        if (auto* flight = openingAnimation.get(); flies && flight) {
            uiManager_->SwitchTo(WindowType::None);
            co_await flight->StartAnim(type);
            uiManager_->SwitchTo(WindowType::MainWindow);
        } else {
            co_await EndOfFrame();
            Loading::Hide();
        }
        // Comes after the flight or the hidden overlay, so the lesson does not begin while either
        // still covers it.
        lesson_->Start();
        std::string env = "Default";
        if (Context::selectedChapter == Chapter::K2) {
            auto site = LocalData::Instance().K2SelectedRealEnv();
            if (!site.IsDefault()) env = site.envName;
        }
        if (LessonStartLog::LogStartLesson) LessonStartLog::LogStartLesson(type, Context::selectedMode, env);
        SetRearMirror();
        // Updates keep coming while the launch waits, so this must be last: set earlier, it would
        // update a lesson that has not started.
        inited_ = true;
    } catch (const std::exception& e) {
        log::error("The lesson could not start: {}", e.what());
        returnToLobby_ = true;
    }
}

Task<> Launcher::ResetVehicle() {
    auto* car = Context::vehicle.get();
    if (!car) co_return;
    car->Reset();
    auto key = VehicleConfigKey(Context::selectedChapter);
    if (key.empty()) co_return;
    auto config = co_await assets::AssetStore::main().loadAsync<VehicleConfig>(std::string(key));
    // The load may have taken several frames and the car may be gone by now, so the old pointer
    // must not be used.
    car = Context::vehicle.get();
    if (car && car->controller() && config) car->controller()->Config(*config);
}

// The general mirror angles apply unless the chapter keeps a pair of its own; `true` addresses the
// left mirror.
void Launcher::SetRearMirror() {
    auto* car = Context::vehicle.get();
    if (!car) return;
    auto& settings = LocalData::Instance();
    Vec2 left = settings.LeftMirrorRotation(), right = settings.RightMirrorRotation();
    if (Context::selectedChapter == Chapter::K2) {
        left = settings.K2LeftMirrorRotation();
        right = settings.K2RightMirrorRotation();
    } else if (Context::selectedChapter == Chapter::B2K2) {
        left = settings.B2K2LeftMirrorRotation();
        right = settings.B2K2RightMirrorRotation();
    }
    car->SetRearMirror(true, left);
    car->SetRearMirror(false, right);
}

LessonDisplay* Launcher::lessonMainWindow() {
    auto* manager = uiManager_.get();
    // Null before the manager exists, and also when the main window is of another type.
    auto* window = manager ? dynamic_cast<LessonMainWindow*>(manager->GetWindow(WindowType::MainWindow)) : nullptr;
    return window ? &window->display() : nullptr;
}

void Launcher::update() {
    // Leaving destroys this scene and the launch with it, so it happens here rather than inside the launch.
    if (returnToLobby_) {
        returnToLobby_ = false;
        Loading::ReturnLobby();
        return;
    }
    if (!inited_) return;
    if (lesson_) lesson_->Update();
    if (uiManager_) uiManager_->Update();
}

void Launcher::onDestroy() {
    // Stopped first, or the launch could resume on a destroyed component.
    launching_.stop();
    // Released while the manager still exists, since the lesson's release calls into it.
    if (lesson_) lesson_->Release();
    // The lesson may be mid-call further up: free both at the end of the frame.
    world().deferDestroy(std::move(lesson_));
    world().deferDestroy(std::move(uiManager_));
}

}  // namespace vesk
