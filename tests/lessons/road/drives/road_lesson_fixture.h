#pragma once
// The road items in the real program: the road lesson scene in the town, the lesson car on its streets, driven by
// the model learner's fingers on the driving screen, with no display of its own and no sound device.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "../../../drives/quiet_driver.h"
#include "drive/driver.h"
#include "engine/core/enum_names.h"
#include "foundation/data/context.h"
#include "foundation/settings/local_data.h"
#include "learner/model_learner.h"
#include "learner/road_driver.h"
#include "lessons/framework/launcher/launcher.h"
#include "lessons/framework/steps/k3_steps.h"
#include "lessons/framework/steps/k3_steps_view.h"
#include "lessons/road/base/k3.h"
#include "vehicle/car/vesk_vehicle.h"

namespace vesk::testing {

inline constexpr int kFramesASecond = 60;
inline constexpr float kFrame = 1.0f / kFramesASecond;

struct RoadRun {
    LessonType lesson = LessonType::StartToGo;
    LicenseType licence = LicenseType::C1;
};

inline void PrintTo(const RoadRun& run, std::ostream* out) {
    *out << enumName(run.lesson) << (run.licence == LicenseType::C1 ? " C1" : " C2");
}

inline std::string nameOf(const RoadRun& run) {
    return std::string(enumName(run.lesson)) + (run.licence == LicenseType::C1 ? "Manual" : "Automatic");
}

/// Opens a road item as the lobby would after the learner's choices, and waits until the lesson has started.
class RoadLesson {
public:
    RoadLesson(const RoadRun& run, LessonMode mode) : driver_(quietOptions()), screen_(driver_), learner_(screen_) {
        auto& settings = LocalData::Instance();
        bool automatic = run.licence == LicenseType::C2;
        settings.SetLicenseSelectedVehicle(
            {automatic ? 2 : 0, run.licence, automatic ? GearType::Auto : GearType::Manual});
        settings.SetEduStartTipDisabled(true);
        Context::selectedEntry = EntryType::Invalid;
        Context::selectedChapter = Chapter::K3;
        Context::selectedMode = mode;
        Context::selectedLesson.lesson = run.lesson;
        started_ = driver_.run("scene scenes/road").value("ok", false) &&
                   driver_.stepUntil([this] { return launcher() && launcher()->inited(); }, 10 * kFramesASecond);
        // The mode part is made in the lesson's first frame.
        driver_.step(2);
    }
    ~RoadLesson() { Context::vehicle.reset(); }

    bool started() const { return started_; }
    drive::Driver& driver() { return driver_; }
    Launcher* launcher() { return driver_.app().world().findComponent<Launcher>(); }
    K3* lesson() {
        auto* l = launcher();
        return l ? dynamic_cast<K3*>(l->lesson()) : nullptr;
    }
    VeskVehicle* car() { return Context::vehicle.get(); }
    learner::ModelLearner& learner() { return learner_; }

    /// The learner drives `plan` until the lesson finishes or `seconds` pass; false on time-out.
    bool drive(learner::RoadPlan plan, float seconds = 120) {
        learner_.followRoad(std::move(plan), *car());
        for (int i = 0; i < static_cast<int>(seconds * kFramesASecond); ++i) {
            if (lesson()->isFinished) return true;
            learner_.update(kFrame);
            driver_.step(1);
        }
        return lesson()->isFinished;
    }
    /// The codes recorded, in order.
    std::vector<int> codes() {
        std::vector<int> out;
        for (const auto& r : lesson()->examData().kouFenRecord().records()) out.push_back(r.id);
        return out;
    }
    /// The checklist's marks, by label.
    std::vector<std::pair<std::string, int>> steps() {
        std::vector<std::pair<std::string, int>> out;
        auto* host = K3Steps::instance();
        auto* view = host ? host->stepsView() : nullptr;
        if (!view) return out;
        for (const auto& row : view->items())
            if (auto* r = row.get()) out.emplace_back(r->stepName(), r->status());
        return out;
    }
    std::vector<std::string> errors() { return driver_.app().takeErrors(); }

private:
    drive::Driver driver_;
    DriverScreen screen_;
    learner::ModelLearner learner_;
    bool started_ = false;
};

}  // namespace vesk::testing
