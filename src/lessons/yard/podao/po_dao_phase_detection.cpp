/*
 * Turns the car's place, its stops and the throttle into phase changes for the slope item. Update
 * makes the changes that depend on place, OnStopped the one out of ToStop, and OnThrottlePressed
 * the one out of StopAndToStart. All three look at the same phase_ first, so a stop or a press
 * that comes in another phase changes nothing.
 */
#include "lessons/yard/podao/po_dao_phase_detection.h"

#include "vehicle/input/vehicle_state_shadow.h"

namespace vesk {

PoDaoPhaseDetection::PoDaoPhaseDetection(VehicleInterface* vehicle, const PoDaoEnvData* envData,
                                         StopTimingComponent* stopTimingComponent)
    : YardPhaseDetection(vehicle, envData, stopTimingComponent, "PoDao Switch Phase to {}") {
    hearStops();
    throttle_ = VehicleStateShadow::Instance().throttlePresseCallback.connect(
        [this](bool pressed) { OnThrottlePressed(pressed); });
}

void PoDaoPhaseDetection::Release() {
    // The handler captures this, while the signal belongs to the shared VehicleStateShadow
    // instance, so the link has to be cut when this object is released.
    throttle_.disconnect();
    YardPhaseDetection::Release();
}

void PoDaoPhaseDetection::Update() {
    if (!vehicle_ || !envData_) return;
    const float front = local(vehicle_->front()).z;
    // A call makes one switch at most: a car first seen with its front at z = 0 goes to Begin in
    // one call and to In in the next.
    switch (phase_) {
        case PoDaoPhase::Invalid:
            if (front > kBeginFrontZ) SwitchToPhase(PoDaoPhase::Begin);
            break;
        case PoDaoPhase::Begin:
            if (front > kInFrontZ) SwitchToPhase(PoDaoPhase::In);
            break;
        case PoDaoPhase::In:
            if (front > kToStopFrontZ) SwitchToPhase(PoDaoPhase::ToStop);
            break;
        case PoDaoPhase::ToFinish:
            // With stopDistance 10, the back must be beyond z = 12.
            if (local(vehicle_->back()).z > envData_->stopDistance + kFinishBeyondStop)
                SwitchToPhase(PoDaoPhase::Finish);
            break;
        default: break;
    }
}

void PoDaoPhaseDetection::OnStopped(float, int) {
    // The first stop past 8.5 m is the stop, wherever the car stands.
    if (phase_ == PoDaoPhase::ToStop && vehicle_) SwitchToPhase(PoDaoPhase::StopAndToStart);
}

void PoDaoPhaseDetection::OnThrottlePressed(bool pressed) {
    if (pressed && phase_ == PoDaoPhase::StopAndToStart && vehicle_) SwitchToPhase(PoDaoPhase::ToFinish);
}

}  // namespace vesk
