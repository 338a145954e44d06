/*
 * Plans a lorry item from where the lorry stands and hands back a drive already following that
 * plan, or words saying why there is none.
 */
#include "learner/lorry_driver.h"

#include <fmt/format.h>

#include "engine/core/enum_names.h"
#include "lessons/framework/lesson/lesson.h"

namespace vesk::learner {

DriverOrReason lorryItemDriver(const Lesson& lesson, VeskVehicle& car, Hands& hands, PedalHabits habits) {
    const EnvData* area = currentArea(lesson);
    if (!area) return fmt::format("the lesson {} has no area", enumName(lesson.lesson));
    auto driver = std::make_unique<AreaDriver>(hands, car, *area, habits);
    // The driver is made before the plan because its `look` supplies the start pose.
    auto drive = planLorryItem(lesson.lesson, *area, shapeOfTheLicence(), lockOf(car), driver->look().pose);
    if (!drive) return fmt::format("no route for lesson {} in its area", enumName(lesson.lesson));
    driver->follow(std::move(drive->plan), *area, Creep::kSpeed, std::move(drive->presses));
    return driver;
}

}  // namespace vesk::learner
