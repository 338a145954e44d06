#pragma once
/// The blinking guide marks of one yard lesson run, in demonstrations and practice runs of the C1/C2 items. An item's
/// chooser asks for marks by kind; the manager builds each on first use, keeps hidden ones for reuse, applies the
/// requests in step with a 0.6 s on, 0.6 s off rhythm (shows at the start of an on half, hides within an off half) and
/// blinks every shown mark together. The learner's guide-mark switch hides them all without forgetting them.
///
/// Lesson, mode part and chooser share one manager; it is updated after its release, and releasing it twice is
/// harmless.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/handle.h"
#include "foundation/data/env_data.h"
#include "foundation/data/yard_area_asset.h"
#include "foundation/data/yard_indicator_data.h"
#include "lessons/yard/base/indicator.h"
#include "vehicle/car/vehicle_interface.h"

namespace vesk {

class LessonUIManager;
class LessonMainWindow;

enum class K2Indicator : std::int32_t {
    LeftMirror = 0,
    RightMirror = 1,
    LeftRealMirrorBottom = 2,
    LeftRealMirrorBottomCenger = 3,
    HeadLightLeft = 4,
    HeadLightRight = 5,
    CarFront = 6,
    CarFrontMiddle = 7,
    CarLeftWipeRoot = 8,
    CarRightWipeRoot = 9,
    CarBackLeftWheel = 10,
    CarEngineCoverLeftEdge = 11,
    CarBodyLeftEdge = 12,
    PoDaoStop = 13,
    PoDaoRightEdge = 14,
    ZhiJiaoLeftEdge = 15,
    ZhiJiaoRightEdge = 16,
    ZhiJiaoTopEdge = 17,
    ZhiJiaoBottomEdge = 18,
    CheFangLeftLine = 19,
    CheFangRightLine = 20,
    CheFangFrontLeftCorner = 21,
    CheFangBackRightCorner = 22,
    QuXianEnter = 23,
    QuXianRoadLeft = 24,
    QuXianRoadRight = 25,
    DaoCheBottomStopLine = 26,
    DaoCheTopStopLine = 27,
    DaoCheQimiLine = 28,
    DaoCheParkBottomLine = 29,
    DaoCheFrontLeftCorner = 30,
    DaoCheFrontRightCorner = 31,
    DaoCheBackLeftCorner = 32,
    DaoCheBackRightCorner = 33,
    SteeringWheelZeroPoint = 34,
    RealMirrorLeft = 35,
    RealMirrorRight = 36,
    Invalid = 37,
};

class K2IndicatorManager {
public:
    static constexpr float IntervalTime = 0.6f;      ///< s, one half of the blink rhythm
    static constexpr float kCornerLineWidth = 0.2f;  ///< m; corner marks sit outside lines this wide

    struct ShowData {
        K2Indicator indicator = K2Indicator::Invalid;
        std::optional<data::Transform> transform;
    };
    struct HideData {
        K2Indicator indicator = K2Indicator::Invalid;
        bool destroy = false;
    };
    enum class IndicatorStatus { Show = 0, Hide = 1 };

    K2IndicatorManager(LessonUIManager* uiManager, VehicleInterface* locator, const K2EnvData* envData,
                       const K2EnvIndicatorData* envIndicatorData, int envIndex, bool visible);
    virtual ~K2IndicatorManager() = default;
    K2IndicatorManager(const K2IndicatorManager&) = delete;
    K2IndicatorManager& operator=(const K2IndicatorManager&) = delete;

    virtual void Update();
    /// Destroys every mark it built and drops what was asked; a second call does nothing.
    virtual void Release();

    /// Nothing when the kind is already active.
    void Show(K2Indicator type, std::optional<data::Transform> transform = std::nullopt);
    void Hide(K2Indicator type, bool destroy = false);
    /// Hides every active mark in the next off half; shows still waiting are dropped.
    void HideAll();
    void SetVisible(bool visible);
    void ShowAllImmediate();
    void HideAllImmediate();
    /// A new route: the built marks lie on the old route's lines and corners, so they are hidden and discarded.
    void setEnvIndex(int index);
    int envIndex() const { return envIndex_; }
    bool visible() const { return visible_; }
    bool released() const { return released_; }

    LessonMainWindow* mainWindow();
    /// Builds a mark of a kind; null when the kind has none or its data is missing.
    IndicatorPtr GetIndicator(K2Indicator type);

    bool IsActive(K2Indicator type) const { return activeIndicators_.contains(type); }
    bool IsKept(K2Indicator type) const { return unActiveIndicators_.contains(type); }
    Indicator* active(K2Indicator type) const;
    IndicatorStatus status() const { return indicatorStatus_; }
    std::size_t pendingShows() const { return indicatorsToShow_.size(); }
    std::size_t pendingHides() const { return indicatorsToHide_.size(); }

private:
    void applyHides();
    void applyShows();
    void discardAll();
    VehicleInterface::Point carPoint(K2Indicator type) const;
    IndicatorPtr carMark(VehicleInterface::Point point, std::string_view templatePath) const;
    IndicatorPtr sceneLine(const std::string& path) const;
    IndicatorPtr mirrorMark(bool left);

    LessonUIManager* uiManager_;
    const K2EnvData* envData_;
    int envIndex_;
    const K2EnvIndicatorData* envIndicatorData_;
    VehicleInterface* locator_;
    std::map<K2Indicator, IndicatorPtr> activeIndicators_;
    std::map<K2Indicator, IndicatorPtr> unActiveIndicators_;
    bool visible_;
    std::vector<ShowData> indicatorsToShow_;
    std::vector<HideData> indicatorsToHide_;
    IndicatorStatus indicatorStatus_ = IndicatorStatus::Show;
    float elapsedTime_ = 0;  ///< s in the current half
    Handle<LessonMainWindow> mainWindowInner_;
    bool released_ = false;
};

using K2IndicatorManagerPtr = std::shared_ptr<K2IndicatorManager>;

}  // namespace vesk
