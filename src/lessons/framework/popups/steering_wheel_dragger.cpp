#include "lessons/framework/popups/steering_wheel_dragger.h"

#include <algorithm>

#include "vehicle/controls/display_views.h"
#include "vehicle/controls/steering_wheel_view.h"

namespace vesk {

SteeringWheelDragger::SteeringWheelDragger(ui::Element& lessonMainUI, SteeringWheelView& steeringWheelView)
    : mainUI_(&lessonMainUI), wheelView_(&steeringWheelView) {}
SteeringWheelDragger::~SteeringWheelDragger() = default;
void SteeringWheelDragger::Start() {
    started_ = true;
}
void SteeringWheelDragger::End() {
    if (!started_) return;
    started_ = false;
    invokeSlot(closeCallback);
}
void SteeringWheelDragger::OnPointerDown(ui::PointerEvent&) {}
void SteeringWheelDragger::OnPointerMove(ui::PointerEvent&) {}
void SteeringWheelDragger::OnPointerUp(ui::PointerEvent&) {}
void SteeringWheelDragger::OnPointerCancel(ui::PointerEvent&) {}
SteeringWheelDragArea* SteeringWheelDragger::dragArea() const {
    return static_cast<SteeringWheelDragArea*>(dragArea_.get());
}
Vec2 SteeringWheelDragger::clampedTranslation(Vec2 wheelStartPos, render::Rect wheelStartRect, render::Rect area,
                                              Vec2 delta) {
    float dx = std::clamp(delta.x, area.x - wheelStartRect.x, area.right() - wheelStartRect.right());
    float dy = std::clamp(delta.y, area.y - wheelStartRect.y, area.bottom() - wheelStartRect.bottom());
    return wheelStartPos + Vec2{dx, dy};
}

}  // namespace vesk
