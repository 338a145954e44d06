/*
 * Fills an element factory with the driving controls, so that a layout document can create them by
 * name. The strings are the lookup keys: renaming one here breaks the documents that use the old
 * name.
 */
#include "vehicle/controls/controls.h"

#include "vehicle/controls/display_views.h"
#include "vehicle/controls/gauge_view.h"
#include "vehicle/controls/gear_box_view.h"
#include "vehicle/controls/hand_break_view.h"
#include "vehicle/controls/light_buttons.h"
#include "vehicle/controls/pedal_views.h"
#include "vehicle/controls/steering_wheel_view.h"

namespace vesk {

void registerControls(ui::ElementFactory& f) {
    f.add<SteeringWheelView>("SteeringWheelView");
    f.add<SteeringWheelDragArea>("SteeringWheelDragArea");
    f.add<BreakView>("BreakView");
    f.add<ClutchView>("ClutchView");
    f.add<ThrottleView>("ThrottleView");
    f.add<HandBreakView>("HandBreakView");
    f.add<SpeedGaugeView>("SpeedGaugeView");
    f.add<RPMGaugeView>("RPMGaugeView");
    f.add<GearBoxView>("GearBoxView");
    f.add<EmergencyLight>("EmergencyLight");
    f.add<ShiDengYiGua>("ShiDengYiGua");
    f.add<RearMirrorView>("RearMirrorView");
    // The lambda uses the constructor's default null render target, so a SideView made this way
    // starts with no picture.
    f.add("SideView", [] { return std::make_unique<SideView>(); });
    f.add<TrafficLightView>("TrafficLightView");
    f.add<RunningCircle>("RunningCircle");
    f.add<ScreenBlocker>("ScreenBlocker");
    f.add<SurpriseView>("SurpriseView");
}

}  // namespace vesk
