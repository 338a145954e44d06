#pragma once
/// The exam count-down of an item: counts frame time from `StartTime` and tells its listeners once when the time is
/// up.

#include "engine/core/signal.h"
#include "lessons/framework/components/component.h"

namespace vesk {

class ExamTimer : public Component {
public:
    using Component::Component;

    void StartTime(float countTime);
    /// Stops counting; the times stay.
    void StopTime() { enabled = false; }
    /// Idle again; the remaining time keeps its last value.
    void Reset();
    void Update() override;

    float ElapsedTime() const { return elapsedTime_; }
    float RemainTime() const { return remainTime_; }
    float CountTime() const { return countTime_; }
    bool IsTiming() const { return enabled; }

    Signal<> startCallback;
    Signal<float> timeUpCallback;  ///< with the count time, s

private:
    float elapsedTime_ = 0;  ///< s
    float countTime_ = -1;   ///< s; -1 while idle
    float remainTime_ = 0;   ///< s
};

}  // namespace vesk
