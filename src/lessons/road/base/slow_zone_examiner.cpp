/*
 * Judges a drive through a slow zone from the places of the car's front and rear. Each frame may
 * start the item, check it once the front is past the end, and finish it once the rear is. A fault
 * can release the examiner, so the frame stops after such a check.
 */
#include "lessons/road/base/slow_zone_examiner.h"

#include "lessons/framework/steps/k3_steps.h"

namespace vesk {

using Step = K3ExamSteps;

SlowZoneExaminer::SlowZoneExaminer(VehicleInterface* vehicle, const RoadData* envData, bool isExam, LessonType lesson)
    : ItemExaminer(vehicle, envData, isExam, lesson, BothWays) {}

K3StepTable SlowZoneExaminer::GetCheckSteps() const {
    return {
        {Step::SlowDown, "减速"}, {Step::LookLeft, "左回看"}, {Step::LookRight, "右回看"}, {Step::Limit30KM, "30KM"}};
}

void SlowZoneExaminer::Update() {
    if (isFinish_ || !envData_ || !vehicle_ || released()) return;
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

void SlowZoneExaminer::check() {
    isChecked_ = true;
    // Exactly 1 s over the limit still passes; 1.1 s does not.
    const bool fast = timeSpeedOver30km_ > kLimitSeconds;
    // Speeding and a missing brake share one fault, as do two missing looks below, though each
    // look has its own step.
    if (fast || !isSlowdown_) KouFen(K3KouFen::NotSlowDownAsRequired);
    K3Steps::SetStep(Step::Limit30KM, !fast);
    if (!lookedLeft_ || !lookedRight_) {
        if (!lookedLeft_) K3Steps::SetStep(Step::LookLeft, false);
        if (!lookedRight_) K3Steps::SetStep(Step::LookRight, false);
        KouFen(K3KouFen::NoLookLeftRight);
    }
}

void SlowZoneExaminer::OnBreakPressed(bool) {
    if (!counting()) return;
    isSlowdown_ = true;
    K3Steps::SetStep(Step::SlowDown, true);
}

}  // namespace vesk
