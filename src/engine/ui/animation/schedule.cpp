#include "engine/ui/animation/schedule.h"

#include <cmath>

#include "engine/core/signal.h"

namespace vesk::ui {

bool ScheduledItem::step(double nowMs) {
    if (done_) return false;
    start(nowMs);
    if (paused_ || nowMs < nextMs_) return true;
    if (intervalMs_ > 0) {
        // Once a step however long the frame was; the next comes on the interval's grid.
        nextMs_ += intervalMs_ * (std::floor((nowMs - nextMs_) / intervalMs_) + 1);
    } else {
        done_ = true;
    }
    invokeSlot(work_);
    return !done_;
}

bool ValueAnimation::step(double nowMs) {
    if (done_) return false;
    start(nowMs);
    double t = durationMs_ > 0 ? (nowMs - startMs_) / durationMs_ : 1.0;
    if (t < 0) return true;
    bool end = t >= 1.0;
    invokeSlot(apply_, ease(easing_, static_cast<float>(end ? 1.0 : t)));
    if (end && !done_) {
        done_ = true;
        invokeSlot(completed_);
    }
    return !done_;
}

}  // namespace vesk::ui
