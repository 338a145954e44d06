#pragma once
/// The model learner on the town's roads: a road item driven as its demonstration showed it (`RoadPilot`), or the
/// whole road test, every item one after the other along the town's route, the straight ones a little brisker than
/// shown. It reads the light beside the checklist and stands at a red one, unless told to be a faulty learner.

#include <memory>
#include <optional>
#include <string>

#include "foundation/data/lesson_type.h"
#include "learner/hands.h"
#include "learner/lesson_driver.h"
#include "learner/road_pilot.h"

namespace vesk {
class Lesson;
}  // namespace vesk

namespace vesk::learner {

/// The plan the road item's demonstration gives; none without one.
std::optional<RoadPlan> roadPlanOf(LessonType item);

class RoadDriver : public LessonDriver {
public:
    /// Drives `plan` with `car`; `runsRedLights`: drives on at red lights, as a faulty learner would.
    RoadDriver(Hands& hands, VeskVehicle& car, RoadPlan plan, bool runsRedLights);

    /// The road item of the running road lesson, or the whole road test.
    static DriverOrReason begin(const Lesson& lesson, VeskVehicle& car, Hands& hands, bool runsRedLights);

    void update(float seconds) override { pilot_.update(look(), seconds); }
    bool park(float seconds) override { return pilot_.park(look(), seconds); }
    bool arrived() const override { return pilot_.done(); }
    std::string where() const override;

    /// Whether it stood at a red or yellow light.
    bool waitedAtLight() const { return pilot_.waitedAtLight(); }

private:
    RoadCarSeen look() const;
    /// The light the screen shows beside the checklist; Invalid while none shows.
    TrafficLightState lightSeen() const;

    Hands& hands_;
    VeskVehicle& car_;
    RoadPilot pilot_;
};

}  // namespace vesk::learner
