/*
 * Compares the z of the car's front, and for the finish its tail, with the tunnel's two portals,
 * moving on by one phase at most per call.
 */
#include "lessons/yard/tunnel/tunnel_driving_phase_detection.h"

namespace vesk {

void TunnelDrivingPhaseDetection::Update() {
    if (!vehicle_ || !envData_) return;
    switch (phase_) {
        case TunnelDrivingPhase::Invalid:
            if (local(vehicle_->front()).z > 0) SwitchToPhase(TunnelDrivingPhase::Begin);
            break;
        case TunnelDrivingPhase::Begin:
            if (local(vehicle_->front()).z > envData_->enterTunnelZ) SwitchToPhase(TunnelDrivingPhase::InTunnel);
            break;
        case TunnelDrivingPhase::InTunnel:
            if (local(vehicle_->front()).z > envData_->leaveTunnelZ) SwitchToPhase(TunnelDrivingPhase::OutTunnel);
            break;
        case TunnelDrivingPhase::OutTunnel:
            // With the exit at 50 m, the item finishes once the tail is past 52 m.
            if (local(vehicle_->back()).z > envData_->leaveTunnelZ + kFinishBeyondExit)
                SwitchToPhase(TunnelDrivingPhase::Finish);
            break;
        case TunnelDrivingPhase::Finish: break;
    }
}

}  // namespace vesk
