/*
 * Judges one drive straight through a junction. Update starts the item in its start zone and
 * gathers speed and glances in flags shared with the base class, while brake presses come in
 * through an override. Whichever happens first, the front crossing the stop line or the rear
 * passing the end, triggers the single check; passing the end then finishes the item.
 */
#include "lessons/road/intersection_straight/intersection_straight_examiner.h"

#include "lessons/framework/steps/k3_steps.h"

namespace vesk {

using Step = K3ExamSteps;

IntersectionStraightExaminer::IntersectionStraightExaminer(VehicleInterface* vehicle, const RoadData* envData,
                                                           bool isExam)
    : ItemExaminer(vehicle, envData, isExam, LessonType::IntersectionStraight, BothWays) {}

K3StepTable IntersectionStraightExaminer::GetCheckSteps() const {
    return {{Step::SlowDown, "减速"}, {Step::LookLeft, "左回看"}, {Step::LookRight, "右回看"}};
}

void IntersectionStraightExaminer::Update() {
    if (isFinish_ || !envData_ || released()) return;
    countSpeed();
    const Vec3 front = frontPos(), back = backPos();
    if (!isStarted_ && envData_->PointIn(front, lesson_)) start();
    if (!isEnterInteraction_ &&
        envData_->IsOverStopline(front, front - back, lesson_, SegmentType::Start, StoplineType::LeaveStopline)) {
        isEnterInteraction_ = true;
        check();
        // A deduction inside check() can release the examiner, so this is asked again before the
        // end test goes on.
        if (released()) return;
    }
    if (envData_->IsOutEnd(back, lesson_)) {
        check();
        if (!released()) finish();
    }
}

void IntersectionStraightExaminer::check() {
    // Both call sites in Update can be reached in one run; the flag keeps points from being taken
    // twice.
    if (isChecked_) return;
    isChecked_ = true;
    if (timeSpeedOver30km_ > kLimitSeconds) KouFen(K3KouFen::NoSlowDownOrStopLookup);
    if (!isSlowdown_) fail(Step::SlowDown, K3KouFen::NoSlowDownOrStopLookup);
    // Each missed side is marked as its own step, but missing both still costs a single deduction.
    if (!lookedLeft_ || !lookedRight_) {
        if (!lookedLeft_) K3Steps::SetStep(Step::LookLeft, false);
        if (!lookedRight_) K3Steps::SetStep(Step::LookRight, false);
        KouFen(K3KouFen::NoLookLeftRight);
    }
    if (trafficLightState_ == TrafficLightState::Red) KouFen(K3KouFen::NotObeyTrafficSignalSignsLineMarking);
}

void IntersectionStraightExaminer::OnBreakPressed(bool) {
    if (!counting()) return;
    isSlowdown_ = true;
    K3Steps::SetStep(Step::SlowDown, true);
}

void IntersectionStraightExaminer::ReStart() {
    resetItem();
    isEnterInteraction_ = false;
}

}  // namespace vesk
