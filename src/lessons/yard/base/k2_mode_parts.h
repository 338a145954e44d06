#pragma once
/// The three mode parts of a yard item: the demonstration (`K2Education`), the helped run (`K2Exercise`) and the
/// examined run (`K2Exam`). Each keeps a list of per-frame components, the stop timer first and, where the item has
/// one, its count-down after it, and updates them before the item's phase detection and examiner. An item's own parts
/// derive from these and add their detection, examiner and guide marks.

#include <functional>
#include <memory>
#include <vector>

#include "foundation/data/kou_fen.h"
#include "foundation/scene/scene_misc_data.h"
#include "lessons/framework/components/component.h"
#include "lessons/framework/components/exam_timer.h"
#include "lessons/framework/components/stop_timing_component.h"
#include "lessons/framework/lesson/sub_lesson.h"

namespace vesk {

/// The yard's stop thresholds: the phase detections take the first, the stay rules the second.
inline constexpr float kYardShortStop = 0.1f;  ///< s
inline constexpr float kYardLongStop = 2.0f;   ///< s

/// A list of components updated in order, and how a part makes its stop timer and count-down on first need.
class YardComponents {
public:
    explicit YardComponents(std::size_t capacity = 3) { list_.reserve(capacity); }
    void Update();
    /// Releases every component and empties the list.
    void Clear();
    template <class T>
    T& Append(std::unique_ptr<T> component) {
        T& made = *component;
        list_.push_back(std::move(component));
        return made;
    }
    const std::vector<std::unique_ptr<Component>>& list() const { return list_; }

private:
    std::vector<std::unique_ptr<Component>> list_;
};

class K2Education : public Education {
public:
    K2Education(scene::SceneObject* eduRoot, SpawnPoint spawnPoint, AssetRef timeline, int envIndex,
                K2SceneMiscData* sceneMiscData);

    void Update() override;
    void Release() override;
    void Reset() override {}
    virtual void SetEnvIndex(int index) { envIndex_ = index; }
    virtual void OnVehicleStopped(float, int) {}
    /// Switches the yard's kerbs, so that the demonstration car passes them freely.
    void EnableCurbCollider(bool enabled);

    StopTimingComponent* stopTimingComponent() const { return stopTimingComponent_; }
    int envIndex() const { return envIndex_; }
    const YardComponents& components() const { return components_; }

protected:
    /// Binds the narration track beside the base's car, controls and caption tracks.
    void LoadAndBingTimeline(std::shared_ptr<const animation::Timeline> asset) override;

    YardComponents components_;
    StopTimingComponent* stopTimingComponent_ = nullptr;
    int envIndex_ = -1;
    Handle<K2SceneMiscData> sceneMiscData_;
};

/// What the driven parts share: the component list with its stop timer and count-down, and the fault and finish
/// callbacks.
template <class Base>
class K2DrivenPart : public Base {
public:
    K2DrivenPart(VeskVehicle* vehicle, SpawnPoint spawnPoint) : Base(vehicle, spawnPoint) {}

    void Update() override {
        Base::Update();
        components_.Update();
    }
    void Release() override {
        Base::Release();
        components_.Clear();
        stopTimerInner_ = nullptr;
        examTimerInner_ = nullptr;
    }
    ExamTimer* timmer() override { return examTimerInner_; }

    virtual void OnKouFen(C1C2KouFen code);
    virtual void OnFinish();

    /// Made and appended on first need.
    StopTimingComponent& stopTimer() {
        if (!stopTimerInner_)
            stopTimerInner_ = &components_.Append(
                std::make_unique<StopTimingComponent>(this->vehicle(), kYardShortStop, kYardLongStop));
        return *stopTimerInner_;
    }
    ExamTimer& examTimer() {
        if (!examTimerInner_) examTimerInner_ = &components_.Append(std::make_unique<ExamTimer>(this->vehicle()));
        return *examTimerInner_;
    }
    /// The count-down back to idle and hidden: a fresh run is not charged for the old run's clock.
    void ResetItemTimer() {
        if (examTimerInner_) examTimerInner_->Reset();
    }
    const YardComponents& components() const { return components_; }

    std::function<void(C1C2KouFen)> kouFenCallback;

protected:
    YardComponents components_;
    StopTimingComponent* stopTimerInner_ = nullptr;
    ExamTimer* examTimerInner_ = nullptr;
};

class K2Exercise : public K2DrivenPart<Exercise> {
public:
    K2Exercise(VeskVehicle* vehicle, SpawnPoint spawnPoint, int envIndex);
    int envIndex() const { return envIndex_; }

protected:
    int envIndex_ = -1;
};

class K2Exam : public K2DrivenPart<Exam> {
public:
    K2Exam(VeskVehicle* vehicle, SpawnPoint spawnPoint);
    void Release() override;
};

extern template class K2DrivenPart<Exercise>;
extern template class K2DrivenPart<Exam>;

}  // namespace vesk
