/*
 * Drives the car along a plan laid out in an area's own frame. `follow` builds a fresh `Pilot`
 * from the plan and stores the route's button presses. Each `update` then reads the car in that
 * frame through `look`, lets the pilot act on it, and afterwards checks whether the next button is
 * due. Until `follow` is called there is no pilot, so `update` does nothing.
 */
#include "learner/area_driver.h"

#include <cmath>

#include <fmt/format.h>

#include "content/cars/car_rig.h"
#include "foundation/data/context.h"
#include "lessons/framework/lesson/lesson.h"
#include "lessons/yard/base/k2.h"
#include "vehicle/car/vesk_vehicle.h"

namespace vesk::learner {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
}  // namespace

const EnvData* currentArea(const Lesson& lesson) {
    // A yard lesson keeps the record of the chosen route; the base knows only its item's first.
    if (auto* yard = dynamic_cast<const K2*>(&lesson); yard && yard->curEnv) return yard->curEnv;
    // Also reached by a yard lesson whose `curEnv` is still null; the result may itself be null.
    return lesson.curEnvData;
}

planner::CarShape shapeOfTheLicence() {
    if (Context::LicenseType() != LicenseType::B2) return planner::CarShape::of(content::CarDimensions::saloon());
    auto shape = planner::CarShape::of(content::CarDimensions::lorry());
    shape.judgedByWheels = true;
    return shape;
}

AreaDriver::AreaDriver(Hands& hands, VeskVehicle& car, const EnvData& area, PedalHabits habits)
    : hands_(hands), car_(car), area_(&area), habits_(habits) {}

void AreaDriver::follow(planner::Plan plan, const EnvData& area, float pace, std::vector<ButtonPress> presses) {
    area_ = &area;
    presses_ = std::move(presses);
    // Read before the plan is moved into the pilot below; `pressButtons` needs the shape to place
    // the car's points.
    shape_ = plan.car;
    pilot_ = std::make_unique<Pilot>(hands_, std::move(plan), lockOf(car_), pace);
    pilot_->throttleOnMoveOff = habits_.throttleOnMoveOff;
    pilot_->creepAlone = habits_.creepAlone;
}

void AreaDriver::update(float seconds) {
    if (!pilot_) return;
    pilot_->update(look(), seconds);
    pressButtons();
}

bool AreaDriver::park(float seconds) {
    // With no route there is nothing to stop, so this counts as parked at once.
    return !pilot_ || pilot_->park(look(), seconds);
}

void AreaDriver::pressButtons() {
    if (presses_.empty()) return;
    auto pose = look().pose;
    // Only the front press is tested, so a later one waits its turn even when its line is already
    // passed. With a value of 3, a point at 2.9 waits and one at 3.0 presses.
    auto& next = presses_.front();
    Vec2 at = pose.toArea(shape_.point(next.point));
    if ((next.alongX ? at.x : at.y) < next.value) return;
    // Pressed once; a button not in view is tried again next frame.
    if (hands_.pressButton(next.button)) presses_.erase(presses_.begin());
}

CarSeen AreaDriver::look() const {
    CarSeen seen;
    auto& body = car_.object();
    Vec3 p = area_->ToLocalPos(body.position());
    Vec3 f = area_->ToLocalDir(body.forward());
    seen.pose.position = {p.x, p.z};
    seen.pose.heading = std::atan2(f.x, f.z);
    seen.speed = speedOf(car_);
    return seen;
}

std::string AreaDriver::where() const {
    if (!pilot_) return "before any route";
    auto seen = look();
    return fmt::format("{}; the car at ({:.2f}, {:.2f}) heading {:.1f} degrees in the area", pilot_->where(),
                       seen.pose.position.x, seen.pose.position.y, seen.pose.heading * kDegreesPerRadian);
}

}  // namespace vesk::learner
