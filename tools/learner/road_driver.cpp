#include "learner/road_driver.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/enum_names.h"
#include "engine/ui/widgets/label.h"
#include "foundation/data/context.h"
#include "lessons/framework/lesson/lesson.h"
#include "lessons/road/base/k3.h"
#include "lessons/road/network/edu_path.h"
#include "vehicle/car/vesk_vehicle.h"

namespace vesk::learner {

namespace {
// The whole road test's pace on the straight items: demonstrated paces from this (m/s) are driven this much faster,
// up to the last (m/s), well under the speed limit.
constexpr float kBriskFrom = 1.8f, kBrisk = 1.8f, kBriskest = 6.5f;

/// m of the car front along the plan's path to the stop line of the item's traffic light; none for an item without
/// one.
std::optional<float> lightedStopLine(const K3& lesson, const RoadPlan& plan, LessonType item) {
    // The items that meet a traffic light at the stop line their start road ends in.
    if (item != LessonType::CrossWalk && item != LessonType::IntersectionStraight && item != LessonType::StreetTurnLeft)
        return std::nullopt;
    const auto* map = lesson.roadData.get();
    const auto* place = map ? map->getStartEnd(item) : nullptr;
    if (!place || place->startSpline < 0 || place->startSpline >= static_cast<int>(map->worldSplines().size()) ||
        place->startSpline >= static_cast<int>(map->segmentData.size()))
        return std::nullopt;
    const auto& segment = map->segmentData[static_cast<std::size_t>(place->startSpline)];
    const float t = place->startDir == LaneDir::Uplane ? segment.uplaneStopline : segment.downlaneStopline;
    if (t < 0) return std::nullopt;
    const auto& spline = map->worldSplines()[static_cast<std::size_t>(place->startSpline)];
    const Vec3 line = spline.position(t);
    // The path's metre nearest the line, across the carriageway.
    float best = 1e9f, at = 0;
    for (std::size_t i = 0; i < plan.path.size(); ++i) {
        const float along = std::abs(glm::dot(plan.path[i] - line, spline.tangent(t)));
        if (along < best) best = along, at = static_cast<float>(i);
    }
    return at;
}

/// The whole road test into `whole`: the items in the order the town's route meets them, each driven as its
/// demonstration showed it, joined by the stretches between them. The reason in words when it cannot.
std::optional<std::string> planWholeRoadTest(const K3* lesson, RoadPlan& whole) {
    using L = LessonType;
    const L route[] = {L::StartToGo,      L::StraightDriving, L::CrossWalk,  L::IntersectionStraight,
                       L::BusStation,     L::SchoolArea,      L::GearUpDown, L::ChangeLanes,
                       L::StreetTurnLeft, L::MeetingCar,      L::TurnAround, L::StreetTurnRight,
                       L::Overtake,       L::PullOver};
    const bool manual = Context::VehicleGear() == GearType::Manual;
    for (L item : route) {
        if (item == L::GearUpDown && !manual) continue;
        auto plan = roadPlanOf(item);
        if (!plan) return fmt::format("the road has no demonstration of {} to drive by", enumName(item));
        // A learner who knows the way drives the straight items faster than their demonstrations show them, and
        // keeps to the demonstrated pace in the turns and at the kerb.
        const bool straight = item != L::StartToGo && item != L::StreetTurnLeft && item != L::StreetTurnRight &&
                              item != L::TurnAround && item != L::PullOver;
        if (straight)
            for (auto& [at, pace] : plan->speed)
                if (pace >= kBriskFrom) pace = std::min(pace * kBrisk, kBriskest);
        if (lesson)
            if (auto line = lightedStopLine(*lesson, *plan, item)) plan->stopLines.push_back(*line);
        whole.append(*plan);
    }
    return std::nullopt;
}
}  // namespace

std::optional<RoadPlan> roadPlanOf(LessonType item) {
    // The demonstration the learner has watched: its path, its pace and where it worked which control. It starts
    // at the spawn point, this far before the item.
    const auto* demonstration = EduPath::Find(item);
    if (!demonstration) return std::nullopt;
    const float startAt = K3::SpawnPlace(item).second;
    return RoadPlan::of(*demonstration, startAt, item == LessonType::PullOver);
}

RoadDriver::RoadDriver(Hands& hands, VeskVehicle& car, RoadPlan plan, bool runsRedLights)
    : hands_(hands), car_(car), pilot_(hands, std::move(plan), lockOf(car)) {
    pilot_.watchLight([this] { return lightSeen(); }, runsRedLights);
}

DriverOrReason RoadDriver::begin(const Lesson& lesson, VeskVehicle& car, Hands& hands, bool runsRedLights) {
    const auto* k3 = dynamic_cast<const K3*>(&lesson);
    const auto item = Context::selectedLesson.lesson;
    RoadPlan plan;
    if (item == LessonType::K3Exam) {
        if (auto why = planWholeRoadTest(k3, plan)) return std::move(*why);
    } else {
        auto demonstrated = roadPlanOf(item);
        if (!demonstrated) return fmt::format("the road has no demonstration of {} to drive by", enumName(item));
        plan = std::move(*demonstrated);
        if (k3)
            if (auto line = lightedStopLine(*k3, plan, item)) plan.stopLines.push_back(*line);
    }
    return std::make_unique<RoadDriver>(hands, car, std::move(plan), runsRedLights);
}

RoadCarSeen RoadDriver::look() const {
    RoadCarSeen seen;
    auto& body = car_.object();
    seen.position = body.position();
    seen.forward = body.forward();
    seen.speed = speedOf(car_);
    return seen;
}

TrafficLightState RoadDriver::lightSeen() const {
    // The light the screen shows beside the checklist, by its name.
    auto* label = dynamic_cast<ui::Label*>(hands_.screen().find({"TrafficLight", "Label"}));
    if (!label) return TrafficLightState::Invalid;
    const auto text = label->text();
    if (text == "红灯") return TrafficLightState::Red;
    if (text == "黄灯") return TrafficLightState::Yellow;
    if (text == "绿灯") return TrafficLightState::Green;
    return TrafficLightState::Invalid;
}

std::string RoadDriver::where() const {
    Vec3 p = look().position;
    return fmt::format("{}; the car at ({:.1f}, {:.1f})", pilot_.where(), p.x, p.z);
}

}  // namespace vesk::learner
