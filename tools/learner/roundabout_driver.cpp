/*
 * Works through the popups with the foot on the brake until the task label names an exit, then
 * lays a way of half-metre points with a pace for each and builds the `RoutePilot` from it. Until
 * the pilot exists `update` leaves the frame to `choose`; afterwards it hands the pilot the car's
 * pose and the traffic's, looked up afresh each frame.
 */
#include "learner/roundabout_driver.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "content/cars/car_rig.h"
#include "content/grounds/roundabout/roundabout_layout.h"
#include "content/planner/manoeuvre.h"
#include "engine/scene/world.h"
#include "lessons/practice/traffic/traffic_manager.h"
#include "vehicle/car/vesk_vehicle.h"

namespace vesk::learner {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kWayOut = 45;        // m from the roundabout's centre where the learner's way ends
constexpr float kPressEvery = 0.5f;  // s between presses on the popups, as the screen takes them in

TrafficSimulation* traffic() {
    auto* world = scene::World::current();
    auto* manager = world ? world->activeScene().findComponent<TrafficManager>() : nullptr;
    return manager ? manager->simulation() : nullptr;
}
}  // namespace

int RoundaboutDriver::exitShown() {
    auto* label = hands_.screen().find({"TaskList", "label"});
    if (!label) return 0;
    std::string_view text = label->text();
    // "…即从环岛第3出口驶出"
    auto at = text.find("第");
    if (at == std::string_view::npos) return 0;
    // Steps over the whole character, several bytes long, to the one after it: 第3 gives 3, while
    // the end of the text or anything but 1 to 4 counts as no exit named.
    at += std::string_view("第").size();
    if (at >= text.size() || text[at] < '1' || text[at] > '4') return 0;
    return text[at] - '0';
}

void RoundaboutDriver::choose(float seconds) {
    waited_ += seconds;
    hands_.update(seconds);
    hands_.brake(1);
    if (waited_ < kPressEvery) return;
    if (hands_.press({"ModeSelect", "ExerciseBtn"})) {
        waited_ = 0;
        return;
    }
    int exit = exitShown();
    if (exit == 0) {
        // No task yet: the first one offered.
        if (hands_.press({"PopupTasks", "Accept"})) waited_ = 0;
        return;
    }
    // The box fades in after the pick; once it shows, the way is known.
    if (forcedExit_ > 0) exit = forcedExit_;
    content::RoundaboutLayout layout;
    RoutePilot::Way way;
    auto parts = layout.route(exit, kWayOut);
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const auto& part = parts[k];
        for (float s = 0; s < part.length(); s += 0.5f) {
            Vec3 p = part.positionAtDistance(s);
            // With points half a metre apart their count gives the distance: 60 already laid put
            // the line at 30 m. Once set, it is no longer negative, so the first point near the
            // ring stands.
            if (k == 0 && way.giveWayAt < 0 && glm::length(p - layout.centre) < layout.ringOuter() + 1.5f)
                way.giveWayAt = static_cast<float>(way.points.size()) * 0.5f;
            way.points.push_back(p);
            way.pace.push_back(k == 1 ? RoutePilot::kRingPace : RoutePilot::kCruise);
        }
    }
    // Keeps its own copy of the layout, as the pilot calls it after `choose` has returned. Without
    // a traffic simulation the ring counts as free.
    auto clear = [layout]() {
        auto* sim = traffic();
        if (!sim) return true;
        // Nobody on the ring coming up to the way in, nor just past it.
        const float join = content::RoundaboutLayout::armAngle(content::RoundaboutLayout::kStartArm) + layout.joinAngle;
        for (const auto& c : sim->cars()) {
            Vec3 p = sim->position(c) - layout.centre;
            float r = glm::length(Vec2(p.x, p.z));
            if (r < layout.islandRadius - 1 || r > layout.ringOuter() + 4) continue;
            float a = std::atan2(p.z, p.x) * kDegreesPerRadian;
            // Degrees from the car on to the way in, wrapped to 0 to 360. With the way in at 90, a
            // car at 30 gives 60 and blocks, one at 100 gives 350 and blocks as just past, one at
            // -60 gives 150 and does not.
            float before = std::fmod(join - a + 720.0f, 360.0f);
            if (before < 110 || before > 345) return false;
        }
        return true;
    };
    auto shape = planner::CarShape::of(content::CarDimensions::saloon());
    pilot_ = std::make_unique<RoutePilot>(hands_, std::move(way), shape.wheelbase, lockOf(car_), clear);
}

void RoundaboutDriver::update(float seconds) {
    if (!pilot_) {
        choose(seconds);
        if (!pilot_) return;
    }
    OwnCar own;
    own.position = car_.object().position();
    own.forward = car_.object().forward();
    own.speed = speedOf(car_);
    std::vector<OtherCar> others;
    if (auto* sim = traffic())
        for (const auto& c : sim->cars()) others.push_back({sim->position(c), sim->forward(c), c.speed});
    pilot_->update(own, others, seconds);
}

std::string RoundaboutDriver::where() const {
    return pilot_ ? pilot_->where() : "before the roundabout's way is known";
}

}  // namespace vesk::learner
