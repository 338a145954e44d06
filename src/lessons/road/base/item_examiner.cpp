/*
 * Keeps the record that a road item's own rules read. The constructor subscribes only to the head
 * turns the item counts, and their handlers drop any that come while counting() is false.
 * resetItem clears the record for a new run but leaves the subscriptions in place.
 */
#include "lessons/road/base/item_examiner.h"

#include "engine/core/clock.h"
#include "lessons/framework/steps/k3_steps.h"
#include "vehicle/input/vehicle_state_shadow.h"

namespace vesk {

ItemExaminer::ItemExaminer(VehicleInterface* vehicle, const RoadData* envData, bool isExam, LessonType lesson,
                           Looks looks)
    : K3Examer(vehicle, nullptr, isExam), envData_(envData), lesson_(lesson) {
    auto& bus = VehicleStateShadow::Instance();
    if (looks & LeftOnly) listens_ += bus.lookLeftCallback.connect([this] { OnLookLeft(); });
    if (looks & RightOnly) listens_ += bus.lookRightCallback.connect([this] { OnLookRight(); });
}

// Adds one frame's time per call, so a second call in a frame counts it twice. At exactly
// SpeedLimit nothing is added.
void ItemExaminer::countSpeed() {
    if (auto* car = vehicle(); car && car->speed() > SpeedLimit) timeSpeedOver30km_ += Clock::main().deltaTime();
}

void ItemExaminer::start() {
    isStarted_ = true;
    ShowSteps(lesson_, GetCheckSteps());
}

void ItemExaminer::finish() {
    if (isFinish_) return;
    // Set before Finish(), whose handler may release this examiner or call back in.
    isFinish_ = true;
    Finish();
}

void ItemExaminer::fail(K3ExamSteps step, K3KouFen code) {
    if (step != K3ExamSteps::Invalid) K3Steps::SetStep(step, false);
    KouFen(code);
}

void ItemExaminer::resetItem() {
    isStarted_ = isFinish_ = isChecked_ = false;
    timeSpeedOver30km_ = 0;
    lookedLeft_ = lookedRight_ = isSlowdown_ = false;
    trafficLightState_ = TrafficLightState::Invalid;
}

void ItemExaminer::OnLookLeft() {
    if (!counting()) return;
    lookedLeft_ = true;
    K3Steps::SetStep(K3ExamSteps::LookLeft, true);
}

void ItemExaminer::OnLookRight() {
    if (!counting()) return;
    lookedRight_ = true;
    K3Steps::SetStep(K3ExamSteps::LookRight, true);
}

}  // namespace vesk
