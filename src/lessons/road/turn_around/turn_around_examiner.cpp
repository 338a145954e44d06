/*
 * Takes a turn-around through its stages by where the car's front and rear lie: entering, crossing
 * the approach road's stop line, coming round and leaving. The look, signal and brake are gathered
 * until check judges them, and the heading at the start is the reference for having turned. More
 * than one stage can pass in a single Update. A fault may release the examiner, so Update stops
 * there.
 */
#include "lessons/road/turn_around/turn_around_examiner.h"

#include <algorithm>
#include <cmath>

#include "lessons/framework/steps/k3_steps.h"

namespace vesk {

using Step = K3ExamSteps;

TurnAroundExaminer::TurnAroundExaminer(VehicleInterface* vehicle, const RoadData* envData, bool isExam)
    : ItemExaminer(vehicle, envData, isExam, LessonType::TurnAround, LeftOnly),
      signal_(TurnLightState::Left, [this] { return counting(); }, [] { K3Steps::SetStep(Step::LeftLight, true); }) {}

K3StepTable TurnAroundExaminer::GetCheckSteps() const {
    return {
        {Step::LookLeft, "左回看"}, {Step::LeftLight, "左转灯"}, {Step::SlowDown, "减速"}, {Step::TurnAround, "掉头"}};
}

float TurnAroundExaminer::angleBetween(Vec3 a, Vec3 b) {
    const float la = glm::length(a), lb = glm::length(b);
    // A zero vector has no direction and gives 0, which also keeps the division below from
    // dividing by zero.
    if (la <= 0 || lb <= 0) return 0;
    // Rounding can put the dot product just above 1, where acos gives NaN; the clamp prevents
    // that. Vectors at right angles give a product of 0 and so 90 degrees.
    return std::acos(std::clamp(glm::dot(a / la, b / lb), -1.0f, 1.0f)) * kRadToDeg;
}

void TurnAroundExaminer::Update() {
    if (isFinish_ || !envData_ || released()) return;
    const Vec3 front = frontPos(), back = backPos(), forward = front - back;
    if (!isStarted_) {
        if (!envData_->PointIn(front, lesson_)) return;
        start();
        signal_.StartIfOn();
        initDir_ = forward;
    }
    if (!overlapMidLaneChecked_ && envData_->IsOverlapMidline(front, back, lesson_)) {
        // Set first, so a car that stays on the midline is faulted once per run.
        overlapMidLaneChecked_ = true;
        KouFen(K3KouFen::NotChooseCorrectPlaceToTurn);
        if (released()) return;
    }
    if (!isChecked_ &&
        envData_->IsOverStopline(front, forward, lesson_, SegmentType::Start, StoplineType::LeaveStopline)) {
        check();
        if (released()) return;
    }
    // Both conditions are needed: the heading alone would accept a turn that has not reached the
    // exit road, the line alone a car that has not come round.
    if (!isTurnAround_ && angleBetween(forward, initDir_) > kTurnedAngle &&
        envData_->IsOverStopline(front, forward, lesson_, SegmentType::End, StoplineType::EnterStopline)) {
        // A car never seen crossing the approach line along the road (turned short of it, or off the road there) is
        // judged as it comes round, so that its item still ends.
        if (!isChecked_) {
            check();
            if (released()) return;
        }
        isTurnAround_ = true;
        K3Steps::SetStep(Step::TurnAround, true);
    }
    // The front completes the turn, but the run goes on until the rear has crossed the same line.
    if (isTurnAround_ &&
        envData_->IsOverStopline(back, forward, lesson_, SegmentType::End, StoplineType::EnterStopline))
        finish();
}

void TurnAroundExaminer::check() {
    isChecked_ = true;
    if (!lookedLeft_) fail(Step::LookLeft, K3KouFen::NoLookLeftRight);
    if (auto fault = signal_.Fault(K3KouFen::NotLeftLightBeforeTurn)) fail(Step::LeftLight, *fault);
    if (!isSlowdown_) fail(Step::SlowDown, K3KouFen::NoSlowDownOrStopLookup);
}

void TurnAroundExaminer::OnBreakPressed(bool pressed) {
    if (!pressed || !counting()) return;
    isSlowdown_ = true;
    K3Steps::SetStep(Step::SlowDown, true);
}

void TurnAroundExaminer::ReStart() {
    resetItem();
    signal_.ReStart();
    isTurnAround_ = overlapMidLaneChecked_ = false;
    // With a zero direction angleBetween returns 0, until the next start stores a new heading.
    initDir_ = Vec3(0);
}

void TurnAroundExaminer::Release() {
    signal_.Release();
    ItemExaminer::Release();
}

}  // namespace vesk
