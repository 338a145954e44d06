#pragma once
/// What the driving screen shows and how its controls start, for one lesson: built by the lesson at every start,
/// restart and mode change, and shared (not copied) by the lesson, its main window, the screen and the scene viewer.

#include <memory>
#include <string>
#include <vector>

#include "foundation/data/vehicle_enums.h"

namespace vesk {

/// The route picker's contents: one caption per route, in route order, and the route in use.
struct RouteSelectData {
    std::vector<std::string> mainText;
    std::vector<std::string> subText;  ///< kept with the data; the picker does not show it
    int curSelection = 0;
};

struct UIConfig {
    bool needExamMode = false;    ///< the mode switcher offers the exam
    bool handBreakPolled = true;  ///< the handbrake starts pulled
    GearType gearType = GearType::Manual;
    ManualGearType manualGearType = ManualGearType::H;
    GearEnum gear = GearEnum::GearN;  ///< the gear the lever shows when applied
    float carBreak = 0;               ///< 0..1; the brake slider's start, automatic gearbox only
    float clutch = 0;                 ///< 0..1; 1 is the pedal up
    bool showClutchView = true;
    bool showEducationTextPanel = false;
    bool showSpeedAndRPMPanel = false;
    bool showLeftRightLookIcon = false;
    bool showHeadlight = false;
    bool showSwitchCamera = true;
    bool showIndicatorIcon = false;
    bool indicatorVisible = false;
    bool showMinimapIcon = false;
    bool minimapVisible = false;
    bool showRouteSelectIcon = false;
    std::shared_ptr<RouteSelectData> routeSelectData;
    bool showSceneViewIcon = true;
    bool showEduPlaySpeedBtn = false;
    bool showRearMirrorUI = true;
    bool showDrivingControls = true;  ///< wheel, lever, handbrake and pedals; off where nobody drives from the seat
    float sceneViewLowHeight = 1;     ///< m; the height slider at 0
    float sceneViewHighHeight = 20;   ///< m; the height slider at 100
    bool showEmergencyLightBtn = false;
    bool showShiDengYiGuaBtn = false;

    /// A new shared record with the defaults, from which a lesson's configuration step starts.
    static std::shared_ptr<UIConfig> CreateDefault() { return std::make_shared<UIConfig>(); }
};

}  // namespace vesk
