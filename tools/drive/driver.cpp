/*
 * Runs the program from text commands: each line is split into words, the first word picks the
 * action, and the answer is a JSON object with "ok" and perhaps an error. Program time advances
 * only through step, so a command that must wait for something runs frames until it happens or a
 * limit is reached. Touches go through finger, which also remembers where each held finger is so
 * that it can be lifted there later. The searches for screen elements refresh the panel first and
 * look only at visible ones. The constructor puts the wall clock on virtual time before the
 * program exists, and the destructor takes it off after the program has gone.
 */
#include "drive/driver.h"

#include <chrono>
#include <sstream>
#include <vector>

#include "engine/core/clock.h"
#include "engine/render/image_file.h"
#include "lessons/framework/lesson/lesson.h"

namespace vesk::drive {

namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;  // the virtual clock's frame
// Where the dates of a seeded run start, so that nothing in it hangs on the day it was run.
constexpr auto kSeededStart = std::chrono::sys_days{std::chrono::year{2026} / 3 / 2} + std::chrono::hours{8};

/// Dates and intervals go on the virtual clock, from the start of a seeded run or from now.
app::LaunchOptions withVirtualDates(app::LaunchOptions options) {
    std::chrono::system_clock::time_point start =
        options.seed ? std::chrono::system_clock::time_point(kSeededStart) : std::chrono::system_clock::now();
    // The start is captured by value because the clock keeps this function after the call returns.
    // The wall time is the start plus the virtual seconds, so 90 frames move it on by 1.5 s.
    Clock::main().setWallClock([start] {
        return start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                           std::chrono::duration<double>(Clock::main().time()));
    });
    return options;
}

nlohmann::json fail(std::string message) {
    return {{"ok", false}, {"error", std::move(message)}};
}
nlohmann::json okay() {
    return {{"ok", true}};
}

// Splits on any run of whitespace and knows no quoting. A blank line gives an empty list, which
// run must reject before it reads the verb.
std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}
}  // namespace

// The dates are set while the argument for App is being evaluated, so App's own constructor
// already sees the virtual clock. Drawing is turned off to match the initial render_ value, and
// one frame is run so that the first scene has been stepped before any command.
Driver::Driver(app::LaunchOptions options)
    : app_(std::make_unique<app::App>(withVirtualDates(std::move(options)), false)) {
    app_->runtime().setDrawing(false);
    app_->openScene(app_->firstScene());
    step(1);
}

Driver::~Driver() {
    // The program is destroyed first, while the clock function is still in place for anything that
    // asks for the date on the way down. The clock is shared by the whole process, so it must not
    // keep this run's function.
    app_.reset();
    Clock::main().setWallClock(nullptr);
}

void Driver::step(int frames) {
    for (int i = 0; i < frames; ++i) app_->runtime().frame(kFrameSeconds);
}

// The panel takes its input scaled, so at scale 2 the point (100, 50) is sent as (200, 100). The
// map keeps the unscaled point; a later release passes it through here again and it is scaled just
// once.
void Driver::finger(ui::PointerAction action, int id, Vec2 panelPoint) {
    auto& panel = app_->display().panel();
    panel.handle(ui::PointerInput{action, id, panelPoint * panel.scale(), false, 0});
    if (action == ui::PointerAction::Up)
        fingers_.erase(id);
    else
        fingers_[id] = panelPoint;
}

namespace {
// The walk cannot be stopped early, so a caller that wants the first match must ignore later
// visits once it has one.
template <class F>
void forEachVisible(const ui::Panel& panel, F&& visit) {
    for (const auto& doc : panel.documents()) {
        doc->root().forEachDescendant([&](ui::Element& e) {
            if (e.visibleInHierarchy()) visit(e);
        });
    }
}
}  // namespace

ui::Element* Driver::findVisible(std::initializer_list<std::string_view> path) {
    auto& panel = app_->display().panel();
    panel.refresh();
    // This has to come before the search, which reads names.back(); that is undefined for an empty
    // list.
    if (path.size() == 0) return nullptr;
    std::vector<std::string_view> names(path);
    ui::Element* found = nullptr;
    forEachVisible(panel, [&](ui::Element& e) {
        if (found || e.name() != names.back()) return;
        // The other names, innermost first, among the ancestors.
        std::size_t next = names.size() - 1;
        // For the path menu, list, item, next starts at 2; an ancestor named list lowers it to 1
        // and one named menu above that to 0, with other elements between them skipped. Taking the
        // nearest match each time leaves the most ancestors for the names still to find. A path of
        // one name starts at 0 and needs no ancestor.
        for (auto* up = e.parent(); up && next > 0; up = up->parent())
            if (up->name() == names[next - 1]) --next;
        if (next == 0) found = &e;
    });
    return found;
}

nlohmann::json Driver::elements() {
    auto& panel = app_->display().panel();
    panel.refresh();
    auto list = nlohmann::json::array();
    forEachVisible(panel, [&](ui::Element& e) {
        // These bounds are in the same panel units that the pointer commands take, so a caller can
        // aim a finger from them directly.
        auto r = e.worldBound();
        list.push_back({{"name", e.name()},
                        {"classes", e.classes()},
                        {"text", std::string(e.text())},
                        {"rect", {r.x, r.y, r.width, r.height}}});
    });
    auto answer = okay();
    answer["elements"] = std::move(list);
    return answer;
}

nlohmann::json Driver::tap(const std::string& target) {
    auto& panel = app_->display().panel();
    panel.refresh();
    const ui::Element* found = nullptr;
    // "#ok" looks for the name ok, while a lone "#" is searched for as text. Text has to match in
    // full, not in part.
    bool byName = target.size() > 1 && target[0] == '#';
    forEachVisible(panel, [&](ui::Element& e) {
        if (found) return;
        if (byName ? e.name() == target.substr(1) : e.text() == target) found = &e;
    });
    if (!found)
        return fail("no visible element " + (byName ? "named " + target.substr(1) : "reading \"" + target + "\""));
    auto r = found->worldBound();
    Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    constexpr int kTapFinger = 99;  // a finger of its own, so a held one is not disturbed
    finger(ui::PointerAction::Down, kTapFinger, centre);
    // The frame between press and release lets the program see the finger held down; the one after
    // the release lets it react before the answer goes out.
    step(1);
    finger(ui::PointerAction::Up, kTapFinger, centre);
    step(1);
    return okay();
}

nlohmann::json Driver::state() {
    auto answer = okay();
    answer["scene"] = app_->world().activeScene().name();
    if (auto* running = lesson()) answer.update(lessonState(*running));
    answer["spoken"] = app_->takeSpoken();
    answer["errors"] = app_->takeErrors();
    return answer;
}

nlohmann::json Driver::run(std::string_view line) {
    auto w = words(line);
    if (w.empty()) return fail("empty command");
    const std::string& verb = w[0];
    // stoi stops quietly at the first character that is not part of a number, so the used length
    // is compared with the word: "12x" uses 2 of 3 characters and is refused. A missing word, or a
    // number too large for int, also gives false.
    auto number = [&](std::size_t i, int& out) {
        if (i >= w.size()) return false;
        try {
            std::size_t used = 0;
            out = std::stoi(w[i], &used);
            return used == w[i].size();
        } catch (const std::exception&) {
            return false;
        }
    };
    if (verb == "step") {
        int n = 1;
        if (w.size() > 1 && (!number(1, n) || n < 0)) return fail("step wants a number of frames");
        step(n);
        return okay();
    }
    if (verb == "render") {
        if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) return fail("render wants on or off");
        render_ = w[1] == "on";
        app_->runtime().setDrawing(render_);
        return okay();
    }
    if (verb == "state") return state();
    if (verb == "scene") {
        if (w.size() != 2) return fail("scene wants a name");
        if (!app_->openScene(w[1])) return fail("there is no scene named \"" + w[1] + "\"");
        // Opening only starts the load, so frames are run until it ends, for at most 600, or ten
        // virtual seconds. A load can end without the new scene becoming active, which the name
        // check below catches.
        bool loaded = stepUntil([&] { return !app_->world().loading(); }, 600);
        if (!loaded) return fail("the scene did not finish loading");
        if (app_->world().activeScene().name() != w[1]) return fail("the scene failed to load");
        return okay();
    }
    if (verb == "lesson") return startLesson(w);
    if (verb == "site") return chooseSite(w);
    if (verb == "autodrive") {
        // "autodrive exit N": on the roundabout, leave by exit N whatever the task.
        int exit = 0;
        // An exit outside 1 to 4 does not stop here: it falls through to the last return, where
        // the words are judged as a list of items.
        if (w.size() == 3 && w[1] == "exit" && number(2, exit) && exit >= 1 && exit <= 4) return autodrive({}, exit);
        // "autodrive for N": the model learner drives N seconds and lets go there, to look at the car on its way.
        int seconds = 0;
        if (w.size() == 3 && w[1] == "for") {
            if (!number(2, seconds) || seconds <= 0) return fail("autodrive for wants a number of seconds");
            return autodrive({}, 0, seconds);
        }
        // The whole yard test may name the items in the order to drive them; "redlight" makes a faulty learner who
        // drives on at red lights.
        return autodrive({w.begin() + 1, w.end()});
    }
    if (verb == "ui") return elements();
    if (verb == "down" || verb == "move") {
        int id = 0, x = 0, y = 0;
        if (w.size() != 4 || !number(1, id) || !number(2, x) || !number(3, y))
            return fail(verb + " wants a finger id and a point in panel units");
        finger(verb == "down" ? ui::PointerAction::Down : ui::PointerAction::Move, id, Vec2(x, y));
        return okay();
    }
    if (verb == "up") {
        int id = 0;
        if (w.size() != 2 || !number(1, id)) return fail("up wants a finger id");
        // The command gives no point, so the finger is lifted where it was last put. finger takes
        // the point by value, so erasing this entry inside it does no harm.
        auto it = fingers_.find(id);
        if (it == fingers_.end()) return fail("finger " + w[1] + " is not down");
        finger(ui::PointerAction::Up, id, it->second);
        return okay();
    }
    if (verb == "key") {
        if (w.size() != 3 || (w[2] != "down" && w[2] != "up")) return fail("key wants a key name and down or up");
        app_->display().panel().handle(ui::KeyInput{w[1], w[2] == "down", false});
        return okay();
    }
    if (verb == "tap") {
        if (w.size() < 2) return fail("tap wants a text or #name");
        // The target is cut from the raw line, not from the words, so that spaces inside a text
        // survive. At least two words are present by now, so skipping "tap" and one separator
        // stays within the line. Trailing spaces and a carriage return are then dropped, since
        // they would spoil the exact match.
        std::string target(line.substr(line.find("tap") + 4));
        while (!target.empty() && (target.back() == ' ' || target.back() == '\r')) target.pop_back();
        return tap(target);
    }
    if (verb == "shot") {
        if (w.size() != 2) return fail("shot wants a file name");
        // A picture that cannot be written becomes an error answer, and the session goes on.
        try {
            render::savePng(app_->shot(), w[1]);
        } catch (const std::exception& e) {
            return fail(e.what());
        }
        return okay();
    }
    return fail("unknown command \"" + verb + "\"");
}

}  // namespace vesk::drive
