#pragma once
/// Tells phase detectors and examiners that the car has stood still for a while. It has two thresholds (the yard
/// families use 0.1 s and 2 s); each fires once a stop, both on both lists, and not again at a place within 0.5 m of
/// where it last fired. A stop is known by its id, the frame in which the car was last seen moving.

#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "lessons/framework/components/component.h"

namespace vesk {

class StopTimingComponent : public Component {
public:
    static constexpr float StopMoveThreshold = 0.25f;  ///< m², a squared distance: 0.5 m

    StopTimingComponent(VehicleInterface* vehicle, float duration1, float duration2);

    void Update() override;
    void ReStart() override;
    void Release() override;

    /// (threshold s, stop id)
    Signal<float, int> stopOverTimeCallback;
    Signal<float, int> stopOverTimeCallback2;

    int lastStopId = -1;
    float duration1() const { return duration1_; }
    float duration2() const { return duration2_; }
    float stoppedTime() const { return stoppedTime_; }

private:
    void report(float threshold);

    float stoppedTime_ = 0;  ///< s
    bool isCounting1_ = true;
    bool isCounting2_ = true;
    Vec3 lastStopPosition1_{0};
    Vec3 lastStopPosition2_{0};
    int id_ = 0;
    float duration1_;  ///< s
    float duration2_;  ///< s
};

}  // namespace vesk
