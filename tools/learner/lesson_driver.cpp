#include "learner/lesson_driver.h"

#include "vehicle/car/vesk_vehicle.h"

namespace vesk::learner {

namespace {
constexpr float kDefaultLock = 35;  // degrees of the road wheels at full lock, when the car says nothing
}  // namespace

float lockOf(const VeskVehicle& car) {
    if (auto* controller = car.controller(); controller && controller->Config())
        return controller->Config()->MaxSteerAngle;
    return kDefaultLock;
}

float speedOf(const VeskVehicle& car) {
    auto* controller = car.controller();
    if (!controller || !controller->rigidbody()) return 0;
    return glm::dot(controller->rigidbody()->body().velocity(), car.object().forward());
}

}  // namespace vesk::learner
