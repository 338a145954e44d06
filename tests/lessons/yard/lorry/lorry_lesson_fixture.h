#pragma once
// The lorry's own yard items in the real program: launched as the lobby does for the large-vehicle licence, and
// driven by the model learner with fingers on the driving screen, along its own route or along one a test lays.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../../../drives/quiet_driver.h"
#include "content/cars/car_rig.h"
#include "drive/driver.h"
#include "engine/core/enum_names.h"
#include "foundation/data/context.h"
#include "foundation/settings/local_data.h"
#include "learner/lorry_routes.h"
#include "learner/model_learner.h"
#include "lessons/yard/base/k2.h"
#include "vehicle/car/vesk_vehicle.h"
#include "vehicle/physics/vehicle_controller.h"

namespace vesk::testing {

inline constexpr int kFramesASecond = 60;
inline constexpr float kFrame = 1.0f / kFramesASecond;

/// One of the lorry's items, open in a mode on a route and started.
class LorryLesson {
public:
    LorryLesson(LessonType item, LessonMode mode, int route = 0) : driver_(quietOptions()) {
        auto& settings = LocalData::Instance();
        settings.SetSelectedRoute(settings.K2SelectedRealEnv().envId, item, GearType::Manual, route);
        auto answer = driver_.run(fmt::format("lesson {} {} B2", static_cast<int>(item), enumName(mode)));
        started_ = answer.value("ok", false);
        EXPECT_TRUE(started_) << answer.dump();
    }
    ~LorryLesson() { Context::vehicle.reset(); }

    bool started() const { return started_; }
    drive::Driver& driver() { return driver_; }
    K2* lesson() { return dynamic_cast<K2*>(driver_.lesson()); }
    template <class Part>
    Part* part() {
        auto* l = lesson();
        return l ? dynamic_cast<Part*>(l->subLesson.get()) : nullptr;
    }
    const EnvData* area() {
        auto* l = lesson();
        return l ? l->curEnv : nullptr;
    }
    nlohmann::json state() { return driver_.run("state"); }
    void seconds(float s) { driver_.step(static_cast<int>(s * kFramesASecond)); }

    /// A route from where the lorry stands, laid by `lay`.
    using Lay = std::function<void(learner::RouteBuilder&, const EnvData&)>;
    /// Drives the route laid by `lay` until the lesson finishes or `limit` seconds have passed; `during` is called
    /// each frame. False when the learner could not drive it.
    bool drive(const Lay& lay, std::vector<learner::ButtonPress> presses = {}, float limit = 300,
               const std::function<void()>& during = {}) {
        auto* car = Context::vehicle.get();
        const EnvData* env = area();
        if (!car || !env || !lesson()) return false;
        DriverScreen screen(driver_);
        learner::ModelLearner learner(screen);
        auto shape = planner::CarShape::of(content::CarDimensions::lorry());
        float lock = car->controller() && car->controller()->Config() ? car->controller()->Config()->MaxSteerAngle : 35;
        // The learner's look needs its area before it lays anything.
        learner.follow(planner::Plan{}, *env, *car);
        learner::RouteBuilder route(shape, lock, learner.look().pose);
        lay(route, *env);
        learner.follow(route.take(), *env, *car, learner::Creep::kSpeed, std::move(presses));
        const int frames = static_cast<int>(limit * kFramesASecond);
        for (int i = 0; i < frames; ++i) {
            auto* l = lesson();
            if (!l || l->isFinished) break;
            if (during) during();
            learner.update(kFrame);
            driver_.step(1);
            if (!learner.hands().problem().empty()) {
                ADD_FAILURE() << learner.hands().problem();
                return false;
            }
            if (learner.arrived()) break;
        }
        learner.letGo();
        return true;
    }

    /// Stands five seconds at the start, then lets the model learner drive the exam to its end, expecting full
    /// marks throughout and no error; the state at the end.
    nlohmann::json expectFullMarksDriven() {
        seconds(5);
        auto standing = state();
        EXPECT_EQ(standing["score"], 100);
        EXPECT_TRUE(standing["deductions"].empty()) << standing["deductions"].dump();

        auto drove = driver_.run("autodrive");
        EXPECT_TRUE(drove.value("ok", false)) << drove.dump();
        auto after = state();
        EXPECT_EQ(after["finished"], true);
        EXPECT_EQ(after["score"], 100) << after["deductions"].dump();
        EXPECT_TRUE(after["deductions"].empty()) << after["deductions"].dump();
        EXPECT_TRUE(after["errors"].empty()) << after["errors"].dump();
        return after;
    }

private:
    drive::Driver driver_;
    bool started_ = false;
};

}  // namespace vesk::testing
