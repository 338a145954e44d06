/*
 * Judges light and horn at the two portals. A press signalled by the shared vehicle state sets a
 * flag; SetPhase reads it and the headlight at the entrance and the exit, and deducts separately
 * for each thing that is wrong.
 */
#include "lessons/yard/tunnel/tunnel_driving_examer.h"

#include "vehicle/input/vehicle_state_shadow.h"

namespace vesk {

TunnelDrivingExamer::TunnelDrivingExamer(VehicleInterface* vehicle, const TunnelDrivingEnvData* envData,
                                         StopTimingComponent* stopTimingComponent, ExamTimer*, bool isExam)
    : K2Examer(vehicle, stopTimingComponent, isExam), envData_(envData) {
    // The slot captures this object, so Release has to disconnect it.
    horn_ = VehicleStateShadow::Instance().hornPressCallback.connect([this] { OnHornPressed(); });
}

void TunnelDrivingExamer::Release() {
    K2Examer::Release();
    horn_.disconnect();
    envData_ = nullptr;
}

void TunnelDrivingExamer::Reset() {
    K2Examer::Reset();
    isPressedHorn_ = false;
}

void TunnelDrivingExamer::ReStart() {
    K2Examer::ReStart();
    // A press from the last run must not count at the next entrance.
    isPressedHorn_ = false;
}

void TunnelDrivingExamer::SetPhase(TunnelDrivingPhase phase) {
    bool headlight = VehicleStateShadow::Instance().headlightOn;
    switch (phase) {
        case TunnelDrivingPhase::InTunnel:
            if (!headlight) KouFen(C1C2KouFen::NotOpenHeadlightWhenEnterTunnel);
            if (!isPressedHorn_) KouFen(C1C2KouFen::NotHornWhenEnterTunnel);
            // Used up here: a press before the entrance does not serve for the exit.
            isPressedHorn_ = false;
            break;
        case TunnelDrivingPhase::OutTunnel:
            if (headlight) KouFen(C1C2KouFen::NotCloseHeadlightWhenLeaveTunnel);
            if (!isPressedHorn_) KouFen(C1C2KouFen::NotHornWhenLeaveTunnel);
            isPressedHorn_ = false;
            break;
        case TunnelDrivingPhase::Finish: Finish(); break;
        case TunnelDrivingPhase::Begin:
        case TunnelDrivingPhase::Invalid: break;
    }
}

}  // namespace vesk
