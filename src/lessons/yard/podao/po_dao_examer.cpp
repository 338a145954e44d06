/*
 * Judges a stop on a slope and the start that follows. Entering StopAndToStart measures the car's
 * position once and starts two clocks, the exam timer for the start and a handbrake watch that
 * Update counts by frame time. Entering ToFinish settles both. The handbrake signal only sets a
 * flag, which Update and SetPhase read.
 */
#include "lessons/yard/podao/po_dao_examer.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "vehicle/input/vehicle_state_shadow.h"

namespace vesk {

PoDaoExamer::PoDaoExamer(VehicleInterface* vehicle, const PoDaoEnvData* envData,
                         StopTimingComponent* stopTimingComponent, ExamTimer* examTimer, bool isExam)
    : K2Examer(vehicle, stopTimingComponent, isExam), envData_(envData), examTimer_(examTimer) {
    if (examTimer_) timeUp_ = examTimer_->timeUpCallback.connect([this](float t) { OnStartToMoveTimeUp(t); });
    handbreak_ = VehicleStateShadow::Instance().handBreakChangeCallback.connect(
        [this](bool pulled) { OnHandbreakPolled(pulled); });
}

void PoDaoExamer::Release() {
    K2Examer::Release();
    timeUp_.disconnect();
    handbreak_.disconnect();
    examTimer_ = nullptr;
    envData_ = nullptr;
    startHandbreakTimer_ = false;
}

void PoDaoExamer::Reset() {
    K2Examer::Reset();
    startHandbreakTimer_ = false;
}

void PoDaoExamer::ReStart() {
    K2Examer::ReStart();
    currentPhase_ = PoDaoPhase::Invalid;
    startHandbreakTimer_ = false;
}

void PoDaoExamer::Update() {
    if (!startHandbreakTimer_) return;
    handbreakTime_ += Clock::main().deltaTime();
    // The flag keeps the last lever change, so a handbrake pulled before the stop phase ends the
    // watch at the first Update. It is also tested before the time limit, so a pull seen in the
    // same frame as the limit is not charged.
    if (handbreakPolled_) {
        startHandbreakTimer_ = false;
        return;
    }
    if (handbreakTime_ > kHandbreakTime) {
        startHandbreakTimer_ = false;
        KouFen(C1C2KouFen::NotBreakWhenStopped);
    }
}

// Reads vehicle_ and envData_ unchecked; SetPhase has tested both before calling.
void PoDaoExamer::judgeStop() {
    auto* front = vehicle_->front();
    auto* right = vehicle_->right();
    float d = front ? std::abs(envData_->ToLocalPos(front->position()).z - envData_->stopDistance) : 0.0f;
    log::info("Stop distance: {}", d);
    // A bumper 0.4 m from the line, before or behind, takes the smaller deduction, and one at 0.6
    // m the larger; up to 0.25 m there is none.
    if (d > kOnTheLine)
        KouFen(d < kNearTheLine ? C1C2KouFen::BumperParkingLineLess50 : C1C2KouFen::BumperParkingLineMore50);
    float side = right ? envData_->ToLocalPos(right->position()).x : 0.0f;
    // Local x is negative to the left of the edge line, so smaller means further off: -0.5 takes
    // the middle deduction, while -0.6 takes the larger one and returns before the last check.
    if (side <= kFarFromEdge) {
        KouFen(C1C2KouFen::BodySidelineMore50);
        return;
    }
    if (side < kNearTheEdge) KouFen(C1C2KouFen::BodySidelineMore30Less50);
    if (d <= kOnTheLine) KouFen(C1C2KouFen::DaoCheStopRight);
}

void PoDaoExamer::SetPhase(PoDaoPhase phase) {
    currentPhase_ = phase;
    if (!envData_ || !vehicle_) return;
    switch (phase) {
        case PoDaoPhase::StopAndToStart:
            if (examTimer_) examTimer_->StartTime(kStartTime);
            handbreakTime_ = 0;
            startHandbreakTimer_ = true;
            judgeStop();
            break;
        case PoDaoPhase::ToFinish:
            // A start in time resets the timer, so that it cannot run out later and charge a car
            // already moving.
            if (examTimer_ && examTimer_->ElapsedTime() < kStartTime) examTimer_->Reset();
            // Driving off inside the 3 s without the handbrake is charged at once. If Update has
            // already charged it, the watch is off and nothing is added.
            if (startHandbreakTimer_ && !handbreakPolled_) KouFen(C1C2KouFen::NotBreakWhenStopped);
            startHandbreakTimer_ = false;
            break;
        case PoDaoPhase::Finish: Finish(); break;
        default: break;
    }
}

void PoDaoExamer::OnStopped(float, int) {
    if (currentPhase_ != PoDaoPhase::Begin && currentPhase_ != PoDaoPhase::Finish)
        log::info("OnStopped, Current Phase: {}", enumName(currentPhase_));
}

void PoDaoExamer::OnStartToMoveTimeUp(float) {
    KouFen(C1C2KouFen::StartMoreThan30S);
}

}  // namespace vesk
