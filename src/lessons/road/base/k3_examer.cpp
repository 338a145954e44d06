/*
 * Ties an examiner to its event sources and to its owner. Bus events arrive through virtual
 * handlers that items override, while faults and the item's end leave through two callbacks.
 * Release cuts both directions, and afterwards the car readings give zeros.
 */
#include "lessons/road/base/k3_examer.h"

#include "foundation/data/context.h"
#include "foundation/data/pdata.h"
#include "lessons/framework/steps/k3_steps.h"
#include "vehicle/input/vehicle_state_shadow.h"

namespace vesk {

K3Examer::K3Examer(VehicleInterface* vehicle, StopTimingComponent* stopTimingComponent, bool isExam)
    : vehicle_(vehicle), stopTimingComponent_(stopTimingComponent), isExam_(isExam) {
    // Items that pass no stop timer get no OnStopped calls.
    if (stopTimingComponent_)
        stopped_ = stopTimingComponent_->stopOverTimeCallback2.connect(
            [this](float seconds, int id) { OnStopped(seconds, id); });
    auto& bus = VehicleStateShadow::Instance();
    bus_ += bus.throttlePresseCallback.connect([this](bool pressed) { OnThrottlePressed(pressed); });
    bus_ += bus.breakPressedCallback.connect([this](bool pressed) { OnBreakPressed(pressed); });
    bus_ += bus.gearChangeCallback.connect([this](GearEnum gear) { OnGearChanged(gear); });
}

// The qualified call runs this class's Release only: the derived parts are already destroyed here,
// so an override's own clean-up must have happened earlier.
K3Examer::~K3Examer() {
    // The bus outlives the examiner: its subscriptions must not call into a freed one.
    if (!released_) K3Examer::Release();
}

void K3Examer::Release() {
    released_ = true;
    stopped_.disconnect();
    stopTimingComponent_ = nullptr;
    bus_.clear();
    listens_.clear();
    // With the callbacks empty, a late KouFen or Finish reaches nobody.
    kouFenCallback = nullptr;
    finishCallback = nullptr;
    vehicle_ = nullptr;
}

void K3Examer::KouFen(K3KouFen code) {
    // A copy: the handler may release this examiner.
    invokeSlot(kouFenCallback, code, kPoints);
}

void K3Examer::Finish() {
    invokeSlot(finishCallback);
}

void K3Examer::ShowSteps(LessonType lesson, K3StepTable steps) {
    auto* catalogue = PData::lessonData();
    K3Steps::Show(catalogue ? catalogue->GetLessonTitle(Chapter::K3, lesson) : std::string(), std::move(steps));
}

void K3Examer::SetStep(K3ExamSteps step, bool ok) {
    K3Steps::SetStep(step, ok);
}

namespace {
// A missing point reads as the world origin, which a caller cannot tell from a car really standing
// there.
Vec3 at(VehicleInterface::Point point) {
    return point ? point->position() : Vec3(0);
}
}  // namespace

Vec3 K3Examer::frontPos() const {
    return vehicle_ ? at(vehicle_->front()) : Vec3(0);
}

Vec3 K3Examer::backPos() const {
    return vehicle_ ? at(vehicle_->back()) : Vec3(0);
}

Vec3 K3Examer::rightPos() const {
    return vehicle_ ? at(vehicle_->right()) : Vec3(0);
}

float K3Examer::speed() const {
    return vehicle_ ? vehicle_->speed() : 0;
}

}  // namespace vesk
