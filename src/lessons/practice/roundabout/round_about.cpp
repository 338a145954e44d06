/*
 * Runs the roundabout lesson from the choice of a task to the drive out through its exit. Starting
 * a run hooks the car's trigger events, opens the task picker and switches the fog on. The chosen
 * id then selects the spoken prompt, the marks on the ground and the name of the finish zone that
 * ends the run. Release takes back the hook, the picker and the marks. The window, the guides and
 * the run itself are reached through handles that are checked at each use, because callbacks and
 * delayed steps may come after they are gone.
 */
#include "lessons/practice/roundabout/round_about.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/assets/asset_store.h"
#include "engine/core/log.h"
#include "engine/render/scene/lights.h"
#include "engine/scene/world.h"
#include "foundation/data/context.h"
#include "lessons/framework/launcher/lesson_table.h"
#include "lessons/framework/lesson/director_component.h"
#include "vehicle/car/vesk_vehicle.h"

namespace vesk {

namespace {
constexpr float kFacingAway = 90;  // degrees between a finish zone's way out and the car at which it is ignored
constexpr float kLengthy = 1e-5f;  // a direction shorter than this has no angle

scene::Scene* activeScene() {
    auto* world = scene::World::current();
    return world ? &world->activeScene() : nullptr;
}

void setFog(bool on) {
    if (auto* scene = activeScene())
        if (auto* lighting = scene->findComponent<render::SceneLighting>(true)) lighting->environment.fog.enabled = on;
}

// The angle in degrees, from 0 to 180; 0 when either vector is too short to have a direction.
float angleBetween(Vec3 a, Vec3 b) {
    float lengths = glm::length(a) * glm::length(b);
    if (lengths < kLengthy) return 0;
    // Rounding can push the quotient just past 1 or -1, where acos would give NaN, hence the
    // clamp.
    return std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)) * kRadToDeg;
}

// Returns a shared pointer, so the receiver helps keep the record alive. Both pointer types are
// tried because any_cast needs the exact stored type; anything else gives null.
template <class T>
std::shared_ptr<const T> asShared(const std::any& data) {
    if (auto* shared = std::any_cast<std::shared_ptr<const T>>(&data)) return *shared;
    if (auto* shared = std::any_cast<std::shared_ptr<T>>(&data)) return *shared;
    return nullptr;
}
}  // namespace

// The ids tie several things together: id k plays prompt k + 1, shows the marks in `task`k and
// waits for the zone "TaskFinish"k. Renumbering a task means changing all of them.
const std::vector<TaskItem>& TaskData::data() {
    static const std::vector<TaskItem> tasks{
        {0, "环岛右转", "环岛右转，即从环岛第1出口驶出"},
        {1, "环岛直行", "环岛直行，即从环岛第2出口驶出"},
        {2, "环岛左转", "环岛左转，即从环岛第3出口驶出"},
        {3, "环岛掉头", "环岛掉头，即从环岛第4出口驶出"},
    };
    return tasks;
}

// --- Guide marks and voice ---

void RoundAboutGuidersManager::Show(int task) {
    // Only switches marks on. The caller runs HideAll first, or the marks of an earlier choice
    // would stay beside the new ones.
    const std::vector<Handle<scene::SceneObject>>* marks = nullptr;
    switch (task) {
        case 0: marks = &task0; break;
        case 1: marks = &task1; break;
        case 2: marks = &task2; break;
        case 3: marks = &task3; break;
        default: return;
    }
    for (const auto& mark : *marks)
        if (auto* o = mark.get()) o->setActive(true);
}

void RoundAboutGuidersManager::HideAll() {
    for (const auto* marks : {&task0, &task1, &task2, &task3})
        for (const auto& mark : *marks)
            if (auto* o = mark.get()) o->setActive(false);
}

void RoundAboutExerciseAudio::Play(RoundAboutExerAudioType type) {
    // The list is read at the first prompt and then kept. After a failed load audioData is still
    // empty, so the next prompt tries again.
    if (!audioData) {
        try {
            auto& store = assets::AssetStore::main();
            auto json = store.readJson(store.pathOf(std::string(audioDataId)));
            data::SimpleArrayData list;
            for (const auto& line : json.at("data")) list.data.push_back(AssetRef{line.get<std::string>()});
            // Assigned only once every line has been read, so an entry that throws leaves no
            // half-filled list behind.
            audioData = std::move(list);
        } catch (const std::exception& e) {
            log::error("The roundabout's prompts did not load: {}", e.what());
            return;
        }
    }
    const AssetRef* entry = audioData->get(static_cast<int>(type));
    if (!entry || !entry->isSet()) return;
    AudioClip clip = AudioClips::Spoken(*entry);
    if (!clip) return;
    AudioBase::Play(std::move(clip), true);
}

// --- The demonstration ---

RoundAboutEducation::RoundAboutEducation(scene::SceneObject* eduRoot, SpawnPoint spawnPoint,
                                         Handle<VehicleCameraController> controller)
    : AdvancedPracticeEducation(eduRoot, spawnPoint), cameraController(std::move(controller)) {
    // The timeline is already in the scene, so there is no asset to wait for and the hook is
    // called directly. Inside a constructor the call cannot reach an override in a class derived
    // from this one.
    onTimelineAssetLoaded(nullptr);
}

void RoundAboutEducation::Start() {
    AdvancedPracticeEducation::Start();
    if (auto* camera = cameraController.get()) camera->SwitchTo(CameraType::SceneViewing_FirstView);
}

// --- The practice run ---

RoundAboutExercise::RoundAboutExercise(LessonMainWindow* window, VeskVehicle* vehicle, SpawnPoint spawnPoint,
                                       std::shared_ptr<const TrafficVehiclePool> pool)
    : AdvancedExercise(vehicle, spawnPoint, std::move(pool)), mainWindow(window) {}

void RoundAboutExercise::Start() {
    AdvancedExercise::Start();
    if (auto* car = vehicle()) {
        // The callback sits on the car, which can outlast this run, so it captures a handle and
        // looks the run up at each event instead of keeping `this`.
        Handle<SubLesson> self(this);
        car->TriggerEnterCallback = [self](physics::Collider& collider) {
            if (auto* part = dynamic_cast<RoundAboutExercise*>(self.get())) part->onTriggerEnter(collider);
        };
    }
    // The voice is quietened before the picker speaks, so that its prompt is heard whole.
    if (auto* audio = RoundAboutExerciseAudio::Instance()) audio->Pause(true);
    // Kept in a member so that Release can stop a picker that is still waiting.
    pendingShow_ = showTasksAfter(0);
    if (auto* scene = activeScene())
        if (auto* o = scene->find(RoundAboutGuidersManager::kObjectName))
            guidersManager = Handle<RoundAboutGuidersManager>(o->getComponent<RoundAboutGuidersManager>());
    setFog(true);
}

Task<> RoundAboutExercise::showTasksAfter(int delayMs) {
    // The delay is in milliseconds: 800 waits 0.8 s, and 0 skips the wait.
    if (delayMs > 0) co_await Seconds(static_cast<float>(delayMs) / 1000.0f);
    if (auto* audio = RoundAboutExerciseAudio::Instance()) audio->Play(RoundAboutExerAudioType::SelectTask);
    if (auto* window = mainWindow.get()) {
        Handle<SubLesson> self(this);
        window->ShowTasks(TaskData::data(), [self](int taskId) {
            if (auto* part = dynamic_cast<RoundAboutExercise*>(self.get())) part->onTaskSelected(taskId);
        });
    }
}

// Choosing id 2, for example, plays GoTurnLeft (prompt 3) and shows the marks of task2. A later
// choice replaces the earlier one, marks included.
void RoundAboutExercise::onTaskSelected(int taskId) {
    curTaskId = taskId;
    if (auto* audio = RoundAboutExerciseAudio::Instance())
        audio->Play(static_cast<RoundAboutExerAudioType>(taskId + 1));
    if (auto* guides = guidersManager.get()) {
        guides->HideAll();
        guides->Show(taskId);
    }
}

void RoundAboutExercise::onTriggerEnter(physics::Collider& collider) {
    auto* zone = dynamic_cast<scene::SceneObject*>(collider.owner().get());
    std::string name = zone ? zone->name() : std::string();
    log::info("Trigger Enter: {}", name);
    // Until a task is chosen, and once the run is finished, zones are only logged.
    if (curTaskId < 0 || isFinished) return;
    auto* car = vehicle();
    Vec3 carForward = car ? car->object().forward() : Vec3(0);
    // The car must be heading roughly the zone's way: 30 degrees off still counts, while 90 or
    // more means it is crossing the zone or driving against it.
    if (angleBetween(collider.pose().forward(), carForward) >= kFacingAway) return;
    // With task 1 only "TaskFinish1" ends the run; driving through another exit's zone changes
    // nothing.
    if (name == fmt::format(fmt::runtime(kFinishTrigger), curTaskId)) SetFinish();
}

void RoundAboutExercise::SetFinish() {
    AdvancedExercise::SetFinish();
    if (auto* audio = RoundAboutExerciseAudio::Instance()) audio->Play(RoundAboutExerAudioType::Finish);
}

void RoundAboutExercise::ReStart() {
    AdvancedExercise::ReStart();
    // The picker opens again after the delay, while the marks of the last choice are hidden at
    // once.
    pendingShow_ = showTasksAfter(kRestartShowDelay);
    if (auto* guides = guidersManager.get()) guides->HideAll();
}

void RoundAboutExercise::Release() {
    // A picker still waiting to open belongs to this run.
    pendingShow_.stop();
    AdvancedExercise::Release();
    if (auto* window = mainWindow.get()) window->HideTasks();
    // Cleared so that the car no longer calls into a run that has been released.
    if (auto* car = vehicle()) car->TriggerEnterCallback = nullptr;
    if (auto* guides = guidersManager.get()) guides->HideAll();
}

// --- The lesson ---

RoundAbout::RoundAbout(const LaunchData& launchData) : Advanced(launchData, LessonType::RoundAbout) {}

SubLessonPtr RoundAbout::CreateEducation(const EnvData*) {
    return std::make_unique<RoundAboutEducation>(eduRoot.get(), spawnPoint, cameraController);
}

SubLessonPtr RoundAbout::CreateExercise(const EnvData*) {
    auto* window = GetMainWindowIfNecessary();
    // The vehicle pool is null when the scene's data holds no such record.
    return std::make_unique<RoundAboutExercise>(window, Context::vehicle.get(), spawnPoint,
                                                asShared<TrafficVehiclePool>(rawMiscData));
}

void RoundAbout::CreateUIConfig() {
    // The base call comes first because the lines below write through uiConfig. Only a practice
    // run offers the camera switch.
    Advanced::CreateUIConfig();
    uiConfig->sceneViewHighHeight = 60;
    uiConfig->showSwitchCamera = mode == LessonMode::Exercise;
}

// The index is ignored: the lesson has one spawn point, found by its path in the scene, and falls
// back to the default when it is absent.
SpawnPoint RoundAbout::GetSpawnPoint(int) {
    auto* scene = activeScene();
    auto* point = scene ? scene->find(kSpawnPoint) : nullptr;
    if (!point) {
        log::error("The scene has no {}.", kSpawnPoint);
        return SpawnPoint::Default();
    }
    Vec3 euler = eulerFromQuat(point->rotation());
    // Brings each angle into 0 to 360. The inner fmod keeps the sign, so -90 becomes 270 after
    // adding 360, and the outer one takes 30 + 360 back to 30.
    for (int i = 0; i < 3; ++i) euler[i] = std::fmod(std::fmod(euler[i], 360.0f) + 360.0f, 360.0f);
    return {point->position(), euler};
}

void addRoundAboutLesson() {
    LessonTable::Add<RoundAbout>(LessonType::RoundAbout);
}

}  // namespace vesk
