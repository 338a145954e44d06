#pragma once
/// The model learner: a driver who knows what a learner could know (where the car stands and points, the layout of
/// the item's ground, the route an instructor teaches for it) and acts only through fingers on the screen's
/// controls. It never moves the car, sets a score or calls an examiner. It drives the yard items it has a route for
/// (`planItem`), with a manual or an automatic gearbox, the turn signal, headlight and horn included; the road
/// items along their demonstrated paths, standing at a red light; the lorry's own items; the six basic parking
/// lessons, where it presses "完成" once it stands square in the bay; and the roundabout among traffic.

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/planner/manoeuvre.h"
#include "foundation/data/env_data.h"
#include "learner/hands.h"
#include "learner/lorry_routes.h"
#include "learner/pilot.h"
#include "learner/road_pilot.h"
#include "learner/route_pilot.h"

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
    /// Drives `plan`, laid out in `area`'s frame, with `car`: a route on ground of the caller's choosing. The area
    /// must outlive the drive.
    /// `presses` are the buttons pressed on the way.
    void follow(planner::Plan plan, const EnvData& area, VeskVehicle& car, float pace = Creep::kSpeed,
                std::vector<ButtonPress> presses = {});
    /// m/s on the lanes between the whole test's items.
    static constexpr float kTransitPace = 3.0f;

    /// On the roundabout: leaves by exit `exit` (1 to 4) once a task is chosen, whichever it is.
    void driveExit(int exit) { forcedExit_ = exit; }
    /// Drives the road item of the running scene by `plan` with `car`: the demonstration as the caller has it.
    void followRoad(RoadPlan plan, VeskVehicle& car);
    /// The plan the road item's demonstration gives; none without one.
    static std::optional<RoadPlan> roadPlanOf(LessonType item);

    /// One frame of `seconds`.
    void update(float seconds);
    /// Stops the car where it is and pulls the handbrake, a frame of `seconds` at a time; true once parked.
    bool park(float seconds);
    /// Whether it has driven the whole route and stands at its end.
    bool arrived() const {
        return (pilot_ && pilot_->done() && queue_.empty()) || (roadPilot_ && roadPilot_->done()) ||
               (route_pilot_ && route_pilot_->done());
    }
    /// Where it is, in words.
    std::string where() const;
    /// The car as it sees it now.
    CarSeen look() const;

    Hands& hands() { return hands_; }
    const Pilot* pilot() const { return pilot_.get(); }
    void letGo() { hands_.letGo(); }

private:
    /// Drives the whole road test along the items' demonstrations, one after the other.
    std::optional<std::string> beginWholeRoadTest(const Lesson& lesson, VeskVehicle& car);
    /// Drives a road item along its demonstration.
    std::optional<std::string> beginRoad(const Lesson& lesson, VeskVehicle& car);
    /// m of the car front along the plan's path to the stop line of the item's traffic light; none for an item
    /// without one.
    static std::optional<float> lightedStopLine(const K3& lesson, const RoadPlan& plan, LessonType item);
    /// The light the screen shows beside the checklist; Invalid while none shows.
    TrafficLightState lightSeen() const;
    RoadCarSeen lookOnRoad() const;

    TouchScreen& screen_;
    struct Stretch {
        planner::Plan plan;
        const EnvData* area;
        float pace = Creep::kSpeed;
        std::vector<ButtonPress> presses = {};
    };
    std::optional<std::string> beginWholeTest(const Lesson& lesson, VeskVehicle& car);
    /// The lorry's own items, which have no demonstration to take the route from.
    std::optional<std::string> beginLorryItem(const Lesson& lesson, VeskVehicle& car);
    void pressButtons();
    std::optional<std::string> beginBasicParking(const Lesson& lesson, VeskVehicle& car);
    /// The roundabout: the practice chosen in its popup, a task in its picker, then the way out by that exit.
    void updateRoundabout(float seconds);
    /// The exit (1 to 4) the current-task box names; 0 while it names none.
    int exitShown();
    /// Plans a short straightening from where the car stands to the route's end: forward on a turned wheel until
    /// square to it, then straight to its middle.
    planner::Plan straightening() const;

    Hands hands_;
    bool runsRedLights_ = false;
    std::deque<Stretch> queue_;
    /// The frame of the lanes between items: the world's own.
    std::unique_ptr<EnvData> world_;
    std::vector<ButtonPress> presses_;  ///< in the order they come along the route
    planner::CarShape shape_;
    std::unique_ptr<Pilot> pilot_;
    std::unique_ptr<RoadPilot> roadPilot_;
    const EnvData* area_ = nullptr;
    VeskVehicle* car_ = nullptr;

    bool finishesByButton_ = false;  ///< the run ends when the learner presses "完成"
    float stoodFor_ = 0;             ///< s the car has stood at the route's end
    planner::CarPose goal_;          ///< where the route ends
    planner::Plan route_;            ///< the route planned, for its car and lock
    int straightenings_ = 0;
    bool roundabout_ = false;
    std::unique_ptr<RoutePilot> route_pilot_;
    float waited_ = 0;  ///< s since the last press on a popup
    int forcedExit_ = 0;
};

}  // namespace vesk::learner
