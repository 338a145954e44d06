#pragma once
/// The model learner at the roundabout among traffic: it chooses the practice in the popup and the first task
/// offered, reads the exit the task box names, and then drives its way out by that exit (`RoutePilot`), giving
/// way to the ring as it enters.

#include <memory>
#include <string>

#include "learner/hands.h"
#include "learner/lesson_driver.h"
#include "learner/route_pilot.h"

namespace vesk::learner {

class RoundaboutDriver : public LessonDriver {
public:
    /// `exit`: 1 to 4 leaves by that exit whichever task is chosen; 0 by the task's.
    RoundaboutDriver(Hands& hands, VeskVehicle& car, int exit) : hands_(hands), car_(car), forcedExit_(exit) {}

    void update(float seconds) override;
    /// It stands on the brake until its way is known, and leaves the car as it is at the way's end.
    bool park(float) override { return true; }
    bool arrived() const override { return pilot_ && pilot_->done(); }
    std::string where() const override;

private:
    /// Presses through the popups; the way out once the task box names an exit.
    void choose(float seconds);
    /// The exit (1 to 4) the current-task box names; 0 while it names none.
    int exitShown();

    Hands& hands_;
    VeskVehicle& car_;
    int forcedExit_;
    std::unique_ptr<RoutePilot> pilot_;
    float waited_ = 0;  ///< s since the last press on a popup
};

}  // namespace vesk::learner
