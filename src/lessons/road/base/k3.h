#pragma once
/// Base of every road lesson: it finds the road map of the scene, places the car at the item's spawn point, makes
/// the mode part in the first frame that has the map, plays the item's start and finish announcements, takes the
/// examiners' faults (every recorded road fault ends an exam), and passes the traffic light whose zone the car is in
/// to the checklist and to a mode part that judges red lights.

#include <memory>
#include <optional>

#include "engine/core/handle.h"
#include "engine/core/task.h"
#include "foundation/data/kou_fen.h"
#include "foundation/data/kou_fen_tables.h"
#include "foundation/data/road_env_data.h"
#include "lessons/framework/lesson/lesson.h"
#include "lessons/framework/steps/k3_exam_steps.h"
#include "lessons/road/base/k3_indicator_manager.h"
#include "lessons/road/network/road_data.h"
#include "lessons/road/network/road_traffic_light.h"

namespace vesk {

class K3 : public Lesson {
public:
    using ExamSteps = K3ExamSteps;

    static constexpr float kInitScoreDelay = 1.0f;  ///< s before the whole test shows its score

    K3(const LaunchData& launchData, LessonType lesson);
    ~K3() override;

    void Update() override;
    void ReStart() override;
    /// Also stops the score display still waiting and lets the kept car and the lights forget this lesson.
    void Release() override;
    /// Makes the demonstration at once and offers its start tip, as the lesson's first start does.
    void SwitchToEducation() override;
    void OnExerciseStarted() override;
    void OnExerciseFinished() override;
    void OnExamStarted() override;
    /// Once per run: a fault and the item's end in one frame end it once.
    void OnExamFinished() override;
    void CreateUIConfig() override;
    SpawnPoint GetSpawnPoint(int index) override;

    /// The lane and the m back from the item's start of a lesson's spawn point.
    static std::pair<InnerOrOuterLane, float> SpawnPlace(LessonType lesson);

    /// The deduction entry of every road examiner.
    virtual void OnKouFen(K3KouFen code, int points);

    /// The road map of the running scene, on its object "RoadData"; null, with an error, when there is none.
    static RoadData* getRoadData();
    /// The scene's road deduction table; null when the lesson's misc data is of another kind.
    const K3ExamTextAudio* k3ExamTextAudio() const;
    /// The scene's road-item areas; null when the scene's area asset is of another kind.
    const K3EnvData* envData() const;
    void PlayLessonFinishAudio();
    /// The lesson's guide marks, made on the first request; the flag changes nothing.
    K3IndicatorManager* GetIndicatorManager(bool edu);

    void OnEnterTrafficLight(TrafficLight& light);
    void OnTrafficLightStateChange(TrafficLightState state);
    void OnLeaveTrafficLight();

    /// The area handed to the part factories: none except for the preparing and night-lighting items.
    const EnvData* curEnv = nullptr;
    Handle<RoadData> roadData;
    /// The item's run has begun: the car front is in its start zone.
    bool started = false;
    Handle<RoadTrafficLight> curTrafficLight;
    std::unique_ptr<K3IndicatorManager> indicatorManager;

protected:
    void OnCreated() override;
    /// Once per driven run: the start announcement when the item's start test holds.
    virtual void StartWhenEntered();
    /// Whether the car front is in the item's start zone; the road map's by default.
    virtual bool InStartZone(Vec3 front) const;
    /// The lesson type whose places on the road map this lesson uses.
    LessonType roadLesson() const;
    /// Makes the mode part of the lesson's mode when there is none and the map exists.
    void CreateSubLessonIfNecessary();
    Task<> SetInitScore();
    void showLight(TrafficLightState state);

private:
    void forgetCar();

    Task<> initScore_;
};

}  // namespace vesk
