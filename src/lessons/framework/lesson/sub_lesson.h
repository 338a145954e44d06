#pragma once
/// A lesson runs one mode part at a time: a narrated demonstration (`Education`), a helped practice run
/// (`Exercise`) or an examined run (`Exam`). The lesson speaks to it only through `SubLesson`; the item families
/// derive their parts from the three bases here.

#include <functional>
#include <memory>

#include "engine/animation/timeline.h"
#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/scene/scene_object.h"
#include "foundation/data/asset_ref.h"
#include "foundation/data/env_data.h"
#include "lessons/framework/components/exam_timer.h"
#include "vehicle/car/vesk_vehicle.h"

namespace vesk {

class DirectorComponent;

class SubLesson : public Trackable {
public:
    ~SubLesson() override = default;
    virtual void Start() = 0;
    virtual void Update() = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void ReStart() = 0;
    virtual void Release() = 0;
    /// A change of route.
    virtual void Reset() = 0;
    /// Ends a run at once, as its own end would.
    virtual void ForceFinish() = 0;
    virtual void SetEnv(const EnvData* envData, int index) = 0;
    virtual bool IsRealStarted() const = 0;
    virtual void IsRealStarted(bool started) = 0;
    /// The part's exam count-down, or none.
    virtual ExamTimer* timmer() { return nullptr; }
};

using SubLessonPtr = std::unique_ptr<SubLesson>;

/// The demonstration player: loads the lesson's timeline, binds its tracks to the car, the camera, the caption and
/// the sound, waits at its first frame for the learner's touch on the start tip, and calls back when it stops.
class Education : public SubLesson {
public:
    Education(scene::SceneObject* eduRoot, SpawnPoint spawnPoint, AssetRef timelineAsset);
    ~Education() override;

    /// Loads the timeline; the factory of the families calls it after construction.
    void Init();

    void Start() override;
    void Update() override {}
    void Stop() override {}
    void Pause() override;
    void Resume() override;
    void ReStart() override;
    void Release() override;
    void Reset() override {}
    void ForceFinish() final {}
    void SetEnv(const EnvData*, int) override {}
    bool IsRealStarted() const override { return isRealStarted_; }
    void IsRealStarted(bool started) override { isRealStarted_ = started; }

    /// Starts the demonstration at the chosen speed; a touch before the timeline has loaded plays it once loaded.
    virtual void OnEduTipClicked();
    virtual void SetPlaySpeed(float speed);
    float playSpeed() const { return playSpeed_; }

    std::function<void()> finishCallback;
    animation::Director* timeline() const;
    bool loaded() const { return loaded_; }

protected:
    virtual void onTimelineAssetLoaded(std::shared_ptr<const animation::Timeline> asset);
    virtual void LoadAndBingTimeline(std::shared_ptr<const animation::Timeline> asset);
    virtual void OnTimelineFinished();
    static void SetTimelineSpeed(animation::Director* director, float speed);

    Handle<scene::SceneObject> eduRoot_;
    SpawnPoint spawnPoint_;
    AssetRef timelineAsset_;

private:
    Task<> loadTimeline();
    void subscribe();
    void play();

    Handle<VeskVehicle> puppetCar_;
    Handle<DirectorComponent> director_;
    Connection finished_;
    Connection markers_;
    Task<> loading_;
    bool holdsAsset_ = false;
    bool loaded_ = false;
    bool tipClicked_ = false;
    bool released_ = false;
    float playSpeed_ = 1;
    bool isRealStarted_ = true;
};

/// The shared part of a driven run: the car, the spawn point and the finish callback.
class DrivenPart : public SubLesson {
public:
    DrivenPart(VeskVehicle* vehicle, SpawnPoint spawnPoint) : vehicle_(vehicle), spawnPoint_(spawnPoint) {}
    void Start() override {}
    void Update() override {}
    void Stop() override {}
    void Pause() override {}
    void Resume() override {}
    void ReStart() override {}
    void Release() override {}
    void Reset() override {}
    void ForceFinish() final { SetFinish(); }
    void SetEnv(const EnvData*, int) override {}
    bool IsRealStarted() const override { return isRealStarted_; }
    void IsRealStarted(bool started) override { isRealStarted_ = started; }
    /// Calls the finish callback, each time it is asked.
    virtual void SetFinish();

    std::function<void()> finishCallback;
    VeskVehicle* vehicle() const { return vehicle_.get(); }

protected:
    Handle<VeskVehicle> vehicle_;
    SpawnPoint spawnPoint_;

private:
    bool isRealStarted_ = true;
};

class Exercise : public DrivenPart {
public:
    using DrivenPart::DrivenPart;
};

class Exam : public DrivenPart {
public:
    using DrivenPart::DrivenPart;
    void Init() {}
    /// Drops the finish callback and the car.
    void Release() override;
};

}  // namespace vesk
