#pragma once
/// Base of every yard lesson: the item's area and route, the mode part made in the first frame that has an area, the
/// go, start and finish announcements, faults with the pass mark of 80, the item's count-down on the driving screen,
/// the guide marks and the side view. One yard scene serves every item: it holds all their areas, a spawn-point
/// object per item and the extra grounds of the tunnel and the narrow road.

#include <memory>
#include <optional>

#include "engine/core/handle.h"
#include "engine/core/task.h"
#include "foundation/data/kou_fen_tables.h"
#include "foundation/data/yard_area_asset.h"
#include "foundation/data/yard_indicator_data.h"
#include "foundation/scene/scene_misc_data.h"
#include "lessons/framework/lesson/lesson.h"
#include "lessons/framework/views/lesson_camera_views.h"
#include "lessons/yard/base/k2_indicator_manager.h"

namespace vesk {

class K2 : public Lesson {
public:
    static constexpr float kGoDelay = 0.6f;         ///< s from a restart to the go announcement
    static constexpr float kInitScoreDelay = 1.0f;  ///< s before the whole test shows its score

    K2(const LaunchData& launchData, LessonType lesson, Chapter chapter = Chapter::K2);
    ~K2() override;

    void Start() override;
    /// Also stops the go announcement and the score display still waiting.
    void Release() override;
    void Update() override;
    void ReStart() override;
    void SwitchToEducation() override;
    void ShowIndicator(bool show) override;
    void SetRoute(int index) override;
    void SetMode(LessonMode value) override;
    void OnExerciseStarted() override;
    void OnExerciseFinished() override;
    void OnExamStarted() override;
    void OnExamFinished() override;
    void CreateUIConfig() override;
    SpawnPoint GetSpawnPoint(int index) override;

    virtual int curRoute();
    virtual void curRoute(int value);
    virtual void PlayStartAudio();
    virtual void CreateSubLessonIfNecessary();
    virtual void OnExerciseGo();
    virtual void OnExamGo();
    virtual void OnKouFen(C1C2KouFen code);

    /// The scene's yard areas; null when the scene's area asset is of another kind.
    const K2EnvData* envData() const;
    /// The yard's deduction table; null when the lesson's misc data is of another kind.
    const K2ExamTextAudio* k2ExamTextAudio() const;
    const K2EnvIndicatorData* envIndicatorDataOfYard() const;
    K2SceneMiscData* k2SceneMiscData() const;
    /// Guide marks are for the small cars only.
    static bool showIndicator();
    /// A new manager for the route, with the learner's switch in a practice run.
    K2IndicatorManagerPtr GetIndicatorManager(bool education, int route);
    void ShowSideView(bool show);
    /// The lesson's top and side pictures, made on first need.
    LessonCameraViews& cameraViews();
    void SetExtraEnvVisible(bool visible);
    void PlayLessonFinishAudio();
    /// Kerbs off in a demonstration, on in a driven run.
    void ApplyCurbColliders();
    /// Moves "Environment/SpawnPoints/<lesson>" onto an item's pivot, mirrored by `scale` where the item is.
    static void ModifySpawnPoints(LessonType lesson, const data::Transform& pivot, Vec3 scale);

    bool isPlayStartAudio = false;
    const EnvData* curEnv = nullptr;
    K2IndicatorManagerPtr indicatorManager;

protected:
    void OnCreated() override;
    Task<> SetInitScore();
    Task<> goAfterRestart();
    void playGo(LessonMode mode);
    void showCountDown();

    int curRoute_ = -1;

private:
    Handle<scene::SceneObject> tunnelDriving_, narrowRoadTurnAround_;
    std::unique_ptr<LessonCameraViews> cameraViews_;
    Task<> initScore_, go_;
};

}  // namespace vesk
