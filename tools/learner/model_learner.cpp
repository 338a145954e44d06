#include "learner/model_learner.h"

#include <algorithm>

#include <fmt/format.h>

#include "content/cars/car_rig.h"
#include "content/grounds/yard_layout.h"
#include "engine/core/enum_names.h"
#include "engine/scene/world.h"
#include "engine/ui/widgets/label.h"
#include "foundation/data/context.h"
#include "foundation/data/yard_env_data.h"
#include "learner/item_routes.h"
#include "learner/yard_transit.h"
#include "lessons/framework/lesson/lesson.h"
#include "lessons/road/base/k3.h"
#include "lessons/road/base/k3_mode_parts.h"
#include "lessons/yard/base/k2.h"
#include "lessons/yard/wuxiang/wu_xiang.h"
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
    if (lesson.lesson == LessonType::WuXiang || dynamic_cast<const WuXiang*>(&lesson))
        return beginWholeTest(lesson, car);
    const EnvData* area = currentArea(lesson);
    if (!area) return "the lesson has no item area";
    // The route from where the car stands, which may differ from the record's start.
    area_ = area;
    car_ = &car;
    auto shape = planner::CarShape::of(content::CarDimensions::saloon());
    try {
        auto plan = planItem(*area, look().pose, shape);
        if (!plan)
            return fmt::format("the model learner cannot drive lesson {} ({})", static_cast<int>(lesson.lesson),
                               enumName(lesson.lesson));
        follow(std::move(*plan), *area, car);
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

void ModelLearner::follow(planner::Plan plan, const EnvData& area, VeskVehicle& car, float pace) {
    area_ = &area;
    car_ = &car;
    float lock = kDefaultLock;
    if (auto* controller = car.controller(); controller && controller->Config())
        lock = controller->Config()->MaxSteerAngle;
    pilot_ = std::make_unique<Pilot>(hands_, std::move(plan), lock, pace);
    pilot_->throttleOnMoveOff = throttleOnMoveOff;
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
    if (pilot_->done() && !queue_.empty()) {
        // Between one stretch and the next the car stands on the handbrake, as on the slope it must.
        if (!pilot_->park(look(), seconds)) return;
        auto next = std::move(queue_.front());
        queue_.pop_front();
        follow(std::move(next.plan), *next.area, *car_, next.pace);
    }
    pilot_->update(look(), seconds);
}

namespace {
/// Where a lesson of the item places the car in its area, as a pose of that area's frame.
planner::CarPose startOf(LessonType item, const EnvData& area) {
    Vec3 p = area.spawnPoint.position;
    float heading = area.spawnPoint.rotation.y / kDegreesPerRadian;
    if (auto* garage = dynamic_cast<const DaoCheEnvData*>(&area); garage && garage->type == DaoCheType::Left)
        p.x = -p.x;
    if (auto* corner = dynamic_cast<const ZhiJiaoEnvData*>(&area); corner && corner->type == ZhiJiaoType::Right)
        p.x = -p.x;
    // The curve is entered with the driver's seat over the middle of the lane.
    if (auto* curve = dynamic_cast<const QuXianEnvData*>(&area))
        p.z = (curve->type == QuXianType::Right ? -curve->laneWidth : curve->laneWidth) / 2 +
              content::CarDimensions::saloon().driverEye.x;
    (void)item;
    return {{p.x, p.z}, heading};
}

planner::CarPose toWorld(const EnvData& area, const planner::CarPose& pose) {
    Vec3 p = area.ToWorldPos({pose.position.x, 0, pose.position.y});
    Vec3 f = area.ToWorldDir({std::sin(pose.heading), 0, std::cos(pose.heading)});
    return {{p.x, p.z}, std::atan2(f.x, f.z)};
}
}  // namespace

std::optional<std::string> ModelLearner::beginWholeTest(const Lesson& lesson, VeskVehicle& car) {
    auto* test = dynamic_cast<const WuXiang*>(&lesson);
    auto* yardData = test ? test->envData() : nullptr;
    if (!yardData) return "the whole test has no yard";
    car_ = &car;
    world_ = std::make_unique<EnvData>();
    area_ = world_.get();
    const auto yard = content::planYard(*yardData);
    const auto shape = planner::CarShape::of(content::CarDimensions::saloon());
    // Each item on its first route.
    struct Visit {
        LessonType item;
        const EnvData* area;
        planner::CarPose start;  ///< world
    };
    std::vector<Visit> visits;
    for (const auto& info : test->envInfos) {
        if (info.envData.empty()) continue;
        const EnvData* area = info.envData.front();
        visits.push_back({info.lesson, area, toWorld(*area, startOf(info.lesson, *area))});
    }
    if (order.empty()) {
        std::sort(visits.begin(), visits.end(),
                  [](const Visit& a, const Visit& b) { return a.start.position.x < b.start.position.x; });
    } else {
        std::vector<Visit> chosen;
        for (LessonType item : order)
            for (const auto& v : visits)
                if (v.item == item) chosen.push_back(v);
        // A shorter list drives only the items it names.
        if (chosen.size() != order.size()) return "the order names other items than the test's";
        visits = std::move(chosen);
    }
    planner::CarPose at = look().pose;
    std::optional<float> exitX;
    try {
        for (const auto& v : visits) {
            queue_.push_back({planTransit(yard, at, v.start, shape, exitX), world_.get(), kTransitPace});
            auto plan = planItem(*v.area, startOf(v.item, *v.area), shape);
            if (!plan) return fmt::format("the model learner has no route for {} in the whole test", enumName(v.item));
            at = toWorld(*v.area, plan->end());
            queue_.push_back({std::move(*plan), v.area});
            exitX.reset();
            for (const auto& placed : yard.items)
                if (placed.record == v.area) exitX = (placed.exit.minX + placed.exit.maxX) / 2;
        }
    } catch (const std::exception& e) {
        return fmt::format("no route round the yard: {}", e.what());
    }
    auto first = std::move(queue_.front());
    queue_.pop_front();
    follow(std::move(first.plan), *first.area, car, first.pace);
    return std::nullopt;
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
