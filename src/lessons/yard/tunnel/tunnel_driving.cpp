#include "lessons/yard/tunnel/tunnel_driving.h"

#include "vehicle/input/vehicle_state_shadow.h"

namespace vesk {

// --- Phases ---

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
            if (local(vehicle_->back()).z > envData_->leaveTunnelZ + kFinishBeyondExit)
                SwitchToPhase(TunnelDrivingPhase::Finish);
            break;
        case TunnelDrivingPhase::Finish: break;
    }
}

// --- Rules ---

TunnelDrivingExamer::TunnelDrivingExamer(VehicleInterface* vehicle, const TunnelDrivingEnvData* envData,
                                         StopTimingComponent* stopTimingComponent, ExamTimer*, bool isExam)
    : K2Examer(vehicle, stopTimingComponent, isExam), envData_(envData) {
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
    isPressedHorn_ = false;
}

void TunnelDrivingExamer::SetPhase(TunnelDrivingPhase phase) {
    bool headlight = VehicleStateShadow::Instance().headlightOn;
    switch (phase) {
        case TunnelDrivingPhase::InTunnel:
            if (!headlight) KouFen(C1C2KouFen::NotOpenHeadlightWhenEnterTunnel);
            if (!isPressedHorn_) KouFen(C1C2KouFen::NotHornWhenEnterTunnel);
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

// --- Lesson ---

void TunnelDriving::OnCreated() {
    YardItemLesson::OnCreated();
    SetExtraEnvVisible(true);
    if (mode == LessonMode::Education)
        if (auto* camera = cameraController.get()) camera->SwitchTo(CameraType::OutVehicle);
}

void TunnelDriving::CreateUIConfig() {
    YardItemLesson::CreateUIConfig();
    uiConfig->showHeadlight = true;
}

}  // namespace vesk
