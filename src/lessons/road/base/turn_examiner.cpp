/*
 * Follows a turn through an intersection by testing the car's front and rear against the approach
 * and exit stop lines. The derived item supplies the rules, which run once per attempt. `Update`
 * must see the start before any line counts, and the turn before it can finish.
 */
#include "lessons/road/base/turn_examiner.h"

#include "lessons/framework/steps/k3_steps.h"

namespace vesk {

// The signal's side also picks the looks: `Left` asks for the left one only, any other side for
// the right one only.
TurnExaminer::TurnExaminer(VehicleInterface* vehicle, const RoadData* envData, bool isExam, LessonType lesson,
                           TurnLightState side, K3ExamSteps lightStep, K3ExamSteps turnStep)
    : ItemExaminer(vehicle, envData, isExam, lesson, side == TurnLightState::Left ? LeftOnly : RightOnly),
      lightStep_(lightStep),
      turnStep_(turnStep),
      signal_(side, [this] { return counting(); }, [this] { K3Steps::SetStep(lightStep_, true); }) {}

void TurnExaminer::Update() {
    if (isFinish_ || !envData_ || released()) return;
    countSpeed();
    const Vec3 front = frontPos(), back = backPos(), forward = front - back;
    if (!isStarted_) {
        if (!envData_->PointIn(back, lesson_)) return;
        start();
        // Comes after `start()`, because the rule ignores a signal while `counting()` is false.
        signal_.StartIfOn();
    }
    if (!isEnterInteraction_ &&
        envData_->IsOverStopline(front, forward, lesson_, SegmentType::Start, StoplineType::LeaveStopline)) {
        isEnterInteraction_ = true;
        check();
        if (released()) return;
    }
    // Does not depend on the approach line, so a car missed there can still complete the turn.
    if (!isTurned_ &&
        envData_->IsOverStopline(front, forward, lesson_, SegmentType::End, StoplineType::EnterStopline)) {
        isTurned_ = true;
        K3Steps::SetStep(turnStep_, true);
    }
    if (!isTurned_) return;
    if (envData_->IsOverStopline(back, forward, lesson_, SegmentType::End, StoplineType::EnterStopline)) {
        // A car never recognised at the approach line (askew, or off the road there) is still judged.
        check();
        if (!released()) finish();
    }
}

// Reached from the approach line and again from the finish; `isChecked_` keeps the second call
// from charging the same faults twice.
void TurnExaminer::check() {
    if (isChecked_) return;
    isChecked_ = true;
    CheckRules();
}

void TurnExaminer::checkSignal(K3KouFen neverOn) {
    if (auto fault = signal_.Fault(neverOn)) fail(lightStep_, *fault);
}

void TurnExaminer::OnBreakPressed(bool pressed) {
    if (!pressed || !counting()) return;
    isSlowdown_ = true;
    K3Steps::SetStep(K3ExamSteps::SlowDown, true);
}

void TurnExaminer::ReStart() {
    resetItem();
    signal_.ReStart();
    isEnterInteraction_ = isTurned_ = false;
}

void TurnExaminer::Release() {
    // The signal lets go of its light listener and callbacks before the base part is released.
    signal_.Release();
    ItemExaminer::Release();
}

}  // namespace vesk
