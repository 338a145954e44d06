#pragma once
/// The model learner: a driver who knows what a learner could know (where the car stands and points, the layout of
/// the item's ground, the route an instructor teaches for it) and acts only through fingers on the screen's
/// controls. It never moves the car, sets a score or calls an examiner. It drives reverse parking on either garage
/// side, side parking, the slope and both curves, with a manual or an automatic gearbox.

#include <memory>
#include <optional>
#include <string>

#include "content/planner/manoeuvre.h"
#include "foundation/data/env_data.h"
#include "learner/hands.h"
#include "learner/lorry_routes.h"
#include "learner/pilot.h"

namespace vesk {
class Lesson;
class VeskVehicle;
}  // namespace vesk

namespace vesk::learner {

/// The area record of the lesson's current item and route, or null.
const EnvData* currentArea(const Lesson& lesson);

/// The instructor's route through the item of `area` from where the car is seen standing; none for an item it does
/// not know. Throws `std::runtime_error` when no route avoids the lines.
std::optional<planner::Plan> planItem(const EnvData& area, const CarSeen& seen);

class ModelLearner {
public:
    explicit ModelLearner(TouchScreen& screen) : hands_(screen) {}

    /// Works out the drive of the running lesson; the reason in words when it has none.
    std::optional<std::string> begin(const Lesson& lesson, VeskVehicle& car);
    /// Drives `plan`, laid out in `area`'s frame, with `car`: a route on ground of the caller's choosing. The area
    /// must outlive the drive. `presses` are the buttons pressed on the way.
    void follow(planner::Plan plan, const EnvData& area, VeskVehicle& car, std::vector<ButtonPress> presses = {});

    /// One frame of `seconds`.
    void update(float seconds);
    /// Stops the car where it is and pulls the handbrake, a frame of `seconds` at a time; true once parked.
    bool park(float seconds) { return !pilot_ || pilot_->park(look(), seconds); }
    /// Whether it has driven the whole route and stands at its end.
    bool arrived() const { return pilot_ && pilot_->done(); }
    /// Where it is, in words.
    std::string where() const;
    /// The car as it sees it now.
    CarSeen look() const;

    Hands& hands() { return hands_; }
    const Pilot* pilot() const { return pilot_.get(); }
    void letGo() { hands_.letGo(); }

private:
    /// The lorry's own items, which have no demonstration to take the route from.
    std::optional<std::string> beginLorryItem(const Lesson& lesson, VeskVehicle& car);
    void pressButtons();

    Hands hands_;
    std::vector<ButtonPress> presses_;  ///< in the order they come along the route
    planner::CarShape shape_;
    std::unique_ptr<Pilot> pilot_;
    const EnvData* area_ = nullptr;
    VeskVehicle* car_ = nullptr;
};

}  // namespace vesk::learner
