#pragma once
/// The guide marks of one road lesson, at most one of each kind: the lane-change arrows, placed on the road a few
/// metres ahead of the car front and half a lane left of the lane-change area's centre line, so that they keep
/// ahead of the car as it drives along the area.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "foundation/data/road_env_data.h"
#include "lessons/framework/marks/indicator.h"
#include "lessons/road/base/road_mark.h"
#include "vehicle/car/vehicle_interface.h"

namespace vesk {

class LessonUIManager;

enum class K3Indicator : std::int32_t { ChangeLane_ToLeft = 0, ChangeLane_ToRight = 1, Invalid = 2 };

/// A lane-change arrow: visible from its arrival until it is destroyed.
class LaneIndicator : public Indicator {
public:
    static constexpr float kAhead = 5;         ///< m ahead of the car front
    static constexpr float kLift = 0.02f;      ///< m above the road
    static constexpr float kLaneShare = 0.5f;  ///< of a lane width left of the area's centre line

    LaneIndicator(std::string assetName, VehicleInterface* locator, const ChangeLanesEnvData& envData, int laneIndex,
                  Vec3 direction);

    bool visible() const override { return visible_; }
    void Show() override {}
    void Blink(bool) override {}
    void Hide() override {}
    void Destroy() override { mark_.Release(); }
    void SetTransform(const std::optional<data::Transform>&) override {}
    void Update() override { setPosition(); }

    scene::SceneObject* object() const { return mark_.object(); }
    /// Where the arrow goes for a car front at `front`.
    static Vec3 placeFor(const ChangeLanesEnvData& area, Vec3 front);

private:
    void setPosition();

    VehicleInterface* locator_;
    const ChangeLanesEnvData* envData_;
    Vec3 dir_;
    bool visible_ = true;
    RoadMark mark_;
};

class K3IndicatorManager {
public:
    static constexpr std::string_view kToLeft = "changelane_toleft";
    static constexpr std::string_view kToRight = "changelane_toright";

    /// The window manager is taken for the lesson's sake; the marks need none.
    K3IndicatorManager(LessonUIManager* uiManager, VehicleInterface* vehicle, const K3EnvData* envData);
    ~K3IndicatorManager() { Release(); }
    K3IndicatorManager(const K3IndicatorManager&) = delete;
    K3IndicatorManager& operator=(const K3IndicatorManager&) = delete;

    /// The lane-change arrow of that kind, pointing along the lane-change area; other kinds do nothing.
    void Show(K3Indicator type, int laneIndex);
    /// Holds `indicator` as the mark of that kind; a mark already held is destroyed first.
    void Show(K3Indicator type, std::unique_ptr<Indicator> indicator);
    /// With `destroy` the mark goes; otherwise it is only hidden (lane arrows ignore hiding).
    void Hide(K3Indicator type, bool destroy);
    void HideAll();
    void Release() { HideAll(); }
    void Update();

    Indicator* get(K3Indicator type) const;
    std::size_t count() const { return indicators_.size(); }

private:
    VehicleInterface* locator_;
    const K3EnvData* envData_;
    std::map<K3Indicator, std::unique_ptr<Indicator>> indicators_;
};

}  // namespace vesk
