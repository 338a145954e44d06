#pragma once
/// Advanced practice: lessons driven among other traffic, from the driver's seat. The learner chooses in a popup
/// at the start whether to watch the demonstration or to practise; the demonstration is a timeline the scene holds,
/// and the practice run starts the road traffic round the learner's car, clears it off the start at each restart and
/// freezes it while no run is going. Nothing is examined: a run ends with 100 points.

#include <memory>

#include "engine/core/handle.h"
#include "lessons/framework/lesson/lesson.h"
#include "lessons/practice/traffic/traffic_manager.h"

namespace vesk {

class Advanced : public Lesson {
public:
    Advanced(const LaunchData& launchData, LessonType lesson);

    void Start() override;
    void ReStart() override;
    void CreateUIConfig() override;
    /// Makes the part of the current mode when there is none: a demonstration or a practice run.
    virtual void CreateSubLessonIfNecessary();

    /// The popup's choice.
    void OnModeSelected(LessonMode mode);

protected:
    void OnCreated() override;
};

/// A demonstration on the timeline that the scene's demonstration root holds, played without a start tip.
class AdvancedPracticeEducation : public Education {
public:
    AdvancedPracticeEducation(scene::SceneObject* eduRoot, SpawnPoint spawnPoint);
    void Start() override;

protected:
    /// The scene's own timeline is already bound: stopped and rewound, it waits for `Start`.
    void onTimelineAssetLoaded(std::shared_ptr<const animation::Timeline> asset) override;
};

/// A practice run among the traffic.
class AdvancedExercise : public Exercise {
public:
    static constexpr int kVehicleCount = 10;
    static constexpr float kAddDistance = 60;     ///< m
    static constexpr float kRemoveDistance = 60;  ///< m
    static constexpr float kNoLights = -1;        ///< s of green and yellow: the ground has no signals
    static constexpr float kClearAtRestart = 10;  ///< m round the start

    AdvancedExercise(VeskVehicle* vehicle, SpawnPoint spawnPoint, std::shared_ptr<const TrafficVehiclePool> pool);

    void Start() override;
    void ReStart() override;
    void Release() override;
    void SetFinish() override;

    bool isFinished = false;
    std::shared_ptr<const TrafficVehiclePool> vehiclePool;
    /// The traffic's manager object and the scene's "TrafficHolder", kept across runs in one scene; they read as
    /// absent once that scene is gone.
    static inline Handle<scene::SceneObject> TrafficManagerObj;
    static inline Handle<scene::SceneObject> TrafficHolderObj;
};

}  // namespace vesk
