/*
 * Follows the car through the two garages from three inputs that share phase_. Update handles the
 * start and end lines, OnGearChanged the changes of direction, and OnStopped the arrivals, so
 * within the item a gear change opens a move and a stop closes it. The order is fixed: an input
 * that does not fit the current phase is dropped. The examiner adds no deductions of its own here;
 * it stores the phase it is given and ends the run at Finish.
 */
#include "lessons/yard/poletest/pole_test_rules.h"

#include "engine/core/log.h"
#include "lessons/framework/components/parking.h"
#include "lessons/framework/lesson_utils.h"
#include "vehicle/input/car_utils.h"
#include "vehicle/input/vehicle_state_shadow.h"

namespace vesk {

bool PoleTestUtils::WheelsInPark(VehicleInterface& vehicle, const PoleTestEnvData& env, PoleTestGarage garage) {
    // The garages share the line x = 0 and both run from z = 0 to l. With w = 3, A covers x from 0
    // to 3 and B covers x from -3 to 0.
    const float w = env.garageWidth, l = env.garageLength;
    auto at = [&](float x, float z) { return env.ToWorldPos({x, 0, z}); };
    if (garage == PoleTestGarage::A) return Parking::IsCarWheelsIn(vehicle, at(w, 0), at(w, l), at(0, l), at(0, 0));
    return Parking::IsCarWheelsIn(vehicle, at(0, 0), at(0, l), at(-w, l), at(-w, 0));
}

PoleTestPhaseDetection::PoleTestPhaseDetection(VehicleInterface* vehicle, const PoleTestEnvData* envData,
                                               StopTimingComponent* stopTimer)
    : YardPhaseDetection(vehicle, envData, stopTimer, "PoleTest Phase: {}") {
    hearStops();
    // The gear arrives as an event, not by polling in Update, so a short shift into reverse
    // between two updates is still counted.
    gear_ = VehicleStateShadow::Instance().gearChangeCallback.connect([this](GearEnum gear) { OnGearChanged(gear); });
}

void PoleTestPhaseDetection::Update() {
    if (!vehicle_ || !envData_) return;
    // The car crosses the area towards falling x. With garageWidth 4 and garageStartEndDistance 1
    // the lines lie at x = 3 and x = -3: Begin comes when the front is below 3, Finish when the
    // back is below -3.
    if (phase_ == PoleTestPhase::Invalid &&
        EnvUtils::GetLocalFrontPos(vehicle_, envData_).x < PoleTestUtils::StartLineX(*envData_))
        SwitchToPhase(PoleTestPhase::Begin);
    else if (phase_ == PoleTestPhase::OutingFromB &&
             EnvUtils::GetLocalBackPos(vehicle_, envData_).x < PoleTestUtils::EndLineX(*envData_))
        SwitchToPhase(PoleTestPhase::Finish);
}

void PoleTestPhaseDetection::OnGearChanged(GearEnum gear) {
    const bool reverse = CarUtils::IsBackwardGear(gear), forward = CarUtils::IsForwardGear(gear);
    switch (phase_) {
        case PoleTestPhase::Begin:
            if (reverse) SwitchToPhase(PoleTestPhase::BackingToA);
            break;
        case PoleTestPhase::InA:
            if (forward) SwitchToPhase(PoleTestPhase::MovingToB);
            break;
        case PoleTestPhase::MovingToB:
            // Counts gear events that report reverse while the car works across; forward gears in
            // between change nothing. Forward, reverse, forward, reverse gives 2, which lets the
            // next stop end the move.
            if (reverse) ++movingBackGearCount_;
            break;
        case PoleTestPhase::MovedToB:
            if (forward) SwitchToPhase(PoleTestPhase::OutingFromA);
            break;
        case PoleTestPhase::OutingFromA:
            if (reverse) SwitchToPhase(PoleTestPhase::BackingToB);
            break;
        case PoleTestPhase::InB:
            if (forward) SwitchToPhase(PoleTestPhase::OutingFromB);
            break;
        default: break;
    }
}

void PoleTestPhaseDetection::OnStopped(float, int) {
    if (!vehicle_ || !envData_) return;
    switch (phase_) {
        case PoleTestPhase::BackingToA:
            if (PoleTestUtils::WheelsInPark(*vehicle_, *envData_, PoleTestGarage::A)) SwitchToPhase(PoleTestPhase::InA);
            break;
        case PoleTestPhase::MovingToB:
            // Only the shifts are checked here, not where the car stands, unlike the stops in A
            // and B, which need the wheels inside the garage.
            if (movingBackGearCount_ >= 2) SwitchToPhase(PoleTestPhase::MovedToB);
            break;
        case PoleTestPhase::BackingToB:
            if (PoleTestUtils::WheelsInPark(*vehicle_, *envData_, PoleTestGarage::B)) SwitchToPhase(PoleTestPhase::InB);
            break;
        default: break;
    }
}

void PoleTestPhaseDetection::Reset() {
    phase_ = PoleTestPhase::Invalid;
    // MovingToB comes once in a run, so clearing the count here is enough. If it stayed at 2, the
    // next run would reach MovedToB at its first stop in that phase.
    movingBackGearCount_ = 0;
}

void PoleTestPhaseDetection::Release() {
    // The gear signal belongs to a shared instance and its handler captures this, so it is cut
    // before the rest is released.
    gear_.disconnect();
    YardPhaseDetection::Release();
}

PoleTestExaminer::PoleTestExaminer(VehicleInterface* vehicle, const PoleTestEnvData* envData,
                                   StopTimingComponent* stopTimer, bool isExam, const K2ExamTextAudio*)
    : K2Examer(vehicle, stopTimer, isExam), envData_(envData) {}

void PoleTestExaminer::SetPhase(PoleTestPhase phase) {
    // Stored before Finish() runs, so that whatever reads currentPhase() during the finish already
    // sees the new phase.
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
