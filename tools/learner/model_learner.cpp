#include "learner/model_learner.h"

#include <fmt/format.h>

#include "content/cars/car_rig.h"
#include "content/planner/curve.h"
#include "content/planner/reverse_parking.h"
#include "content/planner/side_parking.h"
#include "content/planner/slope.h"
#include "engine/core/enum_names.h"
#include "foundation/data/context.h"
#include "foundation/data/yard_env_data.h"
#include "lessons/framework/lesson/lesson.h"
#include "lessons/yard/base/k2.h"
#include "vehicle/car/vesk_vehicle.h"

namespace vesk::learner {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kDefaultLock = 35;  // degrees of the road wheels at full lock, when the car says nothing
constexpr const char* kNotALorryItem = "not one of the lorry's own items";

float lockOf(VeskVehicle& car) {
    if (auto* controller = car.controller(); controller && controller->Config())
        return controller->Config()->MaxSteerAngle;
    return kDefaultLock;
}
}  // namespace

const EnvData* currentArea(const Lesson& lesson) {
    // A yard lesson keeps the record of the chosen route; the base knows only its item's first.
    if (auto* yard = dynamic_cast<const K2*>(&lesson); yard && yard->curEnv) return yard->curEnv;
    return lesson.curEnvData;
}

namespace {
/// A record that starts where the car stands, as the instructor would teach the item from there.
template <class Env>
Env startingAt(const Env& area, const CarSeen& seen) {
    Env from = area;
    from.spawnPoint.position = {seen.pose.position.x, 0, seen.pose.position.y};
    from.spawnPoint.rotation = {0, seen.pose.heading * kDegreesPerRadian, 0};
    return from;
}
}  // namespace

std::optional<planner::Plan> planItem(const EnvData& area, const CarSeen& seen) {
    // The large-vehicle licence drives the lorry.
    const auto dims =
        Context::LicenseType() == LicenseType::B2 ? content::CarDimensions::lorry() : content::CarDimensions::saloon();
    auto shape = planner::CarShape::of(dims);
    // The lorry's body overhangs its tyres by metres; only the tyres are judged on the lines.
    shape.judgedByWheels = Context::LicenseType() == LicenseType::B2;
    if (auto* garage = dynamic_cast<const DaoCheEnvData*>(&area)) {
        // The planner takes the start as for a garage on the right; the over-the-line variant starts where its
        // record says.
        bool right = garage->type == DaoCheType::Right;
        DaoCheEnvData from = *garage;
        if (!garage->enterOverQimiLine) {
            from.spawnPoint.position = {right ? seen.pose.position.x : -seen.pose.position.x, 0, seen.pose.position.y};
            from.spawnPoint.rotation = {0, (right ? seen.pose.heading : -seen.pose.heading) * kDegreesPerRadian, 0};
        }
        return planner::planReverseParking(from, shape);
    }
    if (auto* bay = dynamic_cast<const CheFangEnvData*>(&area))
        return planner::planSideParking(startingAt(*bay, seen), shape);
    if (auto* slope = dynamic_cast<const PoDaoEnvData*>(&area))
        return planner::planSlope(startingAt(*slope, seen), shape);
    if (auto* curve = dynamic_cast<const QuXianEnvData*>(&area)) {
        // The curve is entered with the driver's seat over the lane's middle, as the lesson places the car.
        return planner::planCurve(*curve, shape, dims.driverEye.x);
    }
    return std::nullopt;
}

std::optional<std::string> ModelLearner::begin(const Lesson& lesson, VeskVehicle& car) {
    if (lesson.mode == LessonMode::Education) return "a demonstration drives itself";
    if (lesson.isFinished) return "the lesson has already finished";
    if (auto why = beginLorryItem(lesson, car); !why || *why != kNotALorryItem) return why;
    const EnvData* area = currentArea(lesson);
    if (!area) return fmt::format("lesson {} has no area", enumName(lesson.lesson));
    // The route from where the car stands, which may differ from the record's start.
    area_ = area;
    car_ = &car;
    std::optional<planner::Plan> plan;
    try {
        plan = planItem(*area, look());
    } catch (const std::exception& e) {
        return fmt::format("no route from where the car stands: {}", e.what());
    }
    if (!plan)
        return fmt::format("the model learner cannot drive lesson {} ({})", static_cast<int>(lesson.lesson),
                           enumName(lesson.lesson));
    follow(std::move(*plan), *area, car);
    return std::nullopt;
}

std::optional<std::string> ModelLearner::beginLorryItem(const Lesson& lesson, VeskVehicle& car) {
    switch (lesson.lesson) {
        case LessonType::EmergencyStop:
        case LessonType::Highway:
        case LessonType::RainFog:
        case LessonType::NarrowGate:
        case LessonType::PoleTest:
        case LessonType::SharpBend:
        case LessonType::SingleSideBridge: break;
        default: return kNotALorryItem;
    }
    const EnvData* area = currentArea(lesson);
    if (!area) return fmt::format("the lesson {} has no area", enumName(lesson.lesson));
    area_ = area;
    car_ = &car;
    auto shape = planner::CarShape::of(content::CarDimensions::lorry());
    float lock = lockOf(car);
    auto drive = planLorryItem(lesson.lesson, *area, shape, lock, look().pose);
    if (!drive) return fmt::format("no route for lesson {} in its area", enumName(lesson.lesson));
    follow(std::move(drive->plan), *area, car, std::move(drive->presses));
    return std::nullopt;
}

void ModelLearner::follow(planner::Plan plan, const EnvData& area, VeskVehicle& car, std::vector<ButtonPress> presses) {
    area_ = &area;
    car_ = &car;
    presses_ = std::move(presses);
    shape_ = plan.car;
    pilot_ = std::make_unique<Pilot>(hands_, std::move(plan), lockOf(car));
}

void ModelLearner::pressButtons() {
    if (presses_.empty()) return;
    auto pose = look().pose;
    auto& next = presses_.front();
    Vec2 at = pose.toArea(shape_.point(next.point));
    if ((next.alongX ? at.x : at.y) < next.value) return;
    // Pressed once; a button not in view is tried again next frame.
    if (hands_.pressButton(next.button)) presses_.erase(presses_.begin());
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
    if (!pilot_) return;
    pilot_->update(look(), seconds);
    pressButtons();
}

std::string ModelLearner::where() const {
    if (!pilot_) return "before any route";
    auto seen = look();
    return fmt::format("{}; the car at ({:.2f}, {:.2f}) heading {:.1f} degrees in the area", pilot_->where(),
                       seen.pose.position.x, seen.pose.position.y, seen.pose.heading * kDegreesPerRadian);
}

}  // namespace vesk::learner
