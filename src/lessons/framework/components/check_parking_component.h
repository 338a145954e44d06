#pragma once
/// Keeps the car's grade against one parking bay, every frame while enabled.

#include <memory>

#include "lessons/framework/components/component.h"
#include "lessons/framework/components/parking.h"

namespace vesk {

class CheckParkingComponent : public Component {
public:
    CheckParkingComponent(VehicleInterface* vehicle, std::shared_ptr<const Parking> parking)
        : Component(vehicle), parking_(std::move(parking)) {}

    void Update() override {
        if (enabled) status = Parking::IsCarInParking(vehicle_, parking_.get());
    }

    CarInParking status = CarInParking::Invalid;

private:
    std::shared_ptr<const Parking> parking_;
};

}  // namespace vesk
