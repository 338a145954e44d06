/*
 * Runs the advanced practice lesson: its start asks for a mode, and the choice makes the matching
 * part, starts it and sets up the screen for it. The demonstration plays without waiting for a
 * click. The practice run sets traffic going round the car and on release only deactivates it,
 * leaving it in handles shared by all runs so that a later run can wake it. A restart makes a new
 * part only when the old one has been released.
 */
#include "lessons/practice/advanced/advanced.h"

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/render/scene/lights.h"
#include "engine/scene/world.h"
#include "foundation/data/context.h"
#include "vehicle/car/vesk_vehicle.h"
#include "vehicle/physics/vehicle_controller.h"

namespace vesk {

namespace {
scene::Scene* activeScene() {
    auto* world = scene::World::current();
    return world ? &world->activeScene() : nullptr;
}

TrafficManager* sceneTraffic() {
    // The shared handle is filled only in `AdvancedExercise::Release`, so during a first run the
    // manager is found by searching the scene.
    if (auto* manager = AdvancedExercise::TrafficManagerObj.get()) return manager->getComponent<TrafficManager>();
    auto* scene = activeScene();
    return scene ? scene->findComponent<TrafficManager>(true) : nullptr;
}
}  // namespace

// --- The lesson ---

Advanced::Advanced(const LaunchData& launchData, LessonType lessonType)
    : Lesson(launchData, lessonType, Chapter::AdvancedPractice) {}

void Advanced::OnCreated() {
    // No mode until the learner chooses one, whatever the lobby stored.
    mode = LessonMode::Invalid;
    if (auto* camera = cameraController.get()) camera->SwitchTo(CameraType::InVehicle);
}

void Advanced::Start() {
    if (auto* car = Context::vehicle.get()) {
        if (auto* controller = car->controller()) controller->Started(true);
        car->RearCameraEnabled(true);
    }
    auto* window = GetMainWindowIfNecessary();
    if (!window) return;
    ModeSelectAttitude attitudes;
    attitudes.Education = ui::Attitude::Positive;
    attitudes.Exercise = ui::Attitude::Negative;
    attitudes.Exam = ui::Attitude::Negative;
    // The callback reaches the lesson through a handle, so a choice made after the lesson has gone
    // does nothing.
    Handle<Lesson> self(this);
    window->ShowModeSelectView(attitudes, [self](LessonMode chosen) {
        if (auto* lesson = dynamic_cast<Advanced*>(self.get())) lesson->OnModeSelected(chosen);
    });
}

void Advanced::OnModeSelected(LessonMode chosen) {
    log::info("Selected Mode: {}", enumName(chosen));
    Context::selectedMode = chosen;
    // The mode comes before everything that depends on it; `CreateUIConfig` below reads `mode` to
    // pick what the screen shows.
    SetMode(chosen);
    CreateSubLessonIfNecessary();
    if (subLesson) subLesson->Start();
    auto* window = GetMainWindowIfNecessary();
    if (window) window->RefreshUI();
    CreateUIConfig();
    if (window) window->SetUIConfig(uiConfig);
}

void Advanced::CreateSubLessonIfNecessary() {
    // An existing part is kept whatever the mode, so a new mode gets its own part only after the
    // old one is released.
    if (subLesson) return;
    subLesson = MakeModePart(curEnvData);
    if (auto* window = GetMainWindowIfNecessary()) window->RefreshUI();
}

void Advanced::ReStart() {
    Lesson::ReStart();
    if (mode == LessonMode::Exercise)
        if (auto* camera = cameraController.get()) camera->SwitchTo(CameraType::InVehicle);
    // After a mode switch, which released the old part, the new mode's part starts here.
    if (!subLesson) {
        CreateSubLessonIfNecessary();
        if (subLesson) subLesson->Start();
    }
}

void Advanced::CreateUIConfig() {
    Lesson::CreateUIConfig();
    // These flags are set after the base call, so they have the last word over its choices.
    uiConfig->showEduPlaySpeedBtn = mode == LessonMode::Education;
    // The demonstration is seen from above and drives no control: neither the controls nor the mirrors show.
    uiConfig->showDrivingControls = mode != LessonMode::Education;
    uiConfig->showRearMirrorUI = mode != LessonMode::Education;
}

// --- The demonstration ---

AdvancedPracticeEducation::AdvancedPracticeEducation(scene::SceneObject* eduRoot, SpawnPoint spawnPoint)
    : Education(eduRoot, spawnPoint, {}) {}

void AdvancedPracticeEducation::onTimelineAssetLoaded(std::shared_ptr<const animation::Timeline> asset) {
    // The base binds nothing without an asset: it takes the root's player, hears its stop, stops and rewinds it,
    // and plays at once when the start tip is switched off.
    Education::onTimelineAssetLoaded(std::move(asset));
}

void AdvancedPracticeEducation::Start() {
    if (auto* scene = activeScene())
        if (auto* lighting = scene->findComponent<render::SceneLighting>(true))
            lighting->environment.fog.enabled = false;
    // Goes on as if the learner had clicked the start tip.
    OnEduTipClicked();
}

// --- The practice run ---

AdvancedExercise::AdvancedExercise(VeskVehicle* vehicle, SpawnPoint spawnPoint,
                                   std::shared_ptr<const TrafficVehiclePool> pool)
    : Exercise(vehicle, spawnPoint), vehiclePool(std::move(pool)) {}

void AdvancedExercise::Start() {
    // An empty handle means no earlier run has left traffic behind, so it is set up afresh,
    // provided there is a car to centre it on. Otherwise the manager and holder put to sleep by
    // `Release` are woken.
    if (!TrafficManagerObj) {
        auto* car = vehicle();
        if (car)
            TrafficManager::Init(car->object(), kVehicleCount, vehiclePool, kAddDistance, kRemoveDistance, kNoLights,
                                 kNoLights);
        return;
    }
    TrafficManagerObj->setActive(true);
    if (auto* holder = TrafficHolderObj.get()) holder->setActive(true);
}

void AdvancedExercise::ReStart() {
    // The circle lies round the spawn point, not round the car's present place, to make room where
    // the run begins again.
    if (auto* traffic = sceneTraffic()) traffic->ClearCircle(spawnPoint_.position, kClearAtRestart);
    isFinished = false;
}

void AdvancedExercise::SetFinish() {
    Exercise::SetFinish();
    isFinished = true;
}

void AdvancedExercise::Release() {
    auto* scene = activeScene();
    // The handles are filled before anything is deactivated, because the next `Start` decides by
    // them: with the manager's handle left empty it would set up traffic a second time instead of
    // waking this one.
    if (!TrafficManagerObj && scene)
        if (auto* traffic = scene->findComponent<TrafficManager>(true))
            TrafficManagerObj = Handle<scene::SceneObject>(&traffic->object());
    if (!TrafficHolderObj && scene)
        if (auto* holder = scene->find(TrafficManager::kHolderName))
            TrafficHolderObj = Handle<scene::SceneObject>(holder);
    if (auto* manager = TrafficManagerObj.get()) manager->setActive(false);
    if (auto* holder = TrafficHolderObj.get()) holder->setActive(false);
}

}  // namespace vesk
