#pragma once
/// The drive tool's interpreter: the real program with no display and no sound device, on a virtual clock of 60
/// frames a second. Each command line gets one line of JSON: {"ok":true,...} or {"ok":false,"error":"..."}.
/// The tests of whole runs use it as a library.

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "app/app.h"
#include "engine/ui/events/input.h"

namespace vesk::drive {

class Driver {
public:
    explicit Driver(app::LaunchOptions options);
    ~Driver();

    /// Carries out one command line and answers it.
    nlohmann::json run(std::string_view line);

    /// Runs frames of 1/60 s until `done` answers true or `maxFrames` have passed; false on time-out.
    template <class Done>
    bool stepUntil(Done done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            step(1);
        }
        return done();
    }
    void step(int frames);
    app::App& app() { return *app_; }

private:
    nlohmann::json state();
    nlohmann::json elements();
    nlohmann::json tap(const std::string& target);
    /// A finger on the screen at a point in panel units.
    void finger(ui::PointerAction action, int id, Vec2 panelPoint);

    std::unique_ptr<app::App> app_;
    bool render_ = false;
    std::map<int, Vec2> fingers_;  ///< fingers that are down, where they are
};

}  // namespace vesk::drive
