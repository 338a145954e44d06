/*
 * Picks one drive for the running lesson and keeps it in `driver_`, which the frame calls go to.
 * `begin` asks `choose` for a drive or a reason in words, while `follow` and `followRoad` install
 * one built from the caller's plan. Pedal habits, `order`, the exit and the red-light switch are
 * handed over as a drive is made, so set them first.
 */
#include "learner/model_learner.h"

#include <variant>

#include "learner/basic_parking_driver.h"
#include "learner/lorry_driver.h"
#include "learner/road_driver.h"
#include "learner/roundabout_driver.h"
#include "learner/yard_driver.h"
#include "lessons/framework/lesson/lesson.h"
#include "lessons/road/base/k3.h"
#include "lessons/yard/wuxiang/wu_xiang.h"

namespace vesk::learner {

std::optional<std::string> ModelLearner::begin(const Lesson& lesson, VeskVehicle& car) {
    auto chosen = choose(lesson, car);
    // On a refusal `driver_` is left alone, so an earlier drive stays in place.
    if (auto* why = std::get_if<std::string>(&chosen)) return std::move(*why);
    driver_ = std::move(std::get<std::unique_ptr<LessonDriver>>(chosen));
    return std::nullopt;
}

DriverOrReason ModelLearner::choose(const Lesson& lesson, VeskVehicle& car) {
    // A roundabout that is a demonstration or finished falls through to the refusals below.
    if (lesson.lesson == LessonType::RoundAbout && lesson.mode != LessonMode::Education && !lesson.isFinished)
        return std::make_unique<RoundaboutDriver>(hands_, car, exit_);
    if (lesson.mode == LessonMode::Education) return "a demonstration drives itself";
    if (lesson.isFinished) return "the lesson has already finished";
    if (lesson.chapter == Chapter::BasicPractice) return BasicParkingDriver::begin(lesson, car, hands_, habits());
    if (dynamic_cast<const K3*>(&lesson)) return RoadDriver::begin(lesson, car, hands_, runsRedLights_);
    // Tested before the single items, since the last line takes whatever is left.
    if (lesson.lesson == LessonType::WuXiang || dynamic_cast<const WuXiang*>(&lesson))
        return WholeYardTestDriver::begin(lesson, car, hands_, habits(), order);
    if (isLorryItem(lesson.lesson)) return lorryItemDriver(lesson, car, hands_, habits());
    return yardItemDriver(lesson, car, hands_, habits());
}

void ModelLearner::follow(planner::Plan plan, const EnvData& area, VeskVehicle& car, float pace,
                          std::vector<ButtonPress> presses) {
    auto driver = std::make_unique<AreaDriver>(hands_, car, area, habits());
    driver->follow(std::move(plan), area, pace, std::move(presses));
    driver_ = std::move(driver);
}

void ModelLearner::followRoad(RoadPlan plan, VeskVehicle& car) {
    driver_ = std::make_unique<RoadDriver>(hands_, car, std::move(plan), runsRedLights_);
}

bool ModelLearner::waitedAtLight() const {
    auto* road = dynamic_cast<const RoadDriver*>(driver_.get());
    // With no drive yet the cast gives null, so the answer is false.
    return road && road->waitedAtLight();
}

CarSeen ModelLearner::look() const {
    auto* area = onArea();
    return area ? area->look() : CarSeen{};
}

const Pilot* ModelLearner::pilot() const {
    auto* area = onArea();
    return area ? area->pilot() : nullptr;
}

}  // namespace vesk::learner
