/*
 * Compares the steering wheel with its position at the item's start and checks the looks to both
 * sides at its end. Wheel changes are judged as they are reported, outside Update, which starts
 * the run, calls CheckStatus once at the end and finishes when the rear is past it.
 */
#include "lessons/road/straight/straight_driving.h"

#include <cmath>

#include "lessons/framework/steps/k3_steps.h"
#include "vehicle/input/vehicle_state_shadow.h"

namespace vesk {

using Step = K3ExamSteps;

StraightDrivingExaminer::StraightDrivingExaminer(VehicleInterface* vehicle, const RoadData* envData, bool isExam)
    : ItemExaminer(vehicle, envData, isExam, LessonType::StraightDriving, BothWays) {
    listens_ +=
        VehicleStateShadow::Instance().steerWheelCallback.connect([this](float v) { OnSteeringWheelChanged(v); });
}

K3StepTable StraightDrivingExaminer::GetCheckSteps() const {
    return {{Step::LookLeft, "左回看"}, {Step::LookRight, "右回看"}, {Step::VehicleStable, "车辆稳定"}};
}

void StraightDrivingExaminer::Update() {
    if (isFinish_ || !envData_ || !vehicle_ || released()) return;
    const Vec3 front = frontPos();
    if (!isStarted_ && envData_->PointIn(front, lesson_)) {
        start();
        // The reference is the wheel's place at the start, not its centre: with 0.02 here, 0.06 is
        // still within 0.05 of it and 0.08 is a fault.
        initalSteerWheel = VehicleStateShadow::Instance().SteerWheelValue;
    }
    if (!isChecked_ && envData_->IsOutEnd(front, lesson_)) {
        CheckStatus();
        if (released()) return;
    }
    if (envData_->IsOutEnd(backPos(), lesson_)) finish();
}

void StraightDrivingExaminer::OnSteeringWheelChanged(float value) {
    // isVehicleStable falls once per run, so a wheel that goes on swinging costs one fault.
    if (!counting() || !isVehicleStable) return;
    if (!(std::abs(value - initalSteerWheel) > kSteadyWheel)) return;
    isVehicleStable = false;
    K3Steps::SetStep(Step::VehicleStable, false);
    KouFen(K3KouFen::NotKeepVehicleStraight);
}

void StraightDrivingExaminer::CheckStatus() {
    isChecked_ = true;
    if (!lookedLeft_ || !lookedRight_) {
        if (!lookedLeft_) K3Steps::SetStep(Step::LookLeft, false);
        if (!lookedRight_) K3Steps::SetStep(Step::LookRight, false);
        // One deduction, whether one look is missing or both.
        KouFen(K3KouFen::NotLookTrafficThroughMirrors);
    }
    if (isVehicleStable) K3Steps::SetStep(Step::VehicleStable, true);
}

void StraightDrivingExaminer::ReStart() {
    resetItem();
    initalSteerWheel = 0;
    isVehicleStable = true;
}

}  // namespace vesk
