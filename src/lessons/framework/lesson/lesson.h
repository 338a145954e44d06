#pragma once
/// Base of every lesson of a lesson scene. It owns the current mode part, the run's score sheet and the driving
/// screen's configuration, puts the kept car on its spawn point and ties it to the scene's cameras. The launcher
/// makes it through `Lesson::Create`, which constructs, then runs the base's set-up (which reaches the concrete
/// lesson's `GetSpawnPoint`, `SetMode` and `CreateUIConfig`), then the concrete lesson's own `OnCreated`.
///
/// Restart, mode switches, exit, continue and the end of a run are here too: a restart clears the pending result of
/// a run that has just ended and the "continued" flag, so that a fresh run is never shown or examined as the old one.

#include <any>
#include <memory>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/task.h"
#include "engine/scene/scene_object.h"
#include "foundation/data/env_data.h"
#include "foundation/data/lesson_catalogue.h"
#include "foundation/data/lesson_enums.h"
#include "foundation/data/lesson_type.h"
#include "lessons/framework/exam/deduction.h"
#include "lessons/framework/exam/exam_data.h"
#include "lessons/framework/lesson/lesson_main_window.h"
#include "lessons/framework/lesson/lesson_ui_manager.h"
#include "lessons/framework/lesson/sub_lesson.h"
#include "lessons/framework/views/lesson_camera_views.h"
#include "vehicle/cameras/vehicle_camera_controller.h"
#include "vehicle/input/ui_config.h"

namespace vesk {

/// The scene's parts handed to every lesson.
struct LaunchData {
    Handle<scene::SceneObject> eduRoot;
    LessonUIManager* uiManager = nullptr;
    Handle<VehicleCameraController> cameraController;
    std::any envData;  ///< the area data asset: `shared_ptr` of `BasicPracticeEnvData`, `K2EnvData` or `K3EnvData`
    std::any envIndicatorData;
    std::any miscData;  ///< deduction tables and lesson-only data
    std::any sceneMiscData;
};

class Lesson : public Trackable {
public:
    static constexpr float kDefaultFinishDelay = 1.5f;  ///< s from the end of a run to its result

    Lesson(const LaunchData& launchData, LessonType lesson, Chapter chapter);
    ~Lesson() override;

    template <class T, class... A>
    static std::unique_ptr<T> Create(A&&... args) {
        auto made = std::make_unique<T>(std::forward<A>(args)...);
        Lesson& base = *made;
        base.InitBase();
        base.OnCreated();
        return made;
    }

    virtual ExamTimer* timmer() const { return subLesson ? subLesson->timmer() : nullptr; }
    /// The demonstration for the gearbox in use: the only one, or [manual, automatic].
    virtual AssetRef timelineAsset() const;
    virtual float ExerciseFinishDelay() const { return exerciseFinishDelay_; }
    virtual void ExerciseFinishDelay(float seconds) { exerciseFinishDelay_ = seconds; }

    virtual void Start();
    /// Frees the lesson; a second call does nothing.
    virtual void Release();
    virtual void SetMode(LessonMode value);
    virtual void Update();
    /// Each acts once: a second `Pause` keeps the state of the first, a `Resume` without a pause does nothing.
    virtual void Pause();
    virtual void Resume();

    virtual void ReStart();
    virtual void OnTransitionFinished() {}
    virtual void SwitchToEducation();
    virtual void SwitchToExercise();
    virtual void SwitchToExam();
    virtual void SwitchMode(LessonMode value);
    virtual void Exit();
    virtual void OnEduTipClicked();
    virtual void ShowIndicator(bool) {}
    virtual void SetRoute(int index);
    virtual SubLessonPtr CreateEducation(const EnvData*) { return nullptr; }
    virtual void OnEduFinished();
    virtual SubLessonPtr CreateExercise(const EnvData*) { return nullptr; }
    virtual void OnExerciseStarted() {}
    virtual void OnExerciseFinished();
    virtual SubLessonPtr CreateExam(const EnvData*) { return nullptr; }
    virtual void OnExamStarted() {}
    virtual void OnExamFinished();
    /// The part of the current mode for `area`, made by `CreateEducation`, `CreateExercise` or `CreateExam`, with its
    /// finish reported to this lesson and, for a demonstration, the chosen play speed applied; none for a mode without
    /// a part.
    SubLessonPtr MakeModePart(const EnvData* area);
    virtual void Continue();
    virtual void CreateUIConfig();
    /// The world spawn point of a route; the base ignores the index.
    virtual SpawnPoint GetSpawnPoint(int index);

    void ForceFinish();
    void SetEduPlaySpeed(float speed);
    /// The demonstration speed the learner chose last; a new demonstration part starts at it.
    float eduPlaySpeed() const { return eduPlaySpeed_; }
    void SwitchToFinishWindow(float delay);
    /// Whether a result is waiting for its delay.
    bool finishPending() const { return finishRoutine_.valid() && !finishRoutine_.done(); }

    ExamData& examData();
    const ExamDataPtr& sharedExamData();
    /// Takes a fault an examiner reported, by the one rule of `DeductionRules`, unless the run has finished and its
    /// finish was not continued: a recorded fault with the car's photo from above, the examiner's line queued, an
    /// exam below the pass mark ended at once, and where `showScore` (the whole tests) the new score on the screen.
    void Deduct(const Deduction& fault, bool showScore);
    bool isK3RealEnv() const;
    bool IsShouldUpdate() const { return !isPaused && !isReleased && (!isFinished || isFinishContinued); }
    const EnvData* GetCurEnvData() const;
    void ConnectVehicleAndCamera();
    LessonMainWindow* GetMainWindowIfNecessary();
    void EnableTopAndRearCamera();
    void DisableTopAndRearCamera();
    /// The top view, made on first need; none while there is no main window.
    TopViewManager* topViewManager() { return cameraViews_.topViewManager(); }
    /// The top and side pictures of this lesson, freed with it.
    LessonCameraViews& cameraViews() { return cameraViews_; }

    LessonUIManager* uiManager = nullptr;
    Handle<scene::SceneObject> eduRoot;
    LessonMode mode = LessonMode::Invalid;
    LessonType lesson = LessonType::Invalid;
    Chapter chapter = Chapter::Invalid;
    SubLessonPtr subLesson;
    bool isPaused = false, isFinished = false, isFinishContinued = false, isReleased = false, isExited = false;
    std::shared_ptr<UIConfig> uiConfig;
    Handle<VehicleCameraController> cameraController;
    std::any rawEnvData, rawMiscData;
    const ui::LessonData* curLessonData = nullptr;
    const EnvData* curEnvData = nullptr;
    std::any envIndicatorData, sceneMiscData;
    SpawnPoint spawnPoint;

protected:
    static constexpr std::string_view kEduBeginTip = "Audio/EduBeginTip";
    /// The demonstration's start tip, announced, for the learner to touch; with the tip switched off in the settings
    /// the demonstration starts at once.
    void OfferEduBeginTip();
    /// The concrete lesson's own construction, after the base's set-up.
    virtual void OnCreated() {}
    /// Drops the mode part at the end of the frame: it may be releasing from inside its own callback.
    void dropSubLesson();

private:
    void InitBase();
    Task<> finishAfter(float delay);
    void showFinish();
    void cancelPendingFinish();
    void applyEduPlaySpeed();

    Handle<LessonMainWindow> mainWindow_;
    LessonCameraViews cameraViews_;
    ExamDataPtr examDataInner_;
    float exerciseFinishDelay_ = kDefaultFinishDelay;
    Task<> finishRoutine_;
    bool showingFinish_ = false;
    float eduPlaySpeed_ = 1;  ///< the demonstration speed the learner chose
};

using LessonPtr = std::unique_ptr<Lesson>;

}  // namespace vesk
