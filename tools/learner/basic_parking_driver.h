#pragma once
/// The model learner in the six basic parking lessons: the planned way into the bay from where the car stands,
/// then, at rest there, up to two short straightenings while the screen does not call the stand perfect, and a
/// press on "完成".

#include "learner/area_driver.h"

namespace vesk {
class Lesson;
}  // namespace vesk

namespace vesk::learner {

class BasicParkingDriver : public AreaDriver {
public:
    static DriverOrReason begin(const Lesson& lesson, VeskVehicle& car, Hands& hands, PedalHabits habits);

    void update(float seconds) override;

private:
    BasicParkingDriver(Hands& hands, VeskVehicle& car, const EnvData& bay, PedalHabits habits);
    /// Plans a short straightening from where the car stands to the route's end: forward on a turned wheel until
    /// square to it, then straight to its middle.
    planner::Plan straightening() const;

    const EnvData& bay_;
    planner::CarPose goal_;  ///< where the route ends
    planner::Plan route_;    ///< the route planned, for its car and lock
    float stoodFor_ = 0;     ///< s the car has stood at the route's end
    int straightenings_ = 0;
};

}  // namespace vesk::learner
