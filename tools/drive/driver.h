#pragma once
/// The drive tool's interpreter: the real program with no display and no sound device, on a virtual clock of 60
/// frames a second; its dates follow that clock too, from a fixed day when the run is seeded. Each command line gets
/// one line of JSON: {"ok":true,...} or {"ok":false,"error":"..."}. The tests of whole runs use it as a library.
/// `lesson` launches a lesson as the lobby would, `state` reports it, and `autodrive` lets the model learner drive it
/// with fingers on the screen.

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
#include "foundation/data/vehicle_enums.h"

namespace vesk {
class Launcher;
class Lesson;
}  // namespace vesk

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
    /// `site ID`: chooses the Subject 2 exam site with that id (and its city), or the built-in one for 0.
    nlohmann::json chooseSite(const std::vector<std::string>& words);
    /// `words`: the whole yard test's items in order, and "redlight" for a learner who drives on at red lights;
    /// `exit`: on the roundabout, the exit the learner takes, 0 for the chosen task's.
    nlohmann::json autodrive(const std::vector<std::string>& words, int exit = 0, int seconds = 0);
    /// Steps until the lesson of the scene has started, skipping the opening flight; null when it does not.
    Launcher* waitForLesson();
    /// Makes the kept car of the stored choice, as the lobby does, when there is none or `previousId` was another
    /// vehicle; false when none could be made.
    bool ensureCar(std::int32_t previousId);
    nlohmann::json elements();
    nlohmann::json tap(const std::string& target);
    std::unique_ptr<app::App> app_;
    bool render_ = false;
    std::map<int, Vec2> fingers_;  ///< fingers that are down, where they are
};

}  // namespace vesk::drive
