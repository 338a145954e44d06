#pragma once
/// Base of every yard examiner. It hears the mode part's stop timer, the physics car's boundary-line and pole
/// contacts and the driver-input bus, and reports faults as yard deduction codes and the end of the item. By default
/// a wheel on a boundary line and a pole contact are faults; each item narrows or adds rules.
///
/// The car's two contact slots are single: the examiner made last owns them, and releasing any examiner clears them.

#include <functional>

#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "foundation/data/kou_fen.h"
#include "foundation/data/vehicle_enums.h"
#include "lessons/framework/components/stop_timing_component.h"
#include "vehicle/car/vehicle_interface.h"

namespace vesk {

namespace physics {
class Collider;
}
class VeskVehicle;

class K2Examer {
public:
    K2Examer(VehicleInterface* vehicle, StopTimingComponent* stopTimingComponent, bool isExam);
    virtual ~K2Examer();
    K2Examer(const K2Examer&) = delete;
    K2Examer& operator=(const K2Examer&) = delete;

    virtual void Update() {}
    virtual void Release();
    virtual void Reset();
    virtual void ReStart();
    virtual void SetEnvIndex(int index) { envIndex_ = index; }
    /// (seconds stopped, stop id), from the stop timer's second list.
    virtual void OnStopped(float, int) {}
    /// On each press and each release.
    virtual void OnThrottlePressed(bool) {}
    virtual void OnGearChanged(GearEnum) {}
    virtual void OnWheelHitEdge(WheelType wheel);
    virtual void OnBodyHitPole(physics::Collider& pole);

    bool isExam() const { return isExam_; }
    int envIndex() const { return envIndex_; }
    VehicleInterface* vehicle() const { return vehicle_; }
    StopTimingComponent* stopTimingComponent() const { return stopTimingComponent_; }

    std::function<void(C1C2KouFen)> kouFenCallback;
    std::function<void()> finishCallback;

protected:
    /// Passes a fault on when someone listens.
    void KouFen(C1C2KouFen code);
    void Finish();
    /// Whether a stop reported with `seconds` is the 2 s report (halves to even).
    static bool IsLongStop(float seconds);

    VehicleInterface* vehicle_;
    Handle<VeskVehicle> veskVehicle_;
    StopTimingComponent* stopTimingComponent_;

private:
    Connection stopped_;
    Connections bus_;
    bool isExam_ = false;
    int envIndex_ = -1;
    bool released_ = false;
};

}  // namespace vesk
