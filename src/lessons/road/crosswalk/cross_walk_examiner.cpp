/*
 * Judges the crosswalk in stages that follow the car front: entering the zone starts the item,
 * crossing the stop line judges braking, looks and the light, and leaving the end zone marks the
 * speed step and stores the place in finishPos_. A zero finishPos_ means that stage has not come
 * yet. CheckStatus can lead to the examiner's release, so released() is asked again after it.
 */
#include "lessons/road/crosswalk/cross_walk_examiner.h"

#include "lessons/framework/steps/k3_steps.h"

namespace vesk {

using Step = K3ExamSteps;

CrossWalkExaminer::CrossWalkExaminer(VehicleInterface* vehicle, const RoadData* envData, bool isExam)
    : ItemExaminer(vehicle, envData, isExam, LessonType::CrossWalk, BothWays) {}

K3StepTable CrossWalkExaminer::GetCheckSteps() const {
    return {
        {Step::SlowDown, "减速"}, {Step::LookLeft, "左回看"}, {Step::LookRight, "右回看"}, {Step::Limit30KM, "30KM"}};
}

void CrossWalkExaminer::Update() {
    if (isFinish_ || !envData_ || released()) return;
    // Counted from the examiner's making on, also before the start.
    countSpeed();
    const Vec3 front = frontPos(), rear = backPos();
    if (!isStarted_ && envData_->PointIn(front, lesson_)) start();
    // Front minus rear gives the direction in which the car points, which the stop-line test needs
    // besides the position.
    if (!isChecked_ &&
        envData_->IsOverStopline(front, front - rear, lesson_, SegmentType::Start, StoplineType::LeaveStopline)) {
        CheckStatus();
        if (released()) return;
    }
    if (!isCheckedLimit30_ && envData_->IsOutEnd(front, lesson_)) {
        // The flag keeps finishPos_ at the first place outside. Set anew each frame, it would move
        // with the front and the distance would stay 0.
        isCheckedLimit30_ = true;
        CheckLimit30KM();
        finishPos_ = front;
    }
    if (finishPos_ != Vec3(0) && glm::distance(front, finishPos_) > kFinishAfter) {
        // A car never recognised at the stop line (askew, or off the road there) is still judged.
        if (!isChecked_) CheckStatus();
        if (!released()) finish();
    }
}

void CrossWalkExaminer::CheckLimit30KM() {
    // Exactly 1 s above the limit still passes, 1.2 s does not; this marks the step without a
    // deduction.
    K3Steps::SetStep(Step::Limit30KM, timeSpeedOver30km_ <= kLimitSeconds);
}

void CrossWalkExaminer::CheckStatus() {
    isChecked_ = true;
    if (!isSlowdown_) fail(Step::SlowDown, K3KouFen::NotSlowDownAsRequired);
    // Each missing look is marked by itself, but one deduction covers both.
    if (!lookedLeft_ || !lookedRight_) {
        if (!lookedLeft_) K3Steps::SetStep(Step::LookLeft, false);
        if (!lookedRight_) K3Steps::SetStep(Step::LookRight, false);
        KouFen(K3KouFen::NoLookLeftRight);
    }
    if (trafficLightState_ == TrafficLightState::Red) KouFen(K3KouFen::NotObeyTrafficSignalSignsLineMarking);
}

void CrossWalkExaminer::OnBreakPressed(bool) {
    if (!counting()) return;
    isSlowdown_ = true;
    K3Steps::SetStep(Step::SlowDown, true);
}

void CrossWalkExaminer::ReStart() {
    resetItem();
    isCheckedLimit30_ = false;
    finishPos_ = Vec3(0);
}

}  // namespace vesk
