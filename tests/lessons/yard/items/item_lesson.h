#pragma once
// A yard item in the real program: launched as the lobby does for a licence and a route, on the yard ground, with
// no display and no sound device, and driven by the model learner's fingers on the driving screen.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "../../../drives/quiet_driver.h"
#include "content/cars/car_rig.h"
#include "drive/driver.h"
#include "engine/core/enum_names.h"
#include "foundation/data/context.h"
#include "foundation/settings/local_data.h"
#include "learner/item_routes.h"
#include "learner/model_learner.h"
#include "lessons/yard/base/k2.h"
#include "vehicle/car/vesk_vehicle.h"
#include "vehicle/physics/vehicle_controller.h"

namespace vesk::testing {

inline constexpr int kFramesASecond = 60;

/// One item on one route for one licence.
struct ItemRun {
    LessonType lesson = LessonType::ZhiJiao;
    int route = 0;
    LicenseType licence = LicenseType::C1;
};

inline std::string describe(const ItemRun& run) {
    return fmt::format("{} route {} {}", enumName(run.lesson), run.route, enumName(run.licence));
}

inline void PrintTo(const ItemRun& run, std::ostream* out) {
    *out << describe(run);
}

inline std::string testName(const ItemRun& run) {
    return fmt::format("{}Route{}{}", enumName(run.lesson), run.route, enumName(run.licence));
}

class ItemLesson {
public:
    ItemLesson(const ItemRun& run, LessonMode mode) : run_(run), driver_(quietOptions()), screen_(driver_) {
        auto& settings = LocalData::Instance();
        auto gear = run.licence == LicenseType::C2 ? GearType::Auto : GearType::Manual;
        settings.SetSelectedRoute(settings.K2SelectedRealEnv().envId, run.lesson, gear, run.route);
        settings.SetEduStartTipDisabled(true);
        auto answer = driver_.run(
            fmt::format("lesson {} {} {}", static_cast<int>(run.lesson), enumName(mode), enumName(run.licence)));
        started_ = answer.value("ok", false);
        if (!started_) failure_ = answer.dump();
        // The mode part is made in the lesson's first frame.
        driver_.step(2);
    }
    ~ItemLesson() { Context::vehicle.reset(); }

    bool started() const { return started_; }
    const std::string& failure() const { return failure_; }
    drive::Driver& driver() { return driver_; }
    K2* lesson() { return dynamic_cast<K2*>(driver_.lesson()); }
    VeskVehicle* car() { return Context::vehicle.get(); }
    template <class Part>
    Part* part() {
        auto* l = lesson();
        return l ? dynamic_cast<Part*>(l->subLesson.get()) : nullptr;
    }
    nlohmann::json state() { return driver_.run("state"); }
    /// The learner's touch on a demonstration's begin tip; false when there is none to touch.
    bool touchStartTip() { return driver_.run("tap 教学模式车辆自动行驶，点击任意位置继续").value("ok", false); }
    void seconds(float s) { driver_.step(static_cast<int>(s * kFramesASecond)); }

    /// The learner's route from where the car stands, as `autodrive` would work it out.
    planner::Plan plan() {
        const EnvData& area = *lesson()->curEnv;
        auto& body = car()->object();
        Vec3 p = area.ToLocalPos(body.position()), f = area.ToLocalDir(body.forward());
        planner::CarPose at{{p.x, p.z}, std::atan2(f.x, f.z)};
        auto shape = planner::CarShape::of(content::CarDimensions::saloon());
        return *learner::planItem(area, at, shape);
    }

    /// Lets the model learner drive `plan` until the lesson finishes, the route is driven or `maxSeconds` pass. It
    /// touches the throttle as it moves off, unless told to creep away on the clutch alone, and then leaves it alone
    /// throughout.
    void follow(planner::Plan plan, float maxSeconds, bool throttleOnMoveOff = true) {
        learner::ModelLearner learner(screen_);
        learner.throttleOnMoveOff = throttleOnMoveOff;
        learner.creepAlone = !throttleOnMoveOff;
        learner.follow(std::move(plan), *lesson()->curEnv, *car());
        int waited = 0;
        for (int f = 0; f < static_cast<int>(maxSeconds * kFramesASecond); ++f) {
            auto* l = lesson();
            if (!l || l->isFinished) break;
            learner.update(1.0f / kFramesASecond);
            driver_.step(1);
            waited = learner.arrived() ? waited + 1 : 0;
            if (waited > 2 * kFramesASecond) break;
        }
        learner.letGo();
    }

    /// The deductions by code, with their points.
    std::vector<std::pair<int, int>> deductions() {
        std::vector<std::pair<int, int>> out;
        for (const auto& d : state()["deductions"]) out.push_back({d["code"].get<int>(), d["points"].get<int>()});
        return out;
    }

private:
    ItemRun run_;
    drive::Driver driver_;
    DriverScreen screen_;
    bool started_ = false;
    std::string failure_;
};

/// Every route of the three items, for the manual car of C1 and the automatic car of C2.
inline std::vector<ItemRun> allItemRuns() {
    std::vector<ItemRun> out;
    for (auto licence : {LicenseType::C1, LicenseType::C2}) {
        out.push_back({LessonType::ZhiJiao, 0, licence});
        out.push_back({LessonType::ZhiJiao, 1, licence});
        out.push_back({LessonType::NarrowRoad, 0, licence});
        out.push_back({LessonType::TunnelDriving, 0, licence});
    }
    return out;
}

}  // namespace vesk::testing
