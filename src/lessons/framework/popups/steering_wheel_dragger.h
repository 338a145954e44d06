#pragma once
/// One placement of the on-screen steering wheel: a blocker covers the screen, a drag area with a close button
/// appears, and one finger drags the wheel within that area. Closing hands back to the screen, which stores the
/// wheel's translation.

#include <functional>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/render/draw_list.h"
#include "engine/ui/element.h"

namespace vesk {

class SteeringWheelView;
class ScreenBlocker;
class SteeringWheelDragArea;

class SteeringWheelDragger {
public:
    static constexpr const char* kHint = "按住方向盘拖到顺手的位置，点击右上角完成";
    static constexpr const char* kHintUSS = "SteeringWheelDragArea_Hint";

    /// `lessonMainUI` is the screen's root, over which the blocker lies.
    SteeringWheelDragger(ui::Element& lessonMainUI, SteeringWheelView& steeringWheelView);
    ~SteeringWheelDragger();
    SteeringWheelDragger(const SteeringWheelDragger&) = delete;
    SteeringWheelDragger& operator=(const SteeringWheelDragger&) = delete;

    void Start();
    /// Also called by the drag area's close button; harmless when not started.
    void End();
    bool started() const { return started_; }

    std::function<void()> closeCallback;

    void OnPointerDown(ui::PointerEvent& e);
    void OnPointerMove(ui::PointerEvent& e);
    void OnPointerUp(ui::PointerEvent& e);
    void OnPointerCancel(ui::PointerEvent& e);

    SteeringWheelDragArea* dragArea() const;

    /// The wheel's translation for a finger moved by `delta`, kept so that the wheel's start bounds stay in `area`.
    static Vec2 clampedTranslation(Vec2 wheelStartPos, render::Rect wheelStartRect, render::Rect area, Vec2 delta);

private:
    Handle<ui::Element> mainUI_;
    Handle<ui::Element> wheelView_;
    Handle<ui::Element> screenBlocker_;
    Handle<ui::Element> dragArea_;
    int pointerId_ = -1;
    bool isPointerDown_ = false;
    bool started_ = false;
    Vec2 wheelStartPos_{0, 0};
    render::Rect wheelStartRect_{};
    Vec2 touchStartPos_{0, 0};
    Connections handlers_;
};

}  // namespace vesk
