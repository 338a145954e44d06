/*
 * Times how long the car stands still and reports to two lists of listeners as each threshold
 * passes. While the car moves, `Update` zeroes the time, arms both thresholds and takes the
 * current frame as the id of the stop to come; once it stands, the time adds up and each threshold
 * disarms itself as it reports.
 */
#include "lessons/framework/components/stop_timing_component.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "vehicle/input/car_utils.h"

namespace vesk {

namespace {
float squaredDistance(Vec3 a, Vec3 b) {
    Vec3 d = a - b;
    return glm::dot(d, d);
}
}  // namespace

StopTimingComponent::StopTimingComponent(VehicleInterface* vehicle, float duration1, float duration2)
    : Component(vehicle), duration1_(duration1), duration2_(duration2) {
    log::info("StopTimingComponent");
}

void StopTimingComponent::Update() {
    if (!enabled || !vehicle_) return;
    bool stopped = vehicle_->speed() < CarUtils::kStoppedSpeed;
    // With both thresholds spent the time is no longer added up, so `stoppedTime_` holds its value
    // until the car moves.
    if (!isCounting1_ && !isCounting2_ && stopped) return;
    if (!stopped) {
        stoppedTime_ = 0;
        isCounting1_ = isCounting2_ = true;
        id_ = static_cast<int>(Clock::main().frame());
        return;
    }
    stoppedTime_ += Clock::main().deltaTime();
    auto* wheel = vehicle_->frontLeftWheel();
    if (!wheel) return;
    Vec3 p = wheel->position();
    // A listener may release this component between the two reports: read what is needed before each call.
    int stop = id_;
    if (stoppedTime_ >= duration1_ && isCounting1_) {
        lastStopId = stop;
        // A stop 0.4 m from the last report gives 0.16, under 0.25, so nothing is reported and the
        // threshold stays armed; 0.6 m gives 0.36 and reports. `lastStopId` is set either way.
        if (squaredDistance(p, lastStopPosition1_) > StopMoveThreshold) {
            isCounting1_ = false;
            lastStopPosition1_ = p;
            report(duration1_);
        }
    }
    if (stoppedTime_ >= duration2_ && isCounting2_ && squaredDistance(p, lastStopPosition2_) > StopMoveThreshold) {
        isCounting2_ = false;
        lastStopPosition2_ = p;
        report(duration2_);
    }
}

void StopTimingComponent::report(float threshold) {
    int stop = id_;
    stopOverTimeCallback(threshold, stop);
    stopOverTimeCallback2(threshold, stop);
}

void StopTimingComponent::ReStart() {
    stoppedTime_ = 0;
    isCounting1_ = isCounting2_ = true;
    lastStopPosition1_ = lastStopPosition2_ = Vec3(0);
    lastStopId = -1;
    id_ = 0;
}

// The base forgets the car, so a later `Update` returns at its first check.
void StopTimingComponent::Release() {
    Component::Release();
    stopOverTimeCallback.clear();
    stopOverTimeCallback2.clear();
}

}  // namespace vesk
