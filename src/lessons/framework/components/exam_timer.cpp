#include "lessons/framework/components/exam_timer.h"

#include "engine/core/clock.h"

namespace vesk {

void ExamTimer::StartTime(float countTime) {
    elapsedTime_ = 0;
    enabled = true;
    countTime_ = remainTime_ = countTime;
    startCallback();
}

void ExamTimer::Reset() {
    enabled = false;
    elapsedTime_ = 0;
    countTime_ = -1;
}

void ExamTimer::Update() {
    if (!enabled) return;
    float dt = Clock::main().deltaTime();
    elapsedTime_ += dt;
    remainTime_ -= dt;
    if (elapsedTime_ >= countTime_) {
        // A listener may start the timer again: disable first, then tell.
        enabled = false;
        timeUpCallback(countTime_);
    }
}

}  // namespace vesk
