#pragma once
/// The drive tool's interpreter: the real program with no display and no sound device, on a virtual clock of 60
/// frames a second. Each command line gets one line of JSON: {"ok":true,...} or {"ok":false,"error":"..."}.
/// The tests of whole runs use it as a library. `lesson` launches a lesson as the lobby would, `state` reports it,
/// and `autodrive` lets the model learner drive it with fingers on the screen.

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "engine/ui/element.h"
#include "engine/ui/events/input.h"
#include "foundation/data/vehicle_catalogue.h"
#include "foundation/data/vehicle_enums.h"

namespace vesk {
class Lesson;
}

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

    /// A finger on the screen at a point in panel units, as the pointer commands give it.
    void finger(ui::PointerAction action, int id, Vec2 panelPoint);
    /// The first visible element named `path.back()` that lies under elements named by the rest of `path`, in that
    /// order (not necessarily as direct children); null when there is none.
    ui::Element* findVisible(std::initializer_list<std::string_view> path);

    /// The lesson of the running lesson scene, or null.
    Lesson* lesson();

private:
    nlohmann::json state();
    nlohmann::json lessonState(Lesson& lesson);
    nlohmann::json startLesson(const std::vector<std::string>& words);
    nlohmann::json autodrive();
    /// Makes the kept car of the chosen vehicle, as the lobby would, when there is none or it is another vehicle's.
    void ensureCar(const data::VehicleDataItem& vehicle, LicenseType licence);
    nlohmann::json elements();
    nlohmann::json tap(const std::string& target);
    std::unique_ptr<app::App> app_;
    bool render_ = false;
    std::map<int, Vec2> fingers_;  ///< fingers that are down, where they are
    int carVehicleId_ = -1;        ///< the vehicle of the kept car
};

}  // namespace vesk::drive
