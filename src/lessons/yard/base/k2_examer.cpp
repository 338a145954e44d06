/*
 * Turns stop timings, wheel and body collisions, and throttle and gear changes into handler calls,
 * and reports faults and the finish through two callbacks. The constructor hooks the examiner to
 * its sources, and Release undoes those hooks and drops the callbacks. The destructor calls
 * Release if nobody has, because the sources can outlive the examiner.
 */
#include "lessons/yard/base/k2_examer.h"

#include "engine/core/math.h"
#include "vehicle/car/vesk_vehicle.h"
#include "vehicle/input/vehicle_state_shadow.h"
#include "vehicle/physics/vehicle_controller.h"

namespace vesk {

namespace {
constexpr int kLongStop = 2;  // s
}  // namespace

K2Examer::K2Examer(VehicleInterface* vehicle, StopTimingComponent* stopTimingComponent, bool isExam)
    : vehicle_(vehicle), stopTimingComponent_(stopTimingComponent), isExam_(isExam) {
    if (stopTimingComponent_)
        stopped_ = stopTimingComponent_->stopOverTimeCallback2.connect(
            [this](float seconds, int id) { OnStopped(seconds, id); });
    // For a vehicle of another type the cast gives null, and the collision callbacks are not
    // installed.
    veskVehicle_ = Handle<VeskVehicle>(dynamic_cast<VeskVehicle*>(vehicle));
    if (auto* car = veskVehicle_.get(); car && car->controller()) {
        // The controller has one slot per event, so an earlier examiner on the same car must be
        // released before this one is built; its later Release would clear these slots.
        car->controller()->wheelHitEdgeCallback = [this](WheelType wheel) { OnWheelHitEdge(wheel); };
        car->controller()->bodyHitPoleCallback = [this](physics::Collider& pole) { OnBodyHitPole(pole); };
    }
    auto& bus = VehicleStateShadow::Instance();
    bus_ += bus.throttlePresseCallback.connect([this](bool pressed) { OnThrottlePressed(pressed); });
    bus_ += bus.gearChangeCallback.connect([this](GearEnum gear) { OnGearChanged(gear); });
}

K2Examer::~K2Examer() {
    // The car outlives the examiner: its slots must not call into a freed one.
    if (!released_) K2Examer::Release();
}

void K2Examer::Release() {
    released_ = true;
    if (stopTimingComponent_) stopTimingComponent_->Release();
    // Cleared so that a later Reset or ReStart does nothing.
    stopTimingComponent_ = nullptr;
    stopped_.disconnect();
    if (auto* car = veskVehicle_.get(); car && car->controller()) {
        car->controller()->wheelHitEdgeCallback = nullptr;
        car->controller()->bodyHitPoleCallback = nullptr;
    }
    bus_.clear();
    kouFenCallback = nullptr;
    finishCallback = nullptr;
    vehicle_ = nullptr;
    veskVehicle_.reset();
}

void K2Examer::Reset() {
    if (stopTimingComponent_) stopTimingComponent_->ReStart();
}

void K2Examer::ReStart() {
    if (stopTimingComponent_) stopTimingComponent_->ReStart();
}

void K2Examer::OnWheelHitEdge(WheelType) {
    KouFen(C1C2KouFen::WheelOnRoadLine);
}

void K2Examer::OnBodyHitPole(physics::Collider&) {
    KouFen(C1C2KouFen::CollideWithPoles);
}

void K2Examer::KouFen(C1C2KouFen code) {
    // A copy: the handler may release this examiner.
    invokeSlot(kouFenCallback, code);
}

// The handler may release this examiner, so callers should not rely on its state afterwards.
void K2Examer::Finish() {
    invokeSlot(finishCallback);
}

bool K2Examer::IsLongStop(float seconds) {
    return roundToIntHalfEven(seconds) >= kLongStop;
}

}  // namespace vesk
