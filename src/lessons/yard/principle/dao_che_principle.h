#pragma once
/// The reverse-parking principle (lesson 216): a narrated demonstration of how the car goes when it reverses with
/// the steering wheel turned by a hand, half a turn and a full turn. The demonstration's index-value track moves the
/// lesson car along three authored paths of its rear axle; there is nothing to drive or examine.

#include <optional>

#include "engine/animation/spline.h"
#include "engine/core/task.h"
#include "lessons/yard/base/k2.h"
#include "lessons/yard/base/k2_mode_parts.h"
#include "vehicle/timeline/demonstration_tracks.h"

namespace vesk {

/// The scene's "VehicleAnimator": takes the demonstration's index (0 a hand, 1 half a turn, 2 a full turn) and its
/// value (0..1 along that path) and puts the car there, driven backwards along the path by its rear axle.
class DaoChePrincipleVehicle : public timeline::IndexValue {
public:
    /// m from the rear axle to the car's origin: half the wheelbase that the scripted moves use.
    static constexpr float kRearAxleToOrigin = 1.311801f;

    /// The three authored paths, set by the scene; each may be missing.
    std::optional<animation::Spline> oneHandContainer, halfCircleContainer, circleContainer;

    void UpdateIndexValue(int index, float value) override;
    /// Does nothing: the wheel is not shown turning.
    void updateSteerWheel(float) {}

    const std::optional<animation::Spline>& path(int index) const;

protected:
    void start() override;
    void onDestroy() override;

private:
    void moveAlong(const std::optional<animation::Spline>& path, float t);
    Task<> applyRotation();

    std::optional<animation::Spline> oneHandSpline_, halfCircleSpline_, circleSpline_;
    Quat curDir_ = identityQuat();
    bool isRotationDirty_ = false;
    Task<> rotation_;
};

class DaoChePrincipleEducation : public K2Education {
public:
    DaoChePrincipleEducation(scene::SceneObject* eduRoot, SpawnPoint spawnPoint, AssetRef timeline);

protected:
    /// Also binds the index-value track to the scene's "VehicleAnimator".
    void LoadAndBingTimeline(std::shared_ptr<const animation::Timeline> asset) override;
};

class DaoChePrinciple : public K2 {
public:
    explicit DaoChePrinciple(const LaunchData& launchData);

    /// Also puts the top view over the garage, where the three paths are drawn.
    void Start() override;
    void ReStart() override;
    SubLessonPtr CreateEducation(const EnvData* env) override;
    void CreateUIConfig() override;

protected:
    void OnCreated() override;
};

}  // namespace vesk
