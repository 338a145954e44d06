/*
 * Runs the emergency stop as three steps along the road and checks the learner's reaction. The
 * detection moves from Begin to Obstacle to Finish by position alone, whether or not the car
 * stopped. On Obstacle the examiner announces the obstacle and starts two separate countdowns, one
 * for the stop and one for the hazard lights. A stop or the lights coming on cancels its own
 * countdown; one that runs out costs points if its condition isn't met.
 */
#include "lessons/yard/emergencystop/emergency_stop_rules.h"

#include "engine/core/clock.h"
#include "lessons/framework/lesson_utils.h"
#include "vehicle/input/vehicle_state_shadow.h"

namespace vesk {

EmergencyStopPhaseDetection::EmergencyStopPhaseDetection(VehicleInterface* vehicle, const EmergencyStopEnvData* envData,
                                                         StopTimingComponent* stopTimer)
    : YardPhaseDetection(vehicle, envData, stopTimer, "EmergencyStop Phase: {}") {}

void EmergencyStopPhaseDetection::Update() {
    if (!vehicle_ || !envData_) return;
    float front = EnvUtils::GetLocalFrontPos(vehicle_, envData_).z;
    float back = EnvUtils::GetLocalBackPos(vehicle_, envData_).z;
    switch (phase_) {
        case EmergencyStopPhase::Invalid:
            if (front > 0) SwitchToPhase(EmergencyStopPhase::Begin);
            break;
        case EmergencyStopPhase::Begin:
            // On a 30 m road the obstacle comes when the front passes 12 m, and the item ends when
            // the back passes 30.5 m.
            if (front > kObstacleAt * envData_->roadLength) SwitchToPhase(EmergencyStopPhase::Obstacle);
            break;
        case EmergencyStopPhase::Obstacle:
            if (back > envData_->roadLength + kFinishPast) SwitchToPhase(EmergencyStopPhase::Finish);
            break;
        case EmergencyStopPhase::Finish: break;
    }
}

EmergencyStopExaminer::EmergencyStopExaminer(VehicleInterface* vehicle, const EmergencyStopEnvData* envData,
                                             StopTimingComponent* stopTimer, bool isExam,
                                             const K2ExamTextAudio* k2ExamTextAudio)
    : K2Examer(vehicle, stopTimer, isExam), envData_(envData), k2ExamTextAudio_(k2ExamTextAudio) {
    auto& bus = VehicleStateShadow::Instance();
    // The callback reports changes, so lights that are already on have to be read here.
    isEmergencyLightOpened_ = bus.emergencyLightState();
    light_ = bus.emergencyLightStateChangeCallback.connect([this](bool on) { onEmergencyLightStateChanged(on); });
}

EmergencyStopExaminer::~EmergencyStopExaminer() = default;

void EmergencyStopExaminer::SetPhase(EmergencyStopPhase phase) {
    currentPhase_ = phase;
    if (phase == EmergencyStopPhase::Obstacle) {
        if (k2ExamTextAudio_)
            LessonUtils::PlayStartEndAudio(k2ExamTextAudio_->GetAudio(C1C2Tip::ObstacleSuddenlyAppear));
        // Both checks start even when there is no audio to play.
        stopCheckLeft_ = TimeForCheck;
        lightCheckLeft_ = TimeForCheck;
    }
    if (phase == EmergencyStopPhase::Finish) Finish();
}

void EmergencyStopExaminer::Update() {
    K2Examer::Update();
    const float dt = Clock::main().deltaTime();
    // Each check is a count-down that fires once when it reaches zero, unless the stop or the lights cancelled it.
    if (stopCheckLeft_ > 0 && (stopCheckLeft_ -= dt) <= 0) {
        stopCheckLeft_ = 0;
        if (!isObstacleStopped_) KouFen(C1C2KouFen::WrongRounte);
    }
    if (lightCheckLeft_ > 0 && (lightCheckLeft_ -= dt) <= 0) {
        lightCheckLeft_ = 0;
        if (!isEmergencyLightOpened_) KouFen(C1C2KouFen::NotActiveHazardLightsAfterAtopping);
    }
}

void EmergencyStopExaminer::OnStopped(float stoppedTime, int id) {
    K2Examer::OnStopped(stoppedTime, id);
    // A stop before the obstacle is announced doesn't count as the reaction to it.
    if (currentPhase_ != EmergencyStopPhase::Obstacle) return;
    isObstacleStopped_ = true;
    stopCheckIfStopped();
}

void EmergencyStopExaminer::onEmergencyLightStateChanged(bool opened) {
    isEmergencyLightOpened_ = opened;
    // Switching the lights on cancels the pending check for good; switching them off again doesn't
    // restart it.
    if (opened) stopCheckIfEmergencyLightOpened();
}

void EmergencyStopExaminer::ReStart() {
    // isEmergencyLightOpened_ is left alone, because it mirrors the car's lights and not the
    // progress of the run.
    K2Examer::ReStart();
    currentPhase_ = EmergencyStopPhase::Invalid;
    stopCheckIfStopped();
    stopCheckIfEmergencyLightOpened();
    isObstacleStopped_ = false;
}

void EmergencyStopExaminer::Release() {
    K2Examer::Release();
    stopCheckIfStopped();
    stopCheckIfEmergencyLightOpened();
    envData_ = nullptr;
    k2ExamTextAudio_ = nullptr;
    currentPhase_ = EmergencyStopPhase::Invalid;
    // The callback captures this, so it must not outlive the examiner's use.
    light_.disconnect();
}

}  // namespace vesk
