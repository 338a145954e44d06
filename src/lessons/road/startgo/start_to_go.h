#pragma once
/// Starting off (lesson 252): from a standstill at the roadside, parked in neutral with the handbrake on, the
/// learner looks back to the left, signals left, puts in first gear, lets the handbrake off and moves off. Its
/// demonstration first plays the preparation timeline, then drives off along the item's path.

#include "lessons/road/base/k3_item.h"
#include "lessons/road/startgo/start_to_go_examiner.h"

namespace vesk {

class StartToGoEducation : public K3Education {
public:
    StartToGoEducation(scene::SceneObject* eduRoot, SpawnPoint spawnPoint, AssetRef timeline);
    /// The car waits again until the preparation has played.
    void ReStart() override;

protected:
    void onTimelineAssetLoaded(std::shared_ptr<const animation::Timeline> asset) override;
};

using StarToGoExercise = K3ItemPart<K3Exercise, StartToGoExaminer>;
using StartToGoExam = K3ItemPart<K3Exam, StartToGoExaminer>;

class StartToGo : public K3Item<StartToGoEducation, StarToGoExercise, StartToGoExam> {
public:
    static constexpr float kSpawnBack = 2.0f;  ///< m before the item's start

    explicit StartToGo(const LaunchData& launchData);

    void CreateUIConfig() override;
    SpawnPoint GetSpawnPoint(int index) override;

protected:
    AssetRef EducationTimeline() const override { return timelineAsset(); }
};

}  // namespace vesk
