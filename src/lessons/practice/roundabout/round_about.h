#pragma once
/// The roundabout of advanced practice: the learner drives into a roundabout among traffic and leaves it by the exit
/// of a chosen task. The demonstration is the scene's own timeline, with growing guide arrows; in practice the
/// learner picks a task, hears the way, sees that task's marks on the ground, and the run ends on driving out
/// through that exit's finish zone.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/task.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "foundation/audio/audio_base.h"
#include "foundation/data/ui_layout_tables.h"
#include "lessons/framework/lesson/task_item.h"
#include "lessons/practice/advanced/advanced.h"

namespace vesk {

/// The voice prompts, by their place in the prompt list.
enum class RoundAboutExerAudioType {
    SelectTask = 0,
    GoTurnRight = 1,
    GoStraight = 2,
    GoTurnLeft = 3,
    GoTurnAround = 4,
    Finish = 5,
    Invalid = 6,
};

/// The four tasks, in list order; a task's id is its exit less one.
struct TaskData {
    static const std::vector<TaskItem>& data();
};

/// The guide marks of each task, on the scene object "GuidersManager".
class RoundAboutGuidersManager : public scene::Component {
public:
    static constexpr std::string_view kObjectName = "GuidersManager";
    std::vector<Handle<scene::SceneObject>> task0, task1, task2, task3;

    /// Shows the marks of task `task` (0 to 3); any other does nothing.
    void Show(int task);
    void HideAll();
};

/// The roundabout's voice; one per scene.
class RoundAboutExerciseAudio : public AudioBase<RoundAboutExerciseAudio> {
public:
    static constexpr std::string_view audioDataId = "roundaboutexerciseaudio";
    RoundAboutExerciseAudio() { isGolbal = false; }

    /// Speaks prompt `type`, cutting what is spoken; a prompt missing from the list is not spoken.
    void Play(RoundAboutExerAudioType type);

private:
    std::optional<data::SimpleArrayData> audioData;
};

class RoundAboutEducation : public AdvancedPracticeEducation {
public:
    RoundAboutEducation(scene::SceneObject* eduRoot, SpawnPoint spawnPoint,
                        Handle<VehicleCameraController> cameraController);
    void Start() override;

private:
    Handle<VehicleCameraController> cameraController;
};

class RoundAboutExercise : public AdvancedExercise {
public:
    static constexpr std::string_view kFinishTrigger = "TaskFinish{}";
    static constexpr int kRestartShowDelay = 800;  ///< ms from a restart to the picker

    RoundAboutExercise(LessonMainWindow* window, VeskVehicle* vehicle, SpawnPoint spawnPoint,
                       std::shared_ptr<const TrafficVehiclePool> pool);

    void Start() override;
    void Update() override {}
    void ReStart() override;
    void Release() override;
    void SetFinish() override;

    void onTaskSelected(int taskId);
    void onTriggerEnter(physics::Collider& collider);

    int curTaskId = -1;

private:
    /// Speaks "choose a task" and opens the picker, `delayMs` from now.
    Task<> showTasksAfter(int delayMs);

    Handle<LessonMainWindow> mainWindow;
    Handle<RoundAboutGuidersManager> guidersManager;
    Task<> pendingShow_;
};

class RoundAbout : public Advanced {
public:
    static constexpr std::string_view kSpawnPoint = "Environment/SpawnPoints/RoundAbout/SpawnPoint";

    explicit RoundAbout(const LaunchData& launchData);

    SubLessonPtr CreateEducation(const EnvData* env) override;
    SubLessonPtr CreateExercise(const EnvData* env) override;
    void CreateUIConfig() override;
    SpawnPoint GetSpawnPoint(int index) override;
};

/// Adds the roundabout to the launcher's table.
void addRoundAboutLesson();

}  // namespace vesk
