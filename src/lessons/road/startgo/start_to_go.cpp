/*
 * Sets up the start from a parked car: prepareFinished holds the demonstration back until its
 * preparation is over, and the lesson supplies the parked controls and the spawn point.
 */
#include "lessons/road/startgo/start_to_go.h"

namespace vesk {

StartToGoEducation::StartToGoEducation(scene::SceneObject* eduRoot, SpawnPoint spawnPoint, AssetRef timeline)
    : K3Education(eduRoot, spawnPoint, std::move(timeline)) {
    prepareFinished = !hasTimeline();
}

void StartToGoEducation::ReStart() {
    K3Education::ReStart();
    // Written after the base restart so that this value stands; a run with no timeline to play
    // must not wait.
    prepareFinished = !hasTimeline() || !timeline();
}

void StartToGoEducation::onTimelineAssetLoaded(std::shared_ptr<const animation::Timeline> asset) {
    // Without its preparation the car drives off at once rather than stand for good.
    if (!asset) prepareFinished = true;
    // The test above has to come before this move, which leaves asset empty.
    K3Education::onTimelineAssetLoaded(std::move(asset));
}

StartToGo::StartToGo(const LaunchData& launchData) : K3Item(launchData, LessonType::StartToGo) {}

void StartToGo::CreateUIConfig() {
    K3::CreateUIConfig();
    if (mode != LessonMode::Education) return;
    uiConfig->handBreakPolled = true;
    uiConfig->gear = GearEnum::GearN;
}

// The index is not used, and a missing map gives the default spawn point.
SpawnPoint StartToGo::GetSpawnPoint(int) {
    if (!roadData) roadData = Handle<RoadData>(getRoadData());
    auto* map = roadData.get();
    if (!map) return SpawnPoint::Default();
    return map->GetSpawnPoint(Context::selectedLesson.lesson, InnerOrOuterLane::Outer, kSpawnBack);
}

}  // namespace vesk
