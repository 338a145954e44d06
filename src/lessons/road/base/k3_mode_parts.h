#pragma once
/// The three mode parts of a road item: the demonstration (`K3Education`), in which the lesson car drives itself
/// along the item's authored path once a preparation timeline (where the item has one) has played, and the helped
/// and examined runs (`K3Exercise`, `K3Exam`), which pass their examiner's faults and end on. An item's own parts
/// derive from these, or are made from them by `K3ItemPart`.

#include <functional>
#include <memory>

#include "engine/core/task.h"
#include "engine/scene/component.h"
#include "foundation/data/kou_fen.h"
#include "lessons/framework/lesson/sub_lesson.h"
#include "lessons/road/network/edu_path.h"
#include "lessons/road/network/road_traffic_light.h"
#include "vehicle/car/demo_path.h"

namespace vesk {

class K3Education : public Education {
public:
    /// `timeline`: a preparation timeline played before the path drive starts, or none.
    K3Education(scene::SceneObject* eduRoot, SpawnPoint spawnPoint, AssetRef timeline);
    ~K3Education() override;

    /// Loads the timeline, finds the lesson's path and puts the car at its start; the lesson calls it once the part
    /// is made.
    void Init();

    void Update() override;
    void Pause() override;
    /// Drives on only a drive that has begun and not ended.
    void Resume() override;
    void ReStart() override;
    void Release() override;
    void OnEduTipClicked() override;
    void SetPlaySpeed(float speed) override;
    /// Called once the path is driven; an item may run a closing step before it calls `callback`.
    virtual void PostUpdate(std::function<void()> callback);

    /// The path drive advances only while this is set.
    bool update = false;
    /// False while a preparation timeline still plays.
    bool prepareFinished = true;
    EduPathData eduData;
    /// Whether the scene holds this lesson's path.
    bool hasPath() const { return hasPath_; }
    /// Whether the path has been driven to its end in this run.
    bool ended() const { return ended_; }

protected:
    void LoadAndBingTimeline(std::shared_ptr<const animation::Timeline> asset) override;
    void OnTimelineFinished() override;
    /// Whether the part was made with a timeline; a restart plays it again from its start.
    bool hasTimeline() const { return hasTimeline_; }

private:
    void startPath();

    bool hasPath_ = false;
    bool hasTimeline_ = false;
    bool begun_ = false;  ///< the learner has let the demonstration start
    bool ended_ = false;
};

/// Reports a fault with the points the examiner gives it, and the end of the run.
template <class Base>
class K3DrivenPart : public Base {
public:
    K3DrivenPart(VeskVehicle* vehicle, SpawnPoint spawnPoint) : Base(vehicle, spawnPoint) {}

    void Init() {}
    virtual void OnKouFen(K3KouFen code, int points);
    virtual void OnFinish();

    std::function<void(K3KouFen, int)> kouFenCallback;
};

class K3Exercise : public K3DrivenPart<Exercise> {
public:
    using K3DrivenPart<Exercise>::K3DrivenPart;
};

class K3Exam : public K3DrivenPart<Exam> {
public:
    using K3DrivenPart<Exam>::K3DrivenPart;
    void Release() override;
};

extern template class K3DrivenPart<Exercise>;
extern template class K3DrivenPart<Exam>;

/// A mode part that judges red lights: the road lesson passes it each change of the light whose zone the car is in.
class TrafficLightStateListener {
public:
    virtual ~TrafficLightStateListener() = default;
    virtual void TrafficLightStateChanged(TrafficLightState state) = 0;
};

}  // namespace vesk
