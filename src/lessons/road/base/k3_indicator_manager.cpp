/*
 * Keeps at most one guide mark per indicator type and owns it until it is replaced, destroyed or
 * cleared. Lane arrows are placed from the car's front point when their asset has loaded, so
 * creating one and seeing it in position are separate moments.
 */
#include "lessons/road/base/k3_indicator_manager.h"

#include "engine/core/enum_names.h"
#include "engine/core/log.h"

namespace vesk {

// --- LaneIndicator ---

LaneIndicator::LaneIndicator(std::string assetName, VehicleInterface* locator, const ChangeLanesEnvData& envData,
                             int /*laneIndex*/, Vec3 direction)
    : locator_(locator),
      envData_(&envData),
      dir_(direction),
      mark_(std::move(assetName), [this](scene::SceneObject*) { setPosition(); }) {}

// Only the front's distance along the area is used; its sideways place is dropped. With the front
// at local z 20, the arrow lies at 20 + kAhead, shifted by a fixed share of the lane width towards
// negative x.
Vec3 LaneIndicator::placeFor(const ChangeLanesEnvData& area, Vec3 front) {
    const float z = area.ToLocalPos(front).z;
    return area.ToWorldPos({-area.laneWidth * kLaneShare, kLift, z + kAhead});
}

// Without an arrow, car or front point the pose is left as it was.
void LaneIndicator::setPosition() {
    auto* arrow = mark_.object();
    if (!arrow || !locator_) return;
    auto front = locator_->front();
    if (!front) return;
    arrow->setPose(placeFor(*envData_, front->position()), lookRotation(dir_));
}

// --- K3IndicatorManager ---

K3IndicatorManager::K3IndicatorManager(LessonUIManager* /*uiManager*/, VehicleInterface* vehicle,
                                       const K3EnvData* envData)
    : locator_(vehicle), envData_(envData) {}

void K3IndicatorManager::Show(K3Indicator type, int laneIndex) {
    std::string_view asset;
    switch (type) {
        case K3Indicator::ChangeLane_ToLeft: asset = kToLeft; break;
        case K3Indicator::ChangeLane_ToRight: asset = kToRight; break;
        default: return;
    }
    if (!envData_) return;
    // The indicator keeps this area's address, so the area data must outlive it. The lane index is
    // passed along but the indicator ignores it.
    const auto& area = envData_->changeLanes;
    Show(type,
         std::make_unique<LaneIndicator>(std::string(asset), locator_, area, laneIndex, area.ToWorldDir(kForward)));
}

void K3IndicatorManager::Show(K3Indicator type, std::unique_ptr<Indicator> indicator) {
    if (auto found = indicators_.find(type); found != indicators_.end()) {
        log::error("Already contains indicator {}", enumName(type));
        // The one it replaces would otherwise stay on the road for good.
        if (found->second) found->second->Destroy();
    }
    indicators_[type] = std::move(indicator);
}

void K3IndicatorManager::Hide(K3Indicator type, bool destroy) {
    auto found = indicators_.find(type);
    if (found == indicators_.end()) return;
    // A mark that is only hidden keeps its entry: get still finds it, and a new Show of that type
    // replaces it with an error logged.
    if (!destroy) {
        if (found->second) found->second->Hide();
        return;
    }
    // Taken out of the map before Destroy, so the map never holds a mark that is being destroyed.
    auto mark = std::move(found->second);
    indicators_.erase(found);
    if (mark) mark->Destroy();
}

void K3IndicatorManager::HideAll() {
    auto marks = std::move(indicators_);
    // A moved-from map has no guaranteed content, so it is emptied explicitly.
    indicators_.clear();
    for (auto& [type, mark] : marks)
        if (mark) mark->Destroy();
}

void K3IndicatorManager::Update() {
    for (auto& [type, mark] : indicators_)
        if (mark) mark->Update();
}

// The pointer is borrowed and dies when the mark is replaced or destroyed.
Indicator* K3IndicatorManager::get(K3Indicator type) const {
    auto found = indicators_.find(type);
    return found == indicators_.end() ? nullptr : found->second.get();
}

}  // namespace vesk
