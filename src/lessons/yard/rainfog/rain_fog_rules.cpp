/*
 * Follows the car along the rain and fog road and examines it at one point. The detection goes
 * from Invalid to Finish by place alone, first by the car's front, then by its back. The examiner
 * acts on the phases passed to SetPhase: Check tests the lights and wiper state, Finish ends the
 * run.
 */
#include "lessons/yard/rainfog/rain_fog_rules.h"

#include "engine/core/log.h"
#include "lessons/framework/lesson_utils.h"
#include "vehicle/input/vehicle_state_shadow.h"

namespace vesk {

RainFogPhaseDetection::RainFogPhaseDetection(VehicleInterface* vehicle, const RainFogEnvData* envData,
                                             StopTimingComponent* stopTimer)
    : YardPhaseDetection(vehicle, envData, stopTimer, "RainFog Phase: {}") {}

void RainFogPhaseDetection::Update() {
    if (!vehicle_ || !envData_) return;
    switch (phase_) {
        case RainFogPhase::Invalid:
            // The road starts at z = 0 in the area's frame and the car drives towards growing z.
            if (EnvUtils::GetLocalFrontPos(vehicle_, envData_).z > 0) SwitchToPhase(RainFogPhase::Begin);
            break;
        case RainFogPhase::Begin:
            if (EnvUtils::GetLocalFrontPos(vehicle_, envData_).z > kCheckAt) SwitchToPhase(RainFogPhase::Check);
            break;
        case RainFogPhase::Check:
            // The whole car must have left: with roadLength 30, the back has to be past z = 30.
            if (EnvUtils::GetLocalBackPos(vehicle_, envData_).z > envData_->roadLength)
                SwitchToPhase(RainFogPhase::Finish);
            break;
        case RainFogPhase::Finish: break;
    }
}

RainFogExaminer::RainFogExaminer(VehicleInterface* vehicle, const RainFogEnvData* envData,
                                 StopTimingComponent* stopTimer, bool isExam, const K2ExamTextAudio*)
    : K2Examer(vehicle, stopTimer, isExam), envData_(envData) {}

void RainFogExaminer::SetPhase(RainFogPhase phase) {
    currentPhase_ = phase;
    // The state is read once, at the moment Check is set. Switching on later does not undo the
    // deductions, and switching off later adds none here. One shared state stands for both wipers
    // and lights, so a miss costs both entries.
    if (phase == RainFogPhase::Check && !VehicleStateShadow::Instance().shiDengYiGuaState()) {
        KouFen(C1C2KouFen::WipersNotUsedCorrectly);
        KouFen(C1C2KouFen::FourLightsNotCorrectly);
    }
    if (phase == RainFogPhase::Finish) Finish();
}

void RainFogExaminer::ReStart() {
    K2Examer::ReStart();
    currentPhase_ = RainFogPhase::Invalid;
}

void RainFogExaminer::Release() {
    K2Examer::Release();
    // The area data is not owned here; the pointer is only dropped.
    envData_ = nullptr;
    currentPhase_ = RainFogPhase::Invalid;
}

}  // namespace vesk
