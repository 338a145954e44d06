/*
 * Follows the car through reverse parking as a chain of phases, each leading to one next phase.
 * Update moves the chain on from positions, while OnStopped handles the four steps that need the
 * car to stand. Both go through switchTo, which tells the listener. In the garage's frame the
 * mouth lies on x = 0, z runs along the lane, and the garage extends to positive x when on the
 * right and to negative x when on the left.
 */
#include "lessons/yard/daoche/dao_che_phase_detection.h"

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "lessons/framework/components/parking.h"

namespace vesk {

DaoChePhaseDetection::DaoChePhaseDetection(VehicleInterface* vehicle, const DaoCheEnvData* envData,
                                           StopTimingComponent* stopTimingComponent)
    : vehicle_(vehicle), envData_(envData), stopTimingComponent_(stopTimingComponent) {
    if (stopTimingComponent_)
        stopped_ = stopTimingComponent_->stopOverTimeCallback.connect(
            [this](float seconds, int id) { OnStopped(seconds, id); });
}

void DaoChePhaseDetection::Release() {
    // Disconnected before the pointers are cleared, so that no further stop reaches a detection
    // without car or garage.
    stopped_.disconnect();
    stopTimingComponent_ = nullptr;
    vehicle_ = nullptr;
    envData_ = nullptr;
    phaseChangeCallback = nullptr;
}

// Sets the phase silently; switchTo is the one that calls phaseChangeCallback.
void DaoChePhaseDetection::SetPhase(DaoChePhase phase) {
    phase_ = phase;
}

// Needs both car and garage data, which callers check first. A car without a front point is taken
// to be at the origin.
Vec3 DaoChePhaseDetection::front() const {
    auto* p = vehicle_->front();
    return p ? envData_->ToLocalPos(p->position()) : Vec3(0);
}

Vec3 DaoChePhaseDetection::back() const {
    auto* p = vehicle_->back();
    return p ? envData_->ToLocalPos(p->position()) : Vec3(0);
}

// True from 0.9 m before the mouth line inwards: for a right garage a back at x = -0.8 counts and
// one at -1.0 doesn't. A left garage mirrors this.
bool DaoChePhaseDetection::backAtMouth(float backX) const {
    return envData_->type == DaoCheType::Right ? backX > -kBackAtMouthX : backX < kBackAtMouthX;
}

bool DaoChePhaseDetection::backInGarage(float backX) const {
    return envData_->type == DaoCheType::Right ? backX > kBackInGarageX : backX < -kBackInGarageX;
}

// The corners run from the mouth at x = 0 to the depth parkLength, and half of parkWidth to either
// side of z = 0. A left garage 6 m long and 2.5 m wide spans x from 0 to -6 and z from -1.25 to
// 1.25.
bool DaoChePhaseDetection::WheelsInGarage(VehicleInterface& vehicle, const DaoCheEnvData& env) {
    float s = env.type == DaoCheType::Right ? 1.0f : -1.0f;
    float l = env.parkLength, hw = env.parkWidth / 2;
    return Parking::IsCarWheelsIn(vehicle, env.ToWorldPos({0, 0, -hw}), env.ToWorldPos({0, 0, hw}),
                                  env.ToWorldPos({s * l, 0, hw}), env.ToWorldPos({s * l, 0, -hw}));
}

void DaoChePhaseDetection::switchTo(DaoChePhase phase) {
    // Set before the call, so a handler that asks for phase() gets the new one. Callers must not
    // use members after switchTo, as the handler may have cleared them.
    phase_ = phase;
    log::info("Current Phase is {}", enumName(phase));
    // A copy: the handler may release this detection.
    invokeSlot(phaseChangeCallback, phase);
}

void DaoChePhaseDetection::Update() {
    if (!vehicle_) return;
    if (phase_ == DaoChePhase::Invalid) {
        if (envData_ && front().z > kBeginFrontZ) switchTo(DaoChePhase::Begin);
        return;
    }
    if (!envData_) return;
    // Both points are taken once, and one call makes at most one step, so a car placed far along
    // needs several frames to catch up.
    const Vec3 f = front(), b = back();
    switch (phase_) {
        case DaoChePhase::Begin:
            if (f.z > kInFrontZ && f.x > -envData_->laneWidht) switchTo(DaoChePhase::In);
            break;
        case DaoChePhase::In:
            if (f.z > kPastGarageFrontZ) switchTo(DaoChePhase::ToStopForRPark);
            break;
        case DaoChePhase::StopAndToBackR:
            // The first reversal runs towards falling z, the second towards rising z, hence the
            // opposite comparisons in the two StopAndToBack cases.
            if (b.z < kBackIntoMouthZR) switchTo(DaoChePhase::ToCheckIfNeedSteelBackR);
            break;
        case DaoChePhase::ToCheckIfNeedSteelBackR:
            if (backAtMouth(b.x)) switchTo(DaoChePhase::ToSteelRightForRPark);
            break;
        case DaoChePhase::ToSteelRightForRPark:
            if (backInGarage(b.x)) switchTo(DaoChePhase::ToParkStopR);
            break;
        case DaoChePhase::StopAndToOutForLPark:
            if (f.z < kOutFrontZL) switchTo(DaoChePhase::ToStopForLPark);
            break;
        case DaoChePhase::StopAndToBackL:
            if (b.z > kBackIntoMouthZL) switchTo(DaoChePhase::ToCheckIfNeedSteelBackL);
            break;
        case DaoChePhase::ToCheckIfNeedSteelBackL:
            if (backAtMouth(b.x)) switchTo(DaoChePhase::ToSteelRightForLPark);
            break;
        case DaoChePhase::ToSteelRightForLPark:
            if (backInGarage(b.x)) switchTo(DaoChePhase::ToParkStopL);
            break;
        case DaoChePhase::StopAndToOutForFinish:
            if (f.z > kOutFrontZFinish) switchTo(DaoChePhase::ToFinish);
            break;
        case DaoChePhase::ToFinish:
            // The whole car has to be clear, so the back is tested: with parkWidth 2.5 and
            // controlLineH 1.5 it must pass z = 4.
            if (b.z > envData_->parkWidth + envData_->controlLineH) switchTo(DaoChePhase::Finish);
            break;
        default: break;
    }
}

// A stop in the wrong place leaves the phase unchanged, so the learner can drive on and stop
// again.
void DaoChePhaseDetection::OnStopped(float, int) {
    if (!vehicle_ || !envData_) {
        log::error("A stop without car or garage");
        return;
    }
    switch (phase_) {
        case DaoChePhase::ToStopForRPark:
            // The foremost point is tested here, not the wheels, so the phase can change with the
            // front wheels still short of the line; the examiner judges those.
            if (front().z > envData_->TopStopLineZ()) switchTo(DaoChePhase::StopAndToBackR);
            break;
        case DaoChePhase::ToParkStopR:
            if (WheelsInGarage(*vehicle_, *envData_)) switchTo(DaoChePhase::StopAndToOutForLPark);
            break;
        case DaoChePhase::ToStopForLPark:
            if (front().z < envData_->BottomStopLineZ()) switchTo(DaoChePhase::StopAndToBackL);
            break;
        case DaoChePhase::ToParkStopL:
            if (WheelsInGarage(*vehicle_, *envData_)) switchTo(DaoChePhase::StopAndToOutForFinish);
            break;
        default: break;
    }
}

}  // namespace vesk
