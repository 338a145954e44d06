#include "learner/model_learner.h"

#include <fmt/format.h>

#include "content/cars/car_rig.h"
#include "content/planner/basic_parking.h"
#include "content/planner/reverse_parking.h"
#include "engine/core/enum_names.h"
#include "foundation/data/yard_env_data.h"
#include "lessons/framework/lesson/lesson.h"
#include "lessons/yard/base/k2.h"
#include "vehicle/car/vesk_vehicle.h"

namespace vesk::learner {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kPi = 3.14159265f;
constexpr float kDefaultLock = 35;          // degrees of the road wheels at full lock, when the car says nothing
constexpr float kStandBeforeFinish = 0.5f;  // s at rest in the bay before "完成" is pressed
constexpr float kStillSpeed = 0.02f;        // m/s
constexpr int kMostStraightenings = 2;      // tries at squaring the car in its bay before settling for what it is
constexpr float kSquareEnough = 1.0f;       // degrees off the bay's direction that need no straightening
constexpr float kCentredEnough = 0.1f;      // m off the bay's middle, along it, that needs no move
constexpr std::string_view kPerfect = "完美停车区域";

template <class T>
const T* asShared(const std::any& data) {
    if (auto* shared = std::any_cast<std::shared_ptr<const T>>(&data)) return shared->get();
    if (auto* shared = std::any_cast<std::shared_ptr<T>>(&data)) return shared->get();
    return nullptr;
}
}  // namespace

const EnvData* currentArea(const Lesson& lesson) {
    // A yard lesson keeps the record of the chosen route; the base knows only its item's first.
    if (auto* yard = dynamic_cast<const K2*>(&lesson); yard && yard->curEnv) return yard->curEnv;
    return lesson.curEnvData;
}

std::optional<std::string> ModelLearner::begin(const Lesson& lesson, VeskVehicle& car) {
    if (lesson.mode == LessonMode::Education) return "a demonstration drives itself";
    if (lesson.isFinished) return "the lesson has already finished";
    if (lesson.chapter == Chapter::BasicPractice) return beginBasicParking(lesson, car);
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

std::optional<std::string> ModelLearner::beginBasicParking(const Lesson& lesson, VeskVehicle& car) {
    auto* areas = asShared<BasicPracticeEnvData>(lesson.rawEnvData);
    const EnvData* area = areas ? areas->GetEnvData(lesson.lesson) : nullptr;
    if (!area) return "the lesson has no parking area";
    area_ = area;
    car_ = &car;
    // The route from where the car stands, in the bay's frame.
    auto seen = look();
    SpawnPoint from{{seen.pose.position.x, 0, seen.pose.position.y}, {0, seen.pose.heading * kDegreesPerRadian, 0}};
    auto shape = planner::CarShape::of(content::CarDimensions::saloon());
    try {
        route_ = planner::planBasicParking(lesson.lesson, *areas, from, shape);
    } catch (const std::exception& e) {
        return fmt::format("no way into the bay from where the car stands: {}", e.what());
    }
    goal_ = route_.end();
    follow(route_, *area, car);
    finishesByButton_ = true;
    return std::nullopt;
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
    if (!pilot_) return;
    auto seen = look();
    pilot_->update(seen, seconds);
    if (!finishesByButton_ || !pilot_->done()) return;
    stoodFor_ = std::abs(seen.speed) < kStillSpeed ? stoodFor_ + seconds : 0;
    if (stoodFor_ < kStandBeforeFinish) return;
    stoodFor_ = 0;
    // At rest in the bay: when the screen says it is not yet perfect, the learner squares the car up first.
    bool perfect = false;
    if (auto* text = hands_.screen().find({"AttentionText", "Label"})) perfect = text->text() == kPerfect;
    if (!perfect && straightenings_ < kMostStraightenings) {
        ++straightenings_;
        auto fix = straightening();
        if (!fix.steps.empty()) {
            follow(std::move(fix), *area_, *car_);
            return;
        }
    }
    hands_.press({"BasicPracticeFinish"});
}

planner::Plan ModelLearner::straightening() const {
    using namespace planner;
    Plan fix;
    fix.car = route_.car;
    fix.lockDegrees = route_.lockDegrees;
    fix.start = look().pose;
    float error = fix.start.heading - goal_.heading;
    while (error > kPi) error -= 2 * kPi;
    while (error < -kPi) error += 2 * kPi;
    CarPose at = fix.start;
    if (std::abs(error) * kDegreesPerRadian > kSquareEnough) {
        // Forward with the wheel turned against the error: right turns the nose clockwise.
        float steering = error < 0 ? 1.0f : -1.0f;
        fix.add(Step::stand({0.6f, steering, GearIntent::Forward, false}));
        Move turn = fix.arc(Direction::Forward, steering, std::abs(error) * kDegreesPerRadian);
        fix.add(Step::drive(turn));
        at = fix.advance(at, turn, turn.length);
    }
    // Then along the bay to its middle.
    float along = glm::dot(at.position - goal_.position, goal_.forward());
    if (std::abs(along) > kCentredEnough) {
        Direction way = along > 0 ? Direction::Backward : Direction::Forward;
        fix.add(Step::stand({0.6f, 0, way == Direction::Backward ? GearIntent::Reverse : GearIntent::Forward, false}));
        fix.add(Step::drive({way, 0, std::abs(along)}));
    }
    if (!fix.steps.empty()) fix.add(Step::stand({0.6f, 0, {}, false}));
    return fix;
}

std::string ModelLearner::where() const {
    if (!pilot_) return "before any route";
    auto seen = look();
    return fmt::format("{}; the car at ({:.2f}, {:.2f}) heading {:.1f} degrees in the area", pilot_->where(),
                       seen.pose.position.x, seen.pose.position.y, seen.pose.heading * kDegreesPerRadian);
}

}  // namespace vesk::learner
