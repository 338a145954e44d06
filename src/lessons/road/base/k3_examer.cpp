#include "lessons/road/base/k3_examer.h"

#include "vehicle/input/vehicle_state_shadow.h"

namespace vesk {

K3Examer::K3Examer(VehicleInterface* vehicle, StopTimingComponent* stopTimingComponent, bool isExam)
    : vehicle_(vehicle), stopTimingComponent_(stopTimingComponent), isExam_(isExam) {
    if (stopTimingComponent_)
        stopped_ = stopTimingComponent_->stopOverTimeCallback2.connect(
            [this](float seconds, int id) { OnStopped(seconds, id); });
    auto& bus = VehicleStateShadow::Instance();
    bus_ += bus.throttlePresseCallback.connect([this](bool pressed) { OnThrottlePressed(pressed); });
    bus_ += bus.breakPressedCallback.connect([this](bool pressed) { OnBreakPressed(pressed); });
    bus_ += bus.gearChangeCallback.connect([this](GearEnum gear) { OnGearChanged(gear); });
}

K3Examer::~K3Examer() {
    // The bus outlives the examiner: its subscriptions must not call into a freed one.
    if (!released_) K3Examer::Release();
}

void K3Examer::Release() {
    released_ = true;
    stopped_.disconnect();
    stopTimingComponent_ = nullptr;
    bus_.clear();
    kouFenCallback = nullptr;
    vehicle_ = nullptr;
}

void K3Examer::KouFen(K3KouFen code) {
    // A copy: the handler may release this examiner.
    if (auto callback = kouFenCallback) callback(code, kPoints);
}

}  // namespace vesk
