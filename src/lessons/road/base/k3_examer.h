#pragma once
/// Base of every road examiner: it hears the driver-input bus (throttle, foot brake, gear) and reports faults as
/// road deduction codes, each worth 100 points, and the end of the item. Each item adds its own steps and rules,
/// and releases the further subscriptions it makes.

#include <functional>

#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "foundation/data/kou_fen.h"
#include "foundation/data/vehicle_enums.h"
#include "lessons/framework/components/stop_timing_component.h"
#include "vehicle/car/vehicle_interface.h"

namespace vesk {

class K3Examer {
public:
    static constexpr float SpeedLimit = 40.0f;  ///< km/h; the items count the time spent faster
    static constexpr int kPoints = 100;         ///< what every road fault costs

    K3Examer(VehicleInterface* vehicle, StopTimingComponent* stopTimingComponent, bool isExam);
    virtual ~K3Examer();
    K3Examer(const K3Examer&) = delete;
    K3Examer& operator=(const K3Examer&) = delete;

    virtual void Update() {}
    virtual void Release();
    virtual void ReStart() {}
    /// (seconds stopped, stop id)
    virtual void OnStopped(float, int) {}
    /// On each press and each release.
    virtual void OnThrottlePressed(bool) {}
    virtual void OnBreakPressed(bool) {}
    virtual void OnGearChanged(GearEnum) {}
    virtual void OnWheelHitEdge(WheelType) {}

    bool isExam() const { return isExam_; }
    /// Released by its part: it reports nothing more.
    bool released() const { return released_; }
    VehicleInterface* vehicle() const { return vehicle_; }

    std::function<void(K3KouFen, int)> kouFenCallback;

protected:
    /// Passes a fault on when someone listens.
    void KouFen(K3KouFen code);

    VehicleInterface* vehicle_;
    StopTimingComponent* stopTimingComponent_;

private:
    Connection stopped_;
    Connections bus_;
    bool isExam_ = false;
    bool released_ = false;
};

}  // namespace vesk
