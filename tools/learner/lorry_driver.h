#pragma once
/// The model learner on the lorry's own items, which have no demonstration to take the route from: the route of
/// `planLorryItem` from where the lorry stands, with the switches it presses on the way.

#include "learner/area_driver.h"

namespace vesk {
class Lesson;
}  // namespace vesk

namespace vesk::learner {

/// The lorry's item of the running lesson, which must be one (`isLorryItem`).
DriverOrReason lorryItemDriver(const Lesson& lesson, VeskVehicle& car, Hands& hands, PedalHabits habits);

}  // namespace vesk::learner
