#include "learner/model_learner.h"

#include <fmt/format.h>

#include "content/cars/car_rig.h"
#include "content/planner/reverse_parking.h"
#include "engine/core/enum_names.h"
#include "engine/scene/world.h"
#include "engine/ui/widgets/label.h"
#include "foundation/data/context.h"
#include "foundation/data/yard_env_data.h"
#include "lessons/framework/lesson/lesson.h"
#include "lessons/road/base/k3.h"
#include "lessons/road/base/k3_mode_parts.h"
#include "lessons/yard/base/k2.h"
#include "vehicle/car/vesk_vehicle.h"

namespace vesk::learner {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kDefaultLock = 35;  // degrees of the road wheels at full lock, when the car says nothing
}  // namespace

const EnvData* currentArea(const Lesson& lesson) {
    // A yard lesson keeps the record of the chosen route; the base knows only its item's first.
    if (auto* yard = dynamic_cast<const K2*>(&lesson); yard && yard->curEnv) return yard->curEnv;
    return lesson.curEnvData;
}

std::optional<std::string> ModelLearner::begin(const Lesson& lesson, VeskVehicle& car) {
    if (lesson.mode == LessonMode::Education) return "a demonstration drives itself";
    if (lesson.isFinished) return "the lesson has already finished";
    if (dynamic_cast<const K3*>(&lesson)) return beginRoad(lesson, car);
    if (lesson.lesson != LessonType::DaoChe)
        return fmt::format("the model learner cannot drive lesson {} ({})", static_cast<int>(lesson.lesson),
                           enumName(lesson.lesson));
    auto* area = dynamic_cast<const DaoCheEnvData*>(currentArea(lesson));
    if (!area) return "the lesson has no reverse-parking area";
    // The route from where the car stands, which may differ from the record's start; the planner takes the start as
    // for a garage on the right. The over-the-line variant starts where its record says.
    area_ = area;
    car_ = &car;
    auto seen = look();
    bool right = area->type == DaoCheType::Right;
    Vec2 at{right ? seen.pose.position.x : -seen.pose.position.x, seen.pose.position.y};
    DaoCheEnvData from = *area;
    if (!area->enterOverQimiLine) {
        from.spawnPoint.position = {at.x, 0, at.y};
        from.spawnPoint.rotation = {0, (right ? seen.pose.heading : -seen.pose.heading) * kDegreesPerRadian, 0};
    }
    auto shape = planner::CarShape::of(content::CarDimensions::saloon());
    try {
        follow(planner::planReverseParking(from, shape), *area, car);
    } catch (const std::exception& e) {
        return fmt::format("no route from where the car stands: {}", e.what());
    }
    return std::nullopt;
}

std::optional<RoadPlan> ModelLearner::roadPlanOf(LessonType item) {
    // The demonstration the learner has watched: its path, its pace and where it worked which control. It starts
    // at the spawn point, this far before the item.
    const auto* demonstration = EduPath::Find(item);
    if (!demonstration) return std::nullopt;
    const float startAt = K3::SpawnPlace(item).second;
    return RoadPlan::of(*demonstration, startAt, item == LessonType::PullOver);
}

std::optional<float> ModelLearner::lightedStopLine(const K3& lesson, const RoadPlan& plan, LessonType item) {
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
    const Vec3 line = map->worldSplines()[static_cast<std::size_t>(place->startSpline)].position(t);
    // The path's metre nearest the line, across the carriageway.
    float best = 1e9f, at = 0;
    for (std::size_t i = 0; i < plan.path.size(); ++i) {
        const Vec3 d = plan.path[i] - line;
        const float along =
            std::abs(glm::dot(d, map->worldSplines()[static_cast<std::size_t>(place->startSpline)].tangent(t)));
        if (along < best) best = along, at = static_cast<float>(i);
    }
    return at;
}

TrafficLightState ModelLearner::lightSeen() const {
    // The light the screen shows beside the checklist, by its name.
    auto* label = dynamic_cast<ui::Label*>(screen_.find({"TrafficLight", "Label"}));
    if (!label) return TrafficLightState::Invalid;
    const auto text = label->text();
    if (text == "红灯") return TrafficLightState::Red;
    if (text == "黄灯") return TrafficLightState::Yellow;
    if (text == "绿灯") return TrafficLightState::Green;
    return TrafficLightState::Invalid;
}

std::optional<std::string> ModelLearner::beginRoad(const Lesson& lesson, VeskVehicle& car) {
    auto item = Context::selectedLesson.lesson;
    auto plan = roadPlanOf(item);
    if (!plan) return fmt::format("the road has no demonstration of {} to drive by", enumName(item));
    if (auto* k3 = dynamic_cast<const K3*>(&lesson)) plan->stopLine = lightedStopLine(*k3, *plan, item);
    followRoad(std::move(*plan), car);
    return std::nullopt;
}

void ModelLearner::followRoad(RoadPlan plan, VeskVehicle& car) {
    car_ = &car;
    float lock = kDefaultLock;
    if (auto* controller = car.controller(); controller && controller->Config())
        lock = controller->Config()->MaxSteerAngle;
    roadPilot_ = std::make_unique<RoadPilot>(hands_, std::move(plan), lock);
    roadPilot_->watchLight([this] { return lightSeen(); }, runsRedLights_);
}

RoadCarSeen ModelLearner::lookOnRoad() const {
    RoadCarSeen seen;
    if (!car_) return seen;
    auto& body = car_->object();
    seen.position = body.position();
    seen.forward = body.forward();
    if (auto* controller = car_->controller(); controller && controller->rigidbody())
        seen.speed = glm::dot(controller->rigidbody()->body().velocity(), body.forward());
    return seen;
}

bool ModelLearner::park(float seconds) {
    if (roadPilot_) return roadPilot_->park(lookOnRoad(), seconds);
    return !pilot_ || pilot_->park(look(), seconds);
}

void ModelLearner::follow(planner::Plan plan, const EnvData& area, VeskVehicle& car) {
    area_ = &area;
    car_ = &car;
    float lock = kDefaultLock;
    if (auto* controller = car.controller(); controller && controller->Config())
        lock = controller->Config()->MaxSteerAngle;
    pilot_ = std::make_unique<Pilot>(hands_, std::move(plan), lock);
}

CarSeen ModelLearner::look() const {
    CarSeen seen;
    if (!area_ || !car_) return seen;
    auto& body = car_->object();
    Vec3 p = area_->ToLocalPos(body.position());
    Vec3 f = area_->ToLocalDir(body.forward());
    seen.pose.position = {p.x, p.z};
    seen.pose.heading = std::atan2(f.x, f.z);
    if (auto* controller = car_->controller(); controller && controller->rigidbody())
        seen.speed = glm::dot(controller->rigidbody()->body().velocity(), body.forward());
    return seen;
}

void ModelLearner::update(float seconds) {
    if (roadPilot_) {
        roadPilot_->update(lookOnRoad(), seconds);
        return;
    }
    if (!pilot_) return;
    pilot_->update(look(), seconds);
}

std::string ModelLearner::where() const {
    if (roadPilot_) {
        Vec3 p = lookOnRoad().position;
        return fmt::format("{}; the car at ({:.1f}, {:.1f})", roadPilot_->where(), p.x, p.z);
    }
    if (!pilot_) return "before any route";
    auto seen = look();
    return fmt::format("{}; the car at ({:.2f}, {:.2f}) heading {:.1f} degrees in the area", pilot_->where(),
                       seen.pose.position.x, seen.pose.position.y, seen.pose.heading * kDegreesPerRadian);
}

}  // namespace vesk::learner
