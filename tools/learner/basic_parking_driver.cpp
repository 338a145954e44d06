#include "learner/basic_parking_driver.h"

#include <any>
#include <cmath>
#include <exception>
#include <string_view>

#include <fmt/format.h>

#include "content/cars/car_rig.h"
#include "content/planner/basic_parking.h"
#include "lessons/framework/lesson/lesson.h"

namespace vesk::learner {

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kDegreesPerRadian = 57.29578f;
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

BasicParkingDriver::BasicParkingDriver(Hands& hands, VeskVehicle& car, const EnvData& bay, PedalHabits habits)
    : AreaDriver(hands, car, bay, habits), bay_(bay) {}

DriverOrReason BasicParkingDriver::begin(const Lesson& lesson, VeskVehicle& car, Hands& hands, PedalHabits habits) {
    auto* areas = asShared<BasicPracticeEnvData>(lesson.rawEnvData);
    const EnvData* bay = areas ? areas->GetEnvData(lesson.lesson) : nullptr;
    if (!bay) return "the lesson has no parking area";
    std::unique_ptr<BasicParkingDriver> driver(new BasicParkingDriver(hands, car, *bay, habits));
    // The route from where the car stands, in the bay's frame.
    auto seen = driver->look();
    SpawnPoint from{{seen.pose.position.x, 0, seen.pose.position.y}, {0, seen.pose.heading * kDegreesPerRadian, 0}};
    auto shape = planner::CarShape::of(content::CarDimensions::saloon());
    try {
        driver->route_ = planner::planBasicParking(lesson.lesson, *areas, from, shape);
    } catch (const std::exception& e) {
        return fmt::format("no way into the bay from where the car stands: {}", e.what());
    }
    driver->goal_ = driver->route_.end();
    driver->follow(driver->route_, *bay);
    return driver;
}

void BasicParkingDriver::update(float seconds) {
    AreaDriver::update(seconds);
    if (!arrived()) return;
    stoodFor_ = std::abs(look().speed) < kStillSpeed ? stoodFor_ + seconds : 0;
    if (stoodFor_ < kStandBeforeFinish) return;
    stoodFor_ = 0;
    // At rest in the bay: when the screen says it is not yet perfect, the learner squares the car up first.
    bool perfect = false;
    if (auto* text = hands_.screen().find({"AttentionText", "Label"})) perfect = text->text() == kPerfect;
    if (!perfect && straightenings_ < kMostStraightenings) {
        ++straightenings_;
        auto fix = straightening();
        if (!fix.steps.empty()) {
            follow(std::move(fix), bay_);
            return;
        }
    }
    hands_.press({"BasicPracticeFinish"});
}

planner::Plan BasicParkingDriver::straightening() const {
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

}  // namespace vesk::learner
