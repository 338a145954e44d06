/*
 * Steps the side-parking phase forward from two sources: Update compares car points in the bay's
 * frame with thresholds, and OnStopped handles the two phases that wait for a halt. Both act
 * according to phase_, so the phases follow in a fixed order until Reset.
 */
#include "lessons/yard/chefang/che_fang_phase_detection.h"

#include "lessons/framework/components/parking.h"

namespace vesk {

CheFangPhaseDetection::CheFangPhaseDetection(VehicleInterface* vehicle, const CheFangEnvData* envData,
                                             StopTimingComponent* stopTimingComponent)
    : YardPhaseDetection(vehicle, envData, stopTimingComponent, "Switch to phase: {}") {
    // Without a stop timer nothing is subscribed, and the phase can't get beyond ToStopForBack.
    hearStops();
}

bool CheFangPhaseDetection::WheelsInBay(VehicleInterface& vehicle, const CheFangEnvData& env) {
    // The frame's origin is the middle of the bay's mouth, x runs into the bay and z along the
    // lane. A 6 m bay spans z -3 to 3.
    float half = env.parkLength / 2;
    return Parking::IsCarWheelsIn(vehicle, env.ToWorldPos({0, 0, -half}), env.ToWorldPos({0, 0, half}),
                                  env.ToWorldPos({env.parkWidth, 0, half}), env.ToWorldPos({env.parkWidth, 0, -half}));
}

void CheFangPhaseDetection::Update() {
    if (!vehicle_ || !envData_) return;
    using P = CheFangPhase;
    const Vec3 front = local(vehicle_->front()), back = local(vehicle_->back());
    // One step per call at most: a front at z 4 needs three calls from Invalid to ToStopForBack.
    // SwitchToPhase may release this detection, so no case touches a member after it.
    switch (phase_) {
        case P::Invalid:
            if (front.z > kBeginFrontZ) SwitchToPhase(P::Begin);
            break;
        case P::Begin:
            if (front.z > kInFrontZ) SwitchToPhase(P::In);
            break;
        case P::In:
            if (front.z > kToStopFrontZ) SwitchToPhase(P::ToStopForBack);
            break;
        case P::StopAndToBack:
            if (back.x > kSteerBackX) SwitchToPhase(P::ToSteeringBack);
            break;
        case P::ToSteeringBack:
            if (local(vehicle_->backLeftWheel()).x > kFullLeftWheelX) SwitchToPhase(P::ToSteerFullLeft);
            break;
        case P::ToSteerFullLeft:
            if (local(vehicle_->backLeftWheel()).x > kParkWheelX) SwitchToPhase(P::ToParkStop);
            break;
        case P::ParkStopAndToOut:
            if (front.x < kOutFrontX) SwitchToPhase(P::ToWheelRightOneCircle);
            break;
        case P::ToWheelRightOneCircle:
            if (front.z > GetStopLine()) SwitchToPhase(P::ToFinish);
            break;
        case P::ToFinish:
            if (back.z > GetStopLine() + kFinishBeyondStop) SwitchToPhase(P::Finish);
            break;
        default: break;
    }
}

void CheFangPhaseDetection::OnStopped(float, int) {
    switch (phase_) {
        case CheFangPhase::ToStopForBack:
            if (!vehicle_) {
                log::error("CheFang phase detection vehicle is null.");
                return;
            }
            // A halt short of the line changes nothing, and a later one further on can still
            // count. Without an area both sides are 0, so the phase holds.
            if (local(vehicle_->front()).z > GetStopLine()) SwitchToPhase(CheFangPhase::StopAndToBack);
            break;
        case CheFangPhase::ToParkStop:
            // Wheel centres suffice to move on; whether the body is inside too is left to the
            // examiner.
            if (vehicle_ && envData_ && WheelsInBay(*vehicle_, *envData_))
                SwitchToPhase(CheFangPhase::ParkStopAndToOut);
            break;
        default: break;
    }
}

}  // namespace vesk
