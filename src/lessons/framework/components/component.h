#pragma once
/// A small per-frame part of a mode part: the families keep a list of them and update it before their phase
/// detection and examiner. Every component starts disabled; its owner enables it.

#include "vehicle/car/vehicle_interface.h"

namespace vesk {

class Component {
public:
    explicit Component(VehicleInterface* vehicle) : vehicle_(vehicle) {}
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void Update() {}
    virtual void ReStart() {}
    /// Forgets the car.
    virtual void Release() { vehicle_ = nullptr; }

    bool enabled = false;
    VehicleInterface* vehicle() const { return vehicle_; }

protected:
    VehicleInterface* vehicle_;
};

}  // namespace vesk
