#pragma once
/// The model learner: a driver who knows what a learner could know (where the car stands and points, the layout of
/// the item's ground, the route an instructor teaches for it) and acts only through fingers on the screen's
/// controls. It never moves the car, sets a score or calls an examiner. It drives reverse parking on either garage
/// side, and the road items along their demonstrated paths, with a manual or an automatic gearbox.

#include <memory>
#include <optional>
#include <string>

#include "content/planner/manoeuvre.h"
#include "foundation/data/env_data.h"
#include "learner/hands.h"
#include "learner/pilot.h"
#include "learner/road_pilot.h"

namespace vesk {
class K3;
class Lesson;
class VeskVehicle;
}  // namespace vesk

namespace vesk::learner {

/// The area record of the lesson's current item and route, or null.
const EnvData* currentArea(const Lesson& lesson);

class ModelLearner {
public:
    explicit ModelLearner(TouchScreen& screen) : screen_(screen), hands_(screen) {}
    /// A faulty learner who drives on at red lights.
    void runRedLights(bool on) { runsRedLights_ = on; }
    /// Whether it stood at a red or yellow light on the road.
    bool waitedAtLight() const { return roadPilot_ && roadPilot_->waitedAtLight(); }

    /// Works out the drive of the running lesson; the reason in words when it has none.
    std::optional<std::string> begin(const Lesson& lesson, VeskVehicle& car);
    /// Drives `plan`, laid out in `area`'s frame, with `car`: a route on ground of the caller's choosing. The area
    /// must outlive the drive.
    void follow(planner::Plan plan, const EnvData& area, VeskVehicle& car);

    /// Drives the road item of the running scene by `plan` with `car`: the demonstration as the caller has it.
    void followRoad(RoadPlan plan, VeskVehicle& car);
    /// The plan the road item's demonstration gives; none without one.
    static std::optional<RoadPlan> roadPlanOf(LessonType item);

    /// One frame of `seconds`.
    void update(float seconds);
    /// Stops the car where it is and pulls the handbrake, a frame of `seconds` at a time; true once parked.
    bool park(float seconds);
    /// Whether it has driven the whole route and stands at its end.
    bool arrived() const { return (pilot_ && pilot_->done()) || (roadPilot_ && roadPilot_->done()); }
    /// Where it is, in words.
    std::string where() const;
    /// The car as it sees it now.
    CarSeen look() const;

    Hands& hands() { return hands_; }
    const Pilot* pilot() const { return pilot_.get(); }
    void letGo() { hands_.letGo(); }

private:
    TouchScreen& screen_;
    Hands hands_;
    bool runsRedLights_ = false;
    /// Drives a road item along its demonstration.
    std::optional<std::string> beginRoad(const Lesson& lesson, VeskVehicle& car);
    /// m of the car front along the plan's path to the stop line of the item's traffic light; none for an item
    /// without one.
    static std::optional<float> lightedStopLine(const K3& lesson, const RoadPlan& plan, LessonType item);
    /// The light the screen shows beside the checklist; Invalid while none shows.
    TrafficLightState lightSeen() const;
    RoadCarSeen lookOnRoad() const;

    std::unique_ptr<Pilot> pilot_;
    std::unique_ptr<RoadPilot> roadPilot_;
    const EnvData* area_ = nullptr;
    VeskVehicle* car_ = nullptr;
};

}  // namespace vesk::learner
