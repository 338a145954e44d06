/*
 * Tracks a vehicle through three gate lines on a straight road and judges which side its front is
 * on at each. The detection turns local z into phases, strictly in order and at most one step per
 * Update. The examiner gets the phase through SetPhase, where it reads local x once, and keeps it
 * to decide whether a stop is charged.
 */
#include "lessons/yard/narrowgate/narrow_gate_rules.h"

#include "engine/core/log.h"
#include "lessons/framework/lesson_utils.h"

namespace vesk {

NarrowGatePhaseDetection::NarrowGatePhaseDetection(VehicleInterface* vehicle, const NarrowGateEnvData* envData,
                                                   StopTimingComponent* stopTimer)
    : YardPhaseDetection(vehicle, envData, stopTimer, "NarrowGate Phase: {}") {}

void NarrowGatePhaseDetection::Update() {
    if (!vehicle_ || !envData_) return;
    // The gate lines lie at s, s + d and s + 2d along local z: with s = 10 and d = 15 they are at
    // 10, 25 and 40, and the front must be beyond a line, not on it.
    const float s = envData_->gateStartEndDistance, d = envData_->distanceBetweenGate;
    const float front = EnvUtils::GetLocalFrontPos(vehicle_, envData_).z;
    switch (phase_) {
        case NarrowGatePhase::Invalid:
            if (front > 0) SwitchToPhase(NarrowGatePhase::Begin);
            break;
        case NarrowGatePhase::Begin:
            if (front > s) SwitchToPhase(NarrowGatePhase::FirstGate);
            break;
        case NarrowGatePhase::FirstGate:
            if (front > s + d) SwitchToPhase(NarrowGatePhase::SecondGate);
            break;
        case NarrowGatePhase::SecondGate:
            if (front > s + 2 * d) SwitchToPhase(NarrowGatePhase::ThirdGate);
            break;
        case NarrowGatePhase::ThirdGate:
            // The last step looks at the back instead of the front, so the item stays open until
            // the whole vehicle is past Length().
            if (EnvUtils::GetLocalBackPos(vehicle_, envData_).z > envData_->Length())
                SwitchToPhase(NarrowGatePhase::Finish);
            break;
        case NarrowGatePhase::Finish: break;
    }
}

NarrowGateExaminer::NarrowGateExaminer(VehicleInterface* vehicle, const NarrowGateEnvData* envData,
                                       StopTimingComponent* stopTimer, bool isExam, const K2ExamTextAudio*)
    : K2Examer(vehicle, stopTimer, isExam), envData_(envData) {}

void NarrowGateExaminer::SetPhase(NarrowGatePhase phase) {
    currentPhase_ = phase;
    // Without a vehicle or an area this gives 0, which passes both side tests below, as does a
    // front exactly on the centre line. A front at x = -0.4 is charged at the first and third
    // gates, one at 0.4 at the second.
    auto frontX = [&] { return vehicle_ && envData_ ? EnvUtils::GetLocalFrontPos(vehicle_, envData_).x : 0.0f; };
    switch (phase) {
        case NarrowGatePhase::FirstGate:
        case NarrowGatePhase::ThirdGate:
            if (frontX() < 0) KouFen(C1C2KouFen::WrongRounte);
            break;
        case NarrowGatePhase::SecondGate:
            if (frontX() > 0) KouFen(C1C2KouFen::WrongRounte);
            break;
        case NarrowGatePhase::Finish: Finish(); break;
        default: break;
    }
}

void NarrowGateExaminer::OnStopped(float stoppedTime, int id) {
    K2Examer::OnStopped(stoppedTime, id);
    // Stops before the road and after the end still reach the base but are not charged as long
    // stops here.
    if (currentPhase_ == NarrowGatePhase::Finish || currentPhase_ == NarrowGatePhase::Invalid) return;
    if (IsLongStop(stoppedTime)) KouFen(C1C2KouFen::Stay2Secends5);
}

void NarrowGateExaminer::ReStart() {
    K2Examer::ReStart();
    currentPhase_ = NarrowGatePhase::Invalid;
}

void NarrowGateExaminer::Release() {
    K2Examer::Release();
    envData_ = nullptr;
    currentPhase_ = NarrowGatePhase::Invalid;
}

}  // namespace vesk
