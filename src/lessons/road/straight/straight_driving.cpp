#include "lessons/road/straight/straight_driving.h"

#include <cmath>

#include "vehicle/input/vehicle_state_shadow.h"

namespace vesk {

using Step = K3ExamSteps;

StraightDrivingExaminer::StraightDrivingExaminer(VehicleInterface* vehicle, const RoadData* envData, bool isExam)
    : K3Examer(vehicle, nullptr, isExam), envData_(envData) {
    auto& bus = VehicleStateShadow::Instance();
    auto looked = [this](bool& flag, Step step) {
        if (!isStarted || isChecked) return;
        flag = true;
        SetStep(step, true);
    };
    listens_ += bus.lookLeftCallback.connect([this, looked] { looked(isLookedLeft, Step::LookLeft); });
    listens_ += bus.lookRightCallback.connect([this, looked] { looked(isLookedRight, Step::LookRight); });
    listens_ += bus.steerWheelCallback.connect([this](float v) { OnSteeringWheelChanged(v); });
}

K3StepTable StraightDrivingExaminer::GetCheckSteps() {
    return {{Step::LookLeft, "左回看"}, {Step::LookRight, "右回看"}, {Step::VehicleStable, "车辆稳定"}};
}

void StraightDrivingExaminer::Update() {
    if (isFinish || !envData_ || !vehicle_) return;
    constexpr auto kLesson = LessonType::StraightDriving;
    if (!isStarted && envData_->PointIn(frontPos(), kLesson)) {
        isStarted = true;
        ShowSteps(kLesson, GetCheckSteps());
        initalSteerWheel = VehicleStateShadow::Instance().SteerWheelValue;
    }
    if (!isChecked && envData_->IsOutEnd(frontPos(), kLesson)) CheckStatus();
    if (vehicle_ && envData_->IsOutEnd(backPos(), kLesson)) SetFinish();
}

void StraightDrivingExaminer::OnSteeringWheelChanged(float value) {
    if (!isStarted || isChecked || !isVehicleStable) return;
    if (!(std::abs(value - initalSteerWheel) > kSteadyWheel)) return;
    isVehicleStable = false;
    SetStep(Step::VehicleStable, false);
    KouFen(K3KouFen::NotKeepVehicleStraight);
}

void StraightDrivingExaminer::CheckStatus() {
    isChecked = true;
    if (!isLookedLeft || !isLookedRight) {
        if (!isLookedLeft) SetStep(Step::LookLeft, false);
        if (!isLookedRight) SetStep(Step::LookRight, false);
        KouFen(K3KouFen::NotLookTrafficThroughMirrors);
    }
    if (isVehicleStable) SetStep(Step::VehicleStable, true);
}

void StraightDrivingExaminer::SetFinish() {
    isFinish = true;
    Finish();
}

void StraightDrivingExaminer::ReStart() {
    isStarted = isFinish = isChecked = false;
    initalSteerWheel = 0;
    isVehicleStable = true;
    isLookedLeft = isLookedRight = false;
}

}  // namespace vesk
