/*
 * Judges the drive past a bus stop from two sources: callbacks on the driver-input bus set the
 * braking and look flags, while Update follows the car's position and adds up time above the speed
 * limit. CheckStatus turns both into step marks and deductions once the front is past the end. The
 * item finishes only when the rear is past it too.
 */
#include "lessons/road/busstation/bus_station.h"

#include "engine/core/clock.h"
#include "vehicle/input/vehicle_state_shadow.h"

namespace vesk {

using Step = K3ExamSteps;

BusStationExaminer::BusStationExaminer(VehicleInterface* vehicle, const RoadData* envData, bool isExam)
    : K3Examer(vehicle, nullptr, isExam), envData_(envData) {
    auto& bus = VehicleStateShadow::Instance();
    auto looked = [this](bool& flag, Step step) {
        if (!isStarted || isChecked) return;
        flag = true;
        SetStep(step, true);
    };
    listens_ += bus.lookLeftCallback.connect([this, looked] { looked(lookedLeft, Step::LookLeft); });
    listens_ += bus.lookRightCallback.connect([this, looked] { looked(lookedRight, Step::LookRight); });
}

K3StepTable BusStationExaminer::GetCheckSteps() {
    return {
        {Step::SlowDown, "减速"}, {Step::LookLeft, "左回看"}, {Step::LookRight, "右回看"}, {Step::Limit30KM, "30KM"}};
}

void BusStationExaminer::Update() {
    if (isFinish || !envData_ || !vehicle_) return;
    constexpr auto kLesson = LessonType::BusStation;
    // Frame times add up over the whole zone, so 0.4 s and a later 0.3 s above the limit count as
    // 0.7 s.
    if (isStarted && !isChecked && speed() > SpeedLimit) timeSpeedOver30km += Clock::main().deltaTime();
    if (!isStarted && envData_->PointIn(frontPos(), kLesson)) {
        isStarted = true;
        ShowSteps(kLesson, GetCheckSteps());
    }
    if (!isChecked && envData_->IsOutEnd(frontPos(), kLesson)) CheckStatus();
    // The car is tested again because a deduction in CheckStatus may have ended the run and taken
    // it away.
    if (vehicle_ && envData_->IsOutEnd(backPos(), kLesson)) SetFinish();
}

void BusStationExaminer::OnBreakPressed(bool) {
    if (!isStarted || isChecked) return;
    isSlowdown = true;
    SetStep(Step::SlowDown, true);
}

void BusStationExaminer::CheckStatus() {
    isChecked = true;
    bool fast = timeSpeedOver30km > kFastTime;
    // Speeding and missing braking share this deduction, so a run with both faults gets it once.
    if (fast || !isSlowdown) KouFen(K3KouFen::NotSlowDownAsRequired);
    SetStep(Step::Limit30KM, !fast);
    if (!vehicle_ || (lookedLeft && lookedRight)) return;
    if (!lookedLeft) SetStep(Step::LookLeft, false);
    if (!lookedRight) SetStep(Step::LookRight, false);
    KouFen(K3KouFen::NoLookLeftRight);
}

void BusStationExaminer::SetFinish() {
    isFinish = true;
    Finish();
}

void BusStationExaminer::ReStart() {
    isStarted = isFinish = isChecked = lookedLeft = lookedRight = isSlowdown = false;
    timeSpeedOver30km = 0;
}

}  // namespace vesk
