/*
 * Follows a vehicle along a straight road by its local z and charges for standing still on it. The
 * detection goes from Invalid through Begin to Finish, at most one step per Update. The examiner
 * is told the phase through SetPhase, and the phase it stores decides whether a stop counts.
 */
#include "lessons/yard/highway/highway_rules.h"

#include "engine/core/log.h"
#include "lessons/framework/lesson_utils.h"

namespace vesk {

HighwayPhaseDetection::HighwayPhaseDetection(VehicleInterface* vehicle, const HighwayEnvData* envData,
                                             StopTimingComponent* stopTimer)
    : YardPhaseDetection(vehicle, envData, stopTimer, "Highway Phase: {}") {}

void HighwayPhaseDetection::Update() {
    if (!vehicle_ || !envData_) return;
    switch (phase_) {
        case HighwayPhase::Invalid:
            if (EnvUtils::GetLocalFrontPos(vehicle_, envData_).z > 0) SwitchToPhase(HighwayPhase::Begin);
            break;
        case HighwayPhase::Begin:
            // The front opens the item but the back closes it, so the whole vehicle must clear the
            // road: with a roadLength of 100, a back at z = 100 is still in Begin.
            if (EnvUtils::GetLocalBackPos(vehicle_, envData_).z > envData_->roadLength)
                SwitchToPhase(HighwayPhase::Finish);
            break;
        case HighwayPhase::Finish: break;
    }
}

HighwayExaminer::HighwayExaminer(VehicleInterface* vehicle, const HighwayEnvData* envData,
                                 StopTimingComponent* stopTimer, bool isExam, const K2ExamTextAudio*)
    : K2Examer(vehicle, stopTimer, isExam), envData_(envData) {}

void HighwayExaminer::SetPhase(HighwayPhase phase) {
    currentPhase_ = phase;
    if (phase == HighwayPhase::Finish) Finish();
}

void HighwayExaminer::OnStopped(float stoppedTime, int id) {
    K2Examer::OnStopped(stoppedTime, id);
    // The base has already had the stop; past this line only Begin is left, so waiting before or
    // after the road is not charged here.
    if (currentPhase_ == HighwayPhase::Finish || currentPhase_ == HighwayPhase::Invalid) return;
    if (IsLongStop(stoppedTime)) KouFen(C1C2KouFen::Stay2Secends5);
}

void HighwayExaminer::ReStart() {
    K2Examer::ReStart();
    currentPhase_ = HighwayPhase::Invalid;
}

void HighwayExaminer::Release() {
    K2Examer::Release();
    envData_ = nullptr;
    currentPhase_ = HighwayPhase::Invalid;
}

}  // namespace vesk
