/*
 * Turns a yard lesson into plans for an `AreaDriver` to follow, or into a text saying why it
 * cannot. A single item is planned from where the car stands. The whole test is planned in full
 * before the car moves: `begin` fills a queue that alternates a transit between items with the
 * item itself, each starting at the pose where the one before ends, and `update` takes the next
 * stretch once the car is parked. Item plans are in their area's frame, transits in the world's,
 * and `toWorld` joins the two.
 */
#include "learner/yard_driver.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <fmt/format.h>

#include "content/grounds/yard_layout.h"
#include "engine/core/enum_names.h"
#include "foundation/data/yard_env_data.h"
#include "learner/item_routes.h"
#include "learner/yard_transit.h"
#include "lessons/framework/lesson/lesson.h"
#include "lessons/yard/wuxiang/wu_xiang.h"

namespace vesk::learner {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;

/// Where a lesson of the item places the car in its area, as a pose of that area's frame.
planner::CarPose startOf(const EnvData& area, const planner::CarShape& car) {
    Vec3 p = area.spawnPoint.position;
    float heading = area.spawnPoint.rotation.y / kDegreesPerRadian;
    // The record's x serves one side of the item; the other side starts at its mirror image across
    // the area's z axis.
    if (auto* garage = dynamic_cast<const DaoCheEnvData*>(&area); garage && garage->type == DaoCheType::Left)
        p.x = -p.x;
    if (auto* corner = dynamic_cast<const ZhiJiaoEnvData*>(&area); corner && corner->type == ZhiJiaoType::Right)
        p.x = -p.x;
    // The curve is entered with the driver's seat over the middle of the lane.
    if (auto* curve = dynamic_cast<const QuXianEnvData*>(&area))
        p.z = (curve->type == QuXianType::Right ? -curve->laneWidth : curve->laneWidth) / 2 + car.steeringWheelX;
    return {{p.x, p.z}, heading};
}

// A pose's second coordinate is z, and its heading is measured from +z towards +x, so 0 faces +z
// and a quarter turn faces +x. Sending the heading through as a direction takes in the area's own
// rotation.
planner::CarPose toWorld(const EnvData& area, const planner::CarPose& pose) {
    Vec3 p = area.ToWorldPos({pose.position.x, 0, pose.position.y});
    Vec3 f = area.ToWorldDir({std::sin(pose.heading), 0, std::cos(pose.heading)});
    return {{p.x, p.z}, std::atan2(f.x, f.z)};
}
}  // namespace

DriverOrReason yardItemDriver(const Lesson& lesson, VeskVehicle& car, Hands& hands, PedalHabits habits) {
    const EnvData* area = currentArea(lesson);
    if (!area) return "the lesson has no item area";
    auto driver = std::make_unique<AreaDriver>(hands, car, *area, habits);
    // The route from where the car stands, which may differ from the record's start.
    try {
        auto plan = planItem(*area, driver->look().pose, shapeOfTheLicence());
        if (!plan)
            return fmt::format("the model learner cannot drive lesson {} ({})", static_cast<int>(lesson.lesson),
                               enumName(lesson.lesson));
        driver->follow(std::move(*plan), *area);
    } catch (const std::exception& e) {
        return fmt::format("no route from where the car stands: {}", e.what());
    }
    return driver;
}

// The base is initialised before `world_`, so it gets its reference while the pointer still holds
// the object. The move then changes the owner and not the object's address.
WholeYardTestDriver::WholeYardTestDriver(Hands& hands, VeskVehicle& car, std::unique_ptr<EnvData> world,
                                         PedalHabits habits)
    : AreaDriver(hands, car, *world, habits), world_(std::move(world)) {}

DriverOrReason WholeYardTestDriver::begin(const Lesson& lesson, VeskVehicle& car, Hands& hands, PedalHabits habits,
                                          const std::vector<LessonType>& order) {
    auto* test = dynamic_cast<const WuXiang*>(&lesson);
    auto* yardData = test ? test->envData() : nullptr;
    if (!yardData) return "the whole test has no yard";
    // The constructor is private, out of reach of `std::make_unique`, hence the plain `new`.
    std::unique_ptr<WholeYardTestDriver> driver(
        new WholeYardTestDriver(hands, car, std::make_unique<EnvData>(), habits));
    const auto yard = content::planYard(*yardData);
    const auto shape = shapeOfTheLicence();
    const float lock = lockOf(car);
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
        visits.push_back({info.lesson, area, toWorld(*area, startOf(*area, shape))});
    }
    if (order.empty()) {
        std::sort(visits.begin(), visits.end(),
                  [](const Visit& a, const Visit& b) { return a.start.position.x < b.start.position.x; });
    } else {
        // Visits follow the given order, and a name given twice is driven twice. A name the test
        // lacks adds no visit, so three names with one unknown leave two and the sizes differ.
        std::vector<Visit> chosen;
        for (LessonType item : order)
            for (const auto& v : visits)
                if (v.item == item) chosen.push_back(v);
        // A shorter list drives only the items it names.
        if (chosen.size() != order.size()) return "the order names other items than the test's";
        visits = std::move(chosen);
    }
    auto& queue = driver->queue_;
    planner::CarPose at = driver->look().pose;
    std::optional<float> exitX;
    try {
        for (const auto& v : visits) {
            // The transit starts at the pose the last item ends in, or at the car itself for the
            // first. `exitX` is still empty then, as no item has been left yet.
            queue.push_back({planTransit(yard, at, v.start, shape, exitX), driver->world_.get(), kTransitPace});
            if (isLorryItem(v.item)) {
                auto drive = planLorryItem(v.item, *v.area, shape, lock, startOf(*v.area, shape));
                if (!drive)
                    return fmt::format("the model learner has no route for {} in the whole test", enumName(v.item));
                // The end pose has to be read before the plan is moved into the queue on the next
                // line.
                at = toWorld(*v.area, drive->plan.end());
                queue.push_back({std::move(drive->plan), v.area, Creep::kSpeed, std::move(drive->presses)});
            } else {
                auto plan = planItem(*v.area, startOf(*v.area, shape), shape);
                if (!plan)
                    return fmt::format("the model learner has no route for {} in the whole test", enumName(v.item));
                at = toWorld(*v.area, plan->end());
                queue.push_back({std::move(*plan), v.area});
            }
            // The next transit gets the middle of this item's exit: from 10 to 14 it is 12.
            // Clearing it first keeps an earlier item's exit from being carried over when no
            // placed item matches.
            exitX.reset();
            for (const auto& placed : yard.items)
                if (placed.record == v.area) exitX = (placed.exit.minX + placed.exit.maxX) / 2;
        }
    } catch (const std::exception& e) {
        return fmt::format("no route round the yard: {}", e.what());
    }
    // `followNext` takes the front of the queue without checking, so it must not be empty here.
    if (queue.empty()) return "the whole test has no items";
    driver->followNext();
    return driver;
}

void WholeYardTestDriver::followNext() {
    // Moved out before the pop, which destroys the element in the queue.
    auto next = std::move(queue_.front());
    queue_.pop_front();
    follow(std::move(next.plan), *next.area, next.pace, std::move(next.presses));
}

void WholeYardTestDriver::update(float seconds) {
    // Between one stretch and the next the car stands on the handbrake, as on the slope it must.
    if (pilot() && pilot()->done() && !queue_.empty()) {
        // While parking is unfinished the frame ends here, and the finished stretch stays the
        // current one. Once parked, the next stretch is taken up and driven within the same frame.
        // After the last stretch the queue is empty and this branch is passed over.
        if (!AreaDriver::park(seconds)) return;
        followNext();
    }
    AreaDriver::update(seconds);
}

}  // namespace vesk::learner
