#pragma once
// Reverse parking in the real program: the yard lesson scene, the lesson car on the yard ground, driven through the
// driving screen's window as a learner's fingers would, with no display of its own and no sound device.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drive/driver.h"
#include "engine/scene/world.h"
#include "foundation/data/context.h"
#include "foundation/settings/local_data.h"
#include "lessons/framework/launcher/launcher.h"
#include "lessons/yard/daoche/dao_che.h"
#include "lessons/yard/daoche/dao_che_mode_parts.h"
#include "vehicle/car/vesk_vehicle.h"

namespace vesk::testing {

inline constexpr int kFramesASecond = 60;

struct YardRun {
    LessonMode mode = LessonMode::Exam;
    LicenseType licence = LicenseType::C1;
    int route = 0;
};

inline std::string describe(const YardRun& run) {
    return std::string(run.licence == LicenseType::C1 ? "C1" : "C2") + (run.route == 0 ? " right" : " left");
}

inline app::LaunchOptions quietOptions() {
    app::LaunchOptions options;
    options.scene = "empty";
    return options;
}

/// Opens reverse parking as the lobby would after the learner's choices, and waits until the lesson has started.
class YardLesson {
public:
    explicit YardLesson(const YardRun& run) : driver_(quietOptions()) {
        auto& settings = LocalData::Instance();
        bool automatic = run.licence == LicenseType::C2;
        settings.SetLicenseSelectedVehicle(
            {automatic ? 2 : 0, run.licence, automatic ? GearType::Auto : GearType::Manual});
        settings.SetEduStartTipDisabled(true);
        auto gear = automatic ? GearType::Auto : GearType::Manual;
        settings.SetSelectedRoute(settings.K2SelectedRealEnv().envId, LessonType::DaoChe, gear, run.route);
        Context::selectedEntry = EntryType::Invalid;
        Context::selectedChapter = Chapter::K2;
        Context::selectedMode = run.mode;
        Context::selectedLesson.lesson = LessonType::DaoChe;
        started_ = driver_.run("scene scenes/yard").value("ok", false) &&
                   driver_.stepUntil([this] { return launcher() && launcher()->inited(); }, 10 * kFramesASecond);
    }
    ~YardLesson() { Context::vehicle.reset(); }

    bool started() const { return started_; }
    drive::Driver& driver() { return driver_; }
    Launcher* launcher() { return driver_.app().world().findComponent<Launcher>(); }
    DaoChe* lesson() {
        auto* l = launcher();
        return l ? dynamic_cast<DaoChe*>(l->lesson()) : nullptr;
    }
    VeskVehicle* car() { return Context::vehicle.get(); }
    LessonMainWindow* window() { return lesson() ? lesson()->GetMainWindowIfNecessary() : nullptr; }
    template <class Part>
    Part* part() {
        return lesson() ? dynamic_cast<Part*>(lesson()->subLesson.get()) : nullptr;
    }
    void seconds(float s) { driver_.step(static_cast<int>(s * kFramesASecond)); }
    /// The lines spoken since the last call.
    std::vector<std::string> spoken() { return driver_.app().takeSpoken(); }
    std::vector<std::string> errors() { return driver_.app().takeErrors(); }

private:
    drive::Driver driver_;
    bool started_ = false;
};

}  // namespace vesk::testing
