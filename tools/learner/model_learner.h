#pragma once
/// The model learner: a driver who knows what a learner could know (where the car stands and points, the layout of
/// the item's ground, the route an instructor teaches for it) and acts only through fingers on the screen's
/// controls. It never moves the car, sets a score or calls an examiner. It chooses the drive of the running lesson
/// and passes each frame to it: the yard items it has a route for and the whole yard test (`yard_driver.h`), with a
/// manual or an automatic gearbox, the turn signal, headlight and horn included; the lorry's own items
/// (`lorryItemDriver`); the six basic parking lessons (`BasicParkingDriver`); the road items and the whole road
/// test along their demonstrated paths, standing at a red light (`RoadDriver`); and the roundabout among traffic
/// (`RoundaboutDriver`).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/planner/manoeuvre.h"
#include "foundation/data/env_data.h"
#include "foundation/data/lesson_type.h"
#include "learner/area_driver.h"
#include "learner/hands.h"
#include "learner/lesson_driver.h"
#include "learner/road_pilot.h"

namespace vesk {
class Lesson;
class VeskVehicle;
}  // namespace vesk

namespace vesk::learner {

class ModelLearner {
public:
    explicit ModelLearner(TouchScreen& screen) : hands_(screen) {}

    /// Works out the drive of the running lesson; the reason in words when it has none. In the whole yard test it
    /// drives every item of the licence, on its first route, in `order` (by default round the ring from the start),
    /// and the lanes between them.
    std::optional<std::string> begin(const Lesson& lesson, VeskVehicle& car);
    /// The items of the whole yard test in the order to drive them; empty for the way round the ring.
    std::vector<LessonType> order;
    /// Touches the throttle as it moves off from each stand (see `Pilot::throttleOnMoveOff`).
    bool throttleOnMoveOff = false;
    /// Leaves the throttle alone throughout (see `Pilot::creepAlone`).
    bool creepAlone = false;
    /// A faulty learner who drives on at red lights.
    void runRedLights(bool on) { runsRedLights_ = on; }
    /// On the roundabout: leaves by exit `exit` (1 to 4) once a task is chosen, whichever it is.
    void driveExit(int exit) { exit_ = exit; }

    /// Drives `plan`, laid out in `area`'s frame, with `car`: a route on ground of the caller's choosing. The area
    /// must outlive the drive. `presses` are the buttons pressed on the way.
    void follow(planner::Plan plan, const EnvData& area, VeskVehicle& car, float pace = Creep::kSpeed,
                std::vector<ButtonPress> presses = {});
    /// Drives the road item of the running scene by `plan` with `car`: the demonstration as the caller has it.
    void followRoad(RoadPlan plan, VeskVehicle& car);

    /// One frame of `seconds`.
    void update(float seconds) {
        if (driver_) driver_->update(seconds);
    }
    /// Stops the car where it is and pulls the handbrake, a frame of `seconds` at a time; true once parked.
    bool park(float seconds) { return !driver_ || driver_->park(seconds); }
    /// Whether it has driven the whole route and stands at its end.
    bool arrived() const { return driver_ && driver_->arrived(); }
    /// Where it is, in words.
    std::string where() const { return driver_ ? driver_->where() : "before any route"; }
    /// Whether it stood at a red or yellow light on the road.
    bool waitedAtLight() const;
    /// The car as it sees it now, on a route in an area; nothing on the road.
    CarSeen look() const;
    const Pilot* pilot() const;

    Hands& hands() { return hands_; }
    void letGo() { hands_.letGo(); }

private:
    /// The drive for the running lesson.
    DriverOrReason choose(const Lesson& lesson, VeskVehicle& car);
    PedalHabits habits() const { return {throttleOnMoveOff, creepAlone}; }
    const AreaDriver* onArea() const { return dynamic_cast<const AreaDriver*>(driver_.get()); }

    Hands hands_;
    bool runsRedLights_ = false;
    int exit_ = 0;
    std::unique_ptr<LessonDriver> driver_;
};

}  // namespace vesk::learner
