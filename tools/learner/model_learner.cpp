#include "learner/model_learner.h"

#include <fmt/format.h>

#include "content/cars/car_rig.h"
#include "content/planner/reverse_parking.h"
#include "engine/core/enum_names.h"
#include "engine/scene/world.h"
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

std::optional<std::string> ModelLearner::beginRoad(const Lesson&, VeskVehicle& car) {
    // The demonstration the learner has watched: its path, its pace and where it worked which control.
    auto item = Context::selectedLesson.lesson;
    auto name = fmt::format("{}/{}", EduPath::kRoot, enumName(item));
    auto* world = scene::World::current();
    auto* object = world ? world->find(name) : nullptr;
    auto* demonstration = object ? object->getComponent<EduPath>() : nullptr;
    if (!demonstration) return fmt::format("the road has no demonstration of {} to drive by", enumName(item));
    car_ = &car;
    float lock = kDefaultLock;
    if (auto* controller = car.controller(); controller && controller->Config())
        lock = controller->Config()->MaxSteerAngle;
    // The demonstration starts at the spawn point, this far before the item.
    const float startAt = K3::SpawnPlace(item).second;
    roadPilot_ = std::make_unique<RoadPilot>(
        hands_, RoadPlan::of(demonstration->data, startAt, item == LessonType::PullOver), lock);
    return std::nullopt;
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
