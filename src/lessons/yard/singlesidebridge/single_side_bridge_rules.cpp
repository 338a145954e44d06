/*
 * Steps through the two decks by the z of the car's front, front wheels and tail, and judges by
 * height whether the wheels are up. The examiner first notes the front-left wheel's height at
 * Begin, then in each bridge phase compares the two wheels of that side with it on every Update. A
 * status per wheel and deck keeps one mistake from being deducted again and again.
 */
#include "lessons/yard/singlesidebridge/single_side_bridge_rules.h"

#include "engine/core/log.h"
#include "lessons/framework/lesson_utils.h"

namespace vesk {

SingleSideBridgePhaseDetection::SingleSideBridgePhaseDetection(VehicleInterface* vehicle,
                                                               const SingleSideBridgeEnvData* envData,
                                                               StopTimingComponent* stopTimer)
    : YardPhaseDetection(vehicle, envData, stopTimer, "SingleSideBridge Phase: {}") {}

// One phase at most per call. Each deck's phase is opened by the front wheel of the other side:
// the right one for the first deck, the left one for the second.
void SingleSideBridgePhaseDetection::Update() {
    if (!vehicle_ || !envData_) return;
    switch (phase_) {
        case SingleSideBridgePhase::Invalid:
            if (EnvUtils::GetLocalFrontPos(vehicle_, envData_).z > 0) SwitchToPhase(SingleSideBridgePhase::Begin);
            break;
        case SingleSideBridgePhase::Begin:
            if (EnvUtils::GetFrontRightWheelLocalPos(vehicle_, envData_).z > envData_->firstBridgeStartZ())
                SwitchToPhase(SingleSideBridgePhase::FirstBridge);
            break;
        case SingleSideBridgePhase::FirstBridge:
            if (EnvUtils::GetFrontLeftWheelLocalPos(vehicle_, envData_).z > envData_->secondBridgeStartZ())
                SwitchToPhase(SingleSideBridgePhase::SecondBridge);
            break;
        case SingleSideBridgePhase::SecondBridge:
            // The tail has to clear the deck and two slope lengths more: with the deck ending at
            // 20 m and a slope of 1.5 m, the finish comes past 23 m.
            if (EnvUtils::GetLocalBackPos(vehicle_, envData_).z >
                envData_->secondBridgeEndZ() + 2 * envData_->slopLength)
                SwitchToPhase(SingleSideBridgePhase::Finish);
            break;
        case SingleSideBridgePhase::Finish: break;
    }
}

SingleSideBridgeExaminer::SingleSideBridgeExaminer(VehicleInterface* vehicle, const SingleSideBridgeEnvData* envData,
                                                   StopTimingComponent* stopTimer, bool isExam, const K2ExamTextAudio*)
    : K2Examer(vehicle, stopTimer, isExam) {
    // Called instead of a plain assignment so that the deck ranges are filled as well.
    SetEnvData(envData);
}

void SingleSideBridgeExaminer::SetEnvData(const SingleSideBridgeEnvData* envData) {
    envData_ = envData;
    if (!envData_) return;
    firstBridgeZ_ = {envData_->firstBridgeStartZ(), envData_->firstBridgeEndZ()};
    secondBridgeZ_ = {envData_->secondBridgeStartZ(), envData_->secondBridgeEndZ()};
}

void SingleSideBridgeExaminer::SetPhase(SingleSideBridgePhase phase) {
    currentPhase_ = phase;
    // Has to be read at Begin, before the decks, since each later height test builds on it.
    // Without a wheel the earlier value stays.
    if (phase == SingleSideBridgePhase::Begin && vehicle_)
        if (auto* wheel = vehicle_->frontLeftWheel()) normalWheelY_ = wheel->position().y;
    if (phase == SingleSideBridgePhase::Finish) Finish();
}

void SingleSideBridgeExaminer::Update() {
    K2Examer::Update();
    if (!vehicle_ || !envData_) return;
    auto judge = [&](VehicleInterface::Point wheel, Vec2 bridge, WheelStatus& status) {
        if (!wheel) return;
        updateWheelStatus(wheel->position().y, envData_->ToLocalPos(wheel->position()).z, bridge, status);
    };
    switch (currentPhase_) {
        case SingleSideBridgePhase::FirstBridge:
            judge(vehicle_->frontLeftWheel(), firstBridgeZ_, firstBridgeFrontWheelStatus_);
            // The vehicle is tested again because judging the front wheel may call KouFen, and the
            // state may have changed by the time that returns.
            if (vehicle_) judge(vehicle_->backLeftWheel(), firstBridgeZ_, fristBridgeBackWheelStatus_);
            break;
        case SingleSideBridgePhase::SecondBridge:
            judge(vehicle_->frontRightWheel(), secondBridgeZ_, secondBridgeFrontWheelStatus_);
            if (vehicle_) judge(vehicle_->backRightWheel(), secondBridgeZ_, secondBridgeBackWheelStatus_);
            break;
        default: break;
    }
}

void SingleSideBridgeExaminer::updateWheelStatus(float wheelY, float wheelLocalZ, Vec2 bridgeStartEndZ,
                                                 WheelStatus& wheelStatus) {
    // A deck from 10 m to 30 m is judged only between 10.2 m and 29.8 m, both ends excluded.
    if (!(bridgeStartEndZ.x + kUnjudgedEnds < wheelLocalZ && wheelLocalZ < bridgeStartEndZ.y - kUnjudgedEnds)) return;
    // Half the deck's height divides up from down: with a normal height of 0.5 m and a deck of 0.2
    // m, a wheel must be above 0.6 m.
    const float threshold = normalWheelY_ + envData_->bridgeHeight / 2;
    switch (wheelStatus) {
        case WheelStatus::Invalid:
            if (wheelY > threshold) {
                wheelStatus = WheelStatus::OnBridge;
            } else {
                wheelStatus = WheelStatus::NotOnBridge;
                log::info("SingleSideBridge wheel not on bridge");
                KouFen(C1C2KouFen::WheelNotOnBridge);
            }
            break;
        case WheelStatus::OnBridge:
            if (wheelY <= threshold) {
                wheelStatus = WheelStatus::Dropped;
                log::info("SingleSideBridge wheel drop bridge");
                KouFen(C1C2KouFen::WheelDropFromBridge);
            }
            break;
        // Final states, so a wheel costs at most one deduction per deck in a run.
        case WheelStatus::NotOnBridge:
        case WheelStatus::Dropped: break;
    }
}

void SingleSideBridgeExaminer::OnStopped(float stoppedTime, int id) {
    K2Examer::OnStopped(stoppedTime, id);
    if (currentPhase_ == SingleSideBridgePhase::Finish || currentPhase_ == SingleSideBridgePhase::Invalid) return;
    if (IsLongStop(stoppedTime)) KouFen(C1C2KouFen::Stay2Secends5);
}

// Without this the final states of the last run would keep the wheels from being judged in the
// next.
void SingleSideBridgeExaminer::resetStatuses() {
    firstBridgeFrontWheelStatus_ = fristBridgeBackWheelStatus_ = WheelStatus::Invalid;
    secondBridgeFrontWheelStatus_ = secondBridgeBackWheelStatus_ = WheelStatus::Invalid;
}

void SingleSideBridgeExaminer::ReStart() {
    K2Examer::ReStart();
    currentPhase_ = SingleSideBridgePhase::Invalid;
    resetStatuses();
}

// Unlike ReStart, this leaves the current phase as it is.
void SingleSideBridgeExaminer::Reset() {
    K2Examer::Reset();
    resetStatuses();
}

void SingleSideBridgeExaminer::Release() {
    K2Examer::Release();
    envData_ = nullptr;
    currentPhase_ = SingleSideBridgePhase::Invalid;
}

}  // namespace vesk
