#pragma once
/// The model learner on a plan laid out in an area's frame, the yard's way of driving: the pilot takes the car
/// along the plan, and the hands press the buttons the route asks for where a point of the car passes their lines.
/// A yard item and a lorry's item are one such plan; the whole yard test and the parking bays build on it.

#include <memory>
#include <string>
#include <vector>

#include "content/planner/manoeuvre.h"
#include "foundation/data/env_data.h"
#include "learner/hands.h"
#include "learner/lesson_driver.h"
#include "learner/lorry_routes.h"
#include "learner/pilot.h"

namespace vesk {
class Lesson;
}  // namespace vesk

namespace vesk::learner {

/// The area record of the lesson's current item and route, or null.
const EnvData* currentArea(const Lesson& lesson);

/// The shape the plans keep off the lines: the saloon's body, or for the large-vehicle licence the lorry's tyres,
/// as its body overhangs them by metres and only the tyres are judged on a line.
planner::CarShape shapeOfTheLicence();

/// How the learner's foot treats the throttle on a route (see `Pilot`).
struct PedalHabits {
    bool throttleOnMoveOff = false;  ///< it touches the throttle as it moves off from each stand
    bool creepAlone = false;         ///< it leaves the throttle alone and lets the idle carry the car
};

class AreaDriver : public LessonDriver {
public:
    /// Looks at `car` in `area`'s frame, and stands, until `follow` gives it a plan. The area must outlive the
    /// drive.
    AreaDriver(Hands& hands, VeskVehicle& car, const EnvData& area, PedalHabits habits = {});

    /// Drives `plan`, laid out in `area`'s frame, at `pace` m/s, pressing `presses` on the way; what it drove
    /// before is forgotten.
    void follow(planner::Plan plan, const EnvData& area, float pace = Creep::kSpeed,
                std::vector<ButtonPress> presses = {});

    void update(float seconds) override;
    bool park(float seconds) override;
    bool arrived() const override { return pilot_ && pilot_->done(); }
    std::string where() const override;

    /// The car as it sees it now, in the area's frame.
    CarSeen look() const;
    const Pilot* pilot() const { return pilot_.get(); }

protected:
    Hands& hands_;
    VeskVehicle& car_;

private:
    void pressButtons();

    const EnvData* area_;
    PedalHabits habits_;
    std::unique_ptr<Pilot> pilot_;
    std::vector<ButtonPress> presses_;  ///< in the order they come along the route
    planner::CarShape shape_;
};

}  // namespace vesk::learner
