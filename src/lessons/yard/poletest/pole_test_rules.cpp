#include "lessons/yard/poletest/pole_test_rules.h"

#include "engine/core/log.h"
#include "lessons/framework/components/parking.h"
#include "lessons/framework/lesson_utils.h"
#include "vehicle/input/car_utils.h"
#include "vehicle/input/vehicle_state_shadow.h"

namespace vesk {

bool PoleTestUtils::WheelsInPark(VehicleInterface& vehicle, const PoleTestEnvData& env, PoleTestGarage garage) {
    const float w = env.garageWidth, l = env.garageLength;
    auto at = [&](float x, float z) { return env.ToWorldPos({x, 0, z}); };
    if (garage == PoleTestGarage::A) return Parking::IsCarWheelsIn(vehicle, at(w, 0), at(w, l), at(0, l), at(0, 0));
    return Parking::IsCarWheelsIn(vehicle, at(0, 0), at(0, l), at(-w, l), at(-w, 0));
}

PoleTestPhaseDetection::PoleTestPhaseDetection(VehicleInterface* vehicle, const PoleTestEnvData* envData,
                                               StopTimingComponent* stopTimer)
    : vehicle_(vehicle), envData_(envData), stopTimmer_(stopTimer) {
    if (stopTimmer_)
        stopped_ = stopTimmer_->stopOverTimeCallback.connect([this](float seconds, int id) { onStopped(seconds, id); });
    gear_ = VehicleStateShadow::Instance().gearChangeCallback.connect([this](GearEnum gear) { OnGearChanged(gear); });
}

PoleTestPhaseDetection::~PoleTestPhaseDetection() = default;

void PoleTestPhaseDetection::Update() {
    if (!vehicle_ || !envData_) return;
    if (phase_ == PoleTestPhase::Invalid &&
        EnvUtils::GetLocalFrontPos(vehicle_, envData_).x < PoleTestUtils::StartLineX(*envData_))
        switchTo(PoleTestPhase::Begin);
    else if (phase_ == PoleTestPhase::OutingFromB &&
             EnvUtils::GetLocalBackPos(vehicle_, envData_).x < PoleTestUtils::EndLineX(*envData_))
        switchTo(PoleTestPhase::Finish);
}

void PoleTestPhaseDetection::OnGearChanged(GearEnum gear) {
    const bool reverse = CarUtils::IsBackwardGear(gear), forward = CarUtils::IsForwardGear(gear);
    switch (phase_) {
        case PoleTestPhase::Begin:
            if (reverse) switchTo(PoleTestPhase::BackingToA);
            break;
        case PoleTestPhase::InA:
            if (forward) switchTo(PoleTestPhase::MovingToB);
            break;
        case PoleTestPhase::MovingToB:
            if (reverse) ++movingBackGearCount_;
            break;
        case PoleTestPhase::MovedToB:
            if (forward) switchTo(PoleTestPhase::OutingFromA);
            break;
        case PoleTestPhase::OutingFromA:
            if (reverse) switchTo(PoleTestPhase::BackingToB);
            break;
        case PoleTestPhase::InB:
            if (forward) switchTo(PoleTestPhase::OutingFromB);
            break;
        default: break;
    }
}

void PoleTestPhaseDetection::onStopped(float, int) {
    if (!vehicle_ || !envData_) return;
    switch (phase_) {
        case PoleTestPhase::BackingToA:
            if (PoleTestUtils::WheelsInPark(*vehicle_, *envData_, PoleTestGarage::A)) switchTo(PoleTestPhase::InA);
            break;
        case PoleTestPhase::MovingToB:
            if (movingBackGearCount_ >= 2) switchTo(PoleTestPhase::MovedToB);
            break;
        case PoleTestPhase::BackingToB:
            if (PoleTestUtils::WheelsInPark(*vehicle_, *envData_, PoleTestGarage::B)) switchTo(PoleTestPhase::InB);
            break;
        default: break;
    }
}

void PoleTestPhaseDetection::switchTo(PoleTestPhase phase) {
    log::info("PoleTest Phase: {}", enumName(phase));
    phase_ = phase;
    if (auto callback = phaseChangeCallback) callback(phase);
}

void PoleTestPhaseDetection::Reset() {
    phase_ = PoleTestPhase::Invalid;
    movingBackGearCount_ = 0;
}

void PoleTestPhaseDetection::Release() {
    vehicle_ = nullptr;
    envData_ = nullptr;
    phase_ = PoleTestPhase::Invalid;
    phaseChangeCallback = nullptr;
    stopped_.disconnect();
    gear_.disconnect();
    stopTimmer_ = nullptr;
}

PoleTestExaminer::PoleTestExaminer(VehicleInterface* vehicle, const PoleTestEnvData* envData,
                                   StopTimingComponent* stopTimer, bool isExam, const K2ExamTextAudio*)
    : K2Examer(vehicle, stopTimer, isExam), envData_(envData) {}

void PoleTestExaminer::SetPhase(PoleTestPhase phase) {
    currentPhase_ = phase;
    if (phase == PoleTestPhase::Finish) Finish();
}

void PoleTestExaminer::ReStart() {
    K2Examer::ReStart();
    currentPhase_ = PoleTestPhase::Invalid;
}

void PoleTestExaminer::Release() {
    K2Examer::Release();
    envData_ = nullptr;
    currentPhase_ = PoleTestPhase::Invalid;
}

}  // namespace vesk
