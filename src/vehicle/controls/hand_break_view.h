#pragma once
/// The handbrake lever of the driving screen: a tap pulls or releases it, and the lever picture tilts about its
/// foot to show it pulled. It reports to the screen and never touches the car.

#include <functional>

#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "engine/ui/animation/schedule.h"
#include "engine/ui/element.h"

namespace vesk {

class HandBreakView : public ui::Element {
public:
    static constexpr float kPulledAngle = 39;  ///< degrees
    static constexpr double kAnimationMs = 400;

    HandBreakView();

    bool isPolled() const { return isPolled_; }
    void SetPolled(bool polled, bool anim, bool callback);
    void ReStart() { SetPolled(true, false, false); }
    void Release();
    ui::Element* hand() const { return hand_.get(); }

    std::function<void(bool)> pressCallback;

private:
    void firstLayout();
    void setLever(bool anim);

    bool isPolled_ = true;
    Handle<ui::Element> hand_;
    Handle<ui::ValueAnimation> animation_;
    Connection layout_, click_;
};

}  // namespace vesk
