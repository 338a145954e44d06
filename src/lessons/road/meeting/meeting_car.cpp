/*
 * Latches two learner actions, a turn of the wheel to the right and a press of the brake, and
 * judges them when the car front passes the item's end. The wheel value arrives through a signal
 * and the brake through an override; both just set flags, which CheckStatus reads before SetFinish
 * closes the run.
 */
#include "lessons/road/meeting/meeting_car.h"

#include "vehicle/input/vehicle_state_shadow.h"

namespace vesk {

using Step = K3ExamSteps;

MeetingCarExaminer::MeetingCarExaminer(VehicleInterface* vehicle, const RoadData* envData, bool isExam)
    : K3Examer(vehicle, nullptr, isExam), envData_(envData) {
    listens_ += VehicleStateShadow::Instance().steerWheelCallback.connect([this](float v) { OnSteerWheelChanged(v); });
}

K3StepTable MeetingCarExaminer::GetCheckSteps() {
    return {{Step::KeepRight, "靠右"}, {Step::SlowDown, "减速"}};
}

void MeetingCarExaminer::Update() {
    if (isFinished || !envData_ || !vehicle_) return;
    constexpr auto kLesson = LessonType::MeetingCar;
    if (!isStarted && envData_->PointIn(frontPos(), kLesson)) {
        ShowSteps(kLesson, GetCheckSteps());
        isStarted = true;
    }
    if (!envData_->IsOutEnd(frontPos(), kLesson)) return;
    CheckStatus();
    // Tested again because a deduction in CheckStatus can leave the examiner without its vehicle,
    // and the run must not be finished then.
    if (vehicle_) SetFinish();
}

void MeetingCarExaminer::OnSteerWheelChanged(float value) {
    // From a start value of 0, a reading of 0.05 is ignored and 0.07 counts. The negated
    // comparison also rejects NaN.
    if (isChecked || steerwheelRight || !(value - startSteerWheelValue > kKeepRight)) return;
    steerwheelRight = true;
    SetStep(Step::KeepRight, true);
}

void MeetingCarExaminer::OnBreakPressed(bool) {
    if (!isStarted || isChecked) return;
    breakPressed = true;
    SetStep(Step::SlowDown, true);
}

void MeetingCarExaminer::CheckStatus() {
    isChecked = true;
    if (!steerwheelRight) {
        SetStep(Step::KeepRight, false);
        KouFen(K3KouFen::NotSlowDownAndKeepRight);
    }
    // The vehicle may be gone after the deduction above; the second one is then skipped.
    if (!breakPressed && vehicle_) {
        SetStep(Step::SlowDown, false);
        KouFen(K3KouFen::NotSlowDownAsRequired);
    }
}

void MeetingCarExaminer::SetFinish() {
    isFinished = true;
    Finish();
}

void MeetingCarExaminer::ReStart() {
    isStarted = isFinished = isChecked = breakPressed = steerwheelRight = false;
    startSteerWheelValue = 0;
}

}  // namespace vesk
