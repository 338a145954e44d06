#pragma once
/// The model learner in the car yard: an item on the route an instructor teaches for it (`planItem`), from where
/// the car stands, or the whole yard test, every item of the licence on its first route and the lanes between
/// them, with the car on the handbrake between one stretch and the next.

#include <deque>
#include <memory>
#include <vector>

#include "learner/area_driver.h"

namespace vesk {
class Lesson;
}  // namespace vesk

namespace vesk::learner {

/// The yard item of the running lesson, from where the car stands.
DriverOrReason yardItemDriver(const Lesson& lesson, VeskVehicle& car, Hands& hands, PedalHabits habits);

class WholeYardTestDriver : public AreaDriver {
public:
    /// m/s on the lanes between the items.
    static constexpr float kTransitPace = 3.0f;

    /// Every item of the test in `order` (empty: round the ring from the start), each from its start.
    static DriverOrReason begin(const Lesson& lesson, VeskVehicle& car, Hands& hands, PedalHabits habits,
                                const std::vector<LessonType>& order);

    void update(float seconds) override;
    bool arrived() const override { return AreaDriver::arrived() && queue_.empty(); }

private:
    struct Stretch {
        planner::Plan plan;
        const EnvData* area;
        float pace = Creep::kSpeed;
        std::vector<ButtonPress> presses = {};
    };

    WholeYardTestDriver(Hands& hands, VeskVehicle& car, std::unique_ptr<EnvData> world, PedalHabits habits);
    void followNext();

    /// The frame of the lanes between items: the world's own.
    std::unique_ptr<EnvData> world_;
    std::deque<Stretch> queue_;
};

}  // namespace vesk::learner
