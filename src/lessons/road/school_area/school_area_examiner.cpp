/*
 * Follows the car through the zone and judges it once, when the front passes the end. Update adds
 * up the time spent too fast, the brake and look flags gather alongside, and check turns them into
 * steps and faults; the run finishes when the rear is out too.
 */
#include "lessons/road/school_area/school_area_examiner.h"

#include "lessons/framework/steps/k3_steps.h"

namespace vesk {

using Step = K3ExamSteps;

SchoolAreaExaminer::SchoolAreaExaminer(VehicleInterface* vehicle, const RoadData* envData, bool isExam)
    : ItemExaminer(vehicle, envData, isExam, LessonType::SchoolArea, BothWays) {}

K3StepTable SchoolAreaExaminer::GetCheckSteps() const {
    return {
        {Step::SlowDown, "减速"}, {Step::LookLeft, "左回看"}, {Step::LookRight, "右回看"}, {Step::Limit30KM, "30KM"}};
}

void SchoolAreaExaminer::Update() {
    if (isFinish_ || !envData_ || released()) return;
    // Only inside the zone, before the check.
    if (counting()) countSpeed();
    const Vec3 front = frontPos();
    if (!isStarted_ && envData_->PointIn(front, lesson_)) start();
    if (!isChecked_ && envData_->IsOutEnd(front, lesson_)) {
        check();
        if (released()) return;
    }
    if (envData_->IsOutEnd(backPos(), lesson_)) finish();
}

void SchoolAreaExaminer::check() {
    isChecked_ = true;
    const bool fast = timeSpeedOver30km_ > kLimitSeconds;
    // Speeding and not braking share one deduction, so a learner who does both loses it once.
    if (fast || !isSlowdown_) KouFen(K3KouFen::NotSlowDownAsRequired);
    K3Steps::SetStep(Step::Limit30KM, !fast);
    if (!lookedLeft_ || !lookedRight_) {
        if (!lookedLeft_) K3Steps::SetStep(Step::LookLeft, false);
        if (!lookedRight_) K3Steps::SetStep(Step::LookRight, false);
        KouFen(K3KouFen::NoLookLeftRight);
    }
}

void SchoolAreaExaminer::OnBreakPressed(bool) {
    // Braking before the zone or after the check does not count.
    if (!counting()) return;
    isSlowdown_ = true;
    K3Steps::SetStep(Step::SlowDown, true);
}

}  // namespace vesk
