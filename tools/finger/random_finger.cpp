#include "finger/random_finger.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <set>
#include <string_view>
#include <utility>

#include "drive/driver.h"
#include "engine/core/enum_names.h"
#include "engine/render/image_file.h"
#include "engine/scene/world.h"
#include "foundation/data/context.h"
#include "foundation/data/pdata.h"
#include "lobby/lobby_ui_manager.h"
#include "vehicle/car/vesk_vehicle.h"

namespace vesk::finger {

namespace {
constexpr int kFramesASecond = 60;
constexpr std::size_t kRecentGestures = 24;
constexpr int kLoadFrames = 30 * kFramesASecond;  // a scene load that takes longer is a finding of its own

// The keys of the driving screen and the lobby, and a few that mean nothing here.
constexpr std::array<std::string_view, 29> kKeys = {
    "Up", "Down", "Left", "Right", "C", "Q", "E",     "Z",      "X",       "H",      "L",   "V", "1",         "2", "3",
    "4",  "5",    "R",    "N",     "D", "P", "Space", "Escape", "AC Back", "Return", "Tab", "F", "Backspace", "A"};

// Text as a keyboard or an input method may commit it, some of it broken.
constexpr std::array<std::string_view, 8> kTexts = {
    "学员",       "a",
    "0123456789", "\xF0\x9F\x9A\x97 car",
    "\xE5\xAD",   "\xFF\xFE bad",
    "     ",      "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十"};

// Error lines the program writes by design: the pause menu's minimap button has no handler, and says so.
constexpr std::array<std::string_view, 1> kKnownLines = {"Unprocessed element ModifyMinimap"};

// What the screens' own ways back read.
constexpr std::array<std::string_view, 3> kBackTexts = {"退出", "返回", "返回首页"};
constexpr int kBackFinger = 11;  // beside the gestures' ten

constexpr std::array<LessonMode, 3> kModes = {LessonMode::Education, LessonMode::Exercise, LessonMode::Exam};
// Basic and advanced practice have no exam, and the lobby offers none.
constexpr std::array<LessonMode, 2> kPracticeModes = {LessonMode::Education, LessonMode::Exercise};

struct CatalogueLesson {
    LessonType lesson;
    std::string licence;
    std::string scene;
};

/// Every lesson of the catalogue with the licence whose lists hold it.
std::vector<CatalogueLesson> catalogueLessons() {
    std::vector<CatalogueLesson> out;
    const auto* lessons = PData::lessonData();
    if (!lessons) return out;
    auto add = [&](const std::vector<ui::LessonData>& list, std::initializer_list<const char*> licences) {
        for (const auto& entry : list)
            for (const char* licence : licences) out.push_back({entry.lesson, licence, entry.scene.key});
    };
    add(lessons->basicPractice, {"C1", "C2"});
    add(lessons->k2, {"C1", "C2"});
    add(lessons->k3, {"C1", "C2"});
    add(lessons->advanced, {"C1", "C2"});
    add(lessons->B2_K2, {"B2"});
    return out;
}
}  // namespace

RandomFinger::RandomFinger(drive::Driver& driver, FingerSettings settings)
    : driver_(driver), settings_(settings), random_(settings.seed) {}

int RandomFinger::between(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
}

bool RandomFinger::chance(double p) {
    return std::bernoulli_distribution(p)(random_);
}

std::string RandomFinger::sceneName() {
    return driver_.app().world().activeScene().name();
}

void RandomFinger::take(std::string what) {
    auto line = fmt::format("{} {}: {}", report_.frames, sceneName(), what);
    if (settings_.journal) {
        auto* car = Context::vehicle.get();
        Vec3 at = car ? car->object().position() : Vec3(0);
        report_.journal.push_back(fmt::format("{} | car {:.3f} {:.3f} {:.3f}", line, at.x, at.y, at.z));
    }
    report_.recent.push_back(std::move(line));
    if (report_.recent.size() > kRecentGestures) report_.recent.erase(report_.recent.begin());
}

void RandomFinger::frames(int count) {
    for (int i = 0; i < count; ++i) {
        auto began = std::chrono::steady_clock::now();
        driver_.step(1);
        double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        ++report_.frames;
        auto scene = sceneName();
        ++report_.framesInScene[scene];
        if (took > report_.slowestFrameSeconds) {
            report_.slowestFrameSeconds = took;
            report_.slowestFrameScene = scene;
        }
        if (took > settings_.slowFrameSeconds)
            report_.findings.push_back({report_.frames, scene, fmt::format("a frame took {:.1f} s", took)});
        takeErrors();
    }
}

void RandomFinger::takeErrors() {
    for (auto& error : driver_.app().takeErrors())
        if (std::find(kKnownLines.begin(), kKnownLines.end(), error) == kKnownLines.end())
            report_.findings.push_back({report_.frames, sceneName(), "error: " + error});
}

Vec2 RandomFinger::target() {
    auto& panel = driver_.app().display().panel();
    Vec2 size = panel.size();
    if (chance(0.2)) return {between(0, static_cast<int>(size.x) - 1), between(0, static_cast<int>(size.y) - 1)};
    panel.refresh();
    std::vector<render::Rect> boxes;
    for (const auto& doc : panel.documents())
        doc->root().forEachDescendant([&](ui::Element& e) {
            if (!e.visibleInHierarchy()) return;
            auto r = e.worldBound();
            if (r.width >= 1 && r.height >= 1 && r.x + r.width > 0 && r.y + r.height > 0 && r.x < size.x &&
                r.y < size.y)
                boxes.push_back(r);
        });
    if (boxes.empty()) return size / 2.0f;
    const auto& r = boxes[static_cast<std::size_t>(between(0, static_cast<int>(boxes.size()) - 1))];
    // Within the element, not only its middle: edges catch off-by-one hit tests.
    std::uniform_real_distribution<float> u(0.1f, 0.9f);
    return {std::clamp(r.x + r.width * u(random_), 0.0f, size.x - 1),
            std::clamp(r.y + r.height * u(random_), 0.0f, size.y - 1)};
}

void RandomFinger::tapSomething() {
    Vec2 at = target();
    int id = nextFinger_++ % 10;
    take(fmt::format("tap {} {} {}", id, at.x, at.y));
    driver_.finger(ui::PointerAction::Down, id, at);
    frames(between(1, 8));
    driver_.finger(ui::PointerAction::Up, id, at);
}

void RandomFinger::drag(bool twoFingers) {
    struct Stroke {
        int id;
        Vec2 from, to;
    };
    std::vector<Stroke> strokes;
    for (int i = 0; i < (twoFingers ? 2 : 1); ++i) strokes.push_back({nextFinger_++ % 10, target(), target()});
    int steps = between(2, 40);
    take(fmt::format("{} for {} frames from {} {}", twoFingers ? "two-finger drag" : "drag", steps, strokes[0].from.x,
                     strokes[0].from.y));
    for (auto& s : strokes) driver_.finger(ui::PointerAction::Down, s.id, s.from);
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        for (auto& s : strokes) driver_.finger(ui::PointerAction::Move, s.id, s.from + (s.to - s.from) * t);
        frames(1);
    }
    // Now and then a finger leaves the screen before the other, or is cancelled by the system.
    for (auto& s : strokes) {
        driver_.finger(chance(0.1) ? ui::PointerAction::Cancel : ui::PointerAction::Up, s.id, s.to);
        if (twoFingers) frames(between(0, 3));
    }
}

void RandomFinger::pressKey() {
    std::string key(kKeys[static_cast<std::size_t>(between(0, static_cast<int>(kKeys.size()) - 1))]);
    int held = between(1, 90);
    take(fmt::format("key {} for {} frames", key, held));
    auto& panel = driver_.app().display().panel();
    panel.handle(ui::KeyInput{key, true, false});
    // A key held long enough repeats, as the system sends it.
    for (int i = 0; i < held; ++i) {
        if (i > 30 && i % 3 == 0) panel.handle(ui::KeyInput{key, true, true});
        frames(1);
    }
    panel.handle(ui::KeyInput{key, false, false});
}

void RandomFinger::typeText() {
    std::string text(kTexts[static_cast<std::size_t>(between(0, static_cast<int>(kTexts.size()) - 1))]);
    take("type " + std::to_string(text.size()) + " bytes");
    driver_.app().display().panel().handle(ui::CompositionInput{text, 0, 0});
    driver_.app().display().panel().handle(ui::TextInput{text});
}

void RandomFinger::scroll() {
    Vec2 at = target();
    auto& panel = driver_.app().display().panel();
    float lines = static_cast<float>(between(-6, 6));
    take(fmt::format("wheel {} at {} {}", lines, at.x, at.y));
    panel.handle(ui::WheelInput{at * panel.scale(), {0, lines}});
}

void RandomFinger::loseFocus() {
    // A finger may be down when the window goes; the window lifts nothing, the focus loss cancels it.
    Vec2 at = target();
    int id = nextFinger_++ % 10;
    take("focus lost with a finger down");
    driver_.finger(ui::PointerAction::Down, id, at);
    frames(1);
    driver_.app().display().panel().handle(ui::FocusInput{false});
    driver_.app().world().broadcastFocus(false);
    frames(between(1, 60));
    driver_.app().display().panel().handle(ui::FocusInput{true});
    driver_.app().world().broadcastFocus(true);
    driver_.finger(ui::PointerAction::Up, id, at);
}

std::optional<std::string> RandomFinger::openLesson(const std::string& scene) {
    auto lessons = catalogueLessons();
    if (!scene.empty()) std::erase_if(lessons, [&](const CatalogueLesson& l) { return l.scene != scene; });
    if (lessons.empty()) return "no lesson in the catalogue plays in " + (scene.empty() ? "any scene" : scene);
    const auto& [lesson, licence, _] =
        lessons[static_cast<std::size_t>(between(0, static_cast<int>(lessons.size()) - 1))];
    bool practice = static_cast<int>(lesson) < 200 || static_cast<int>(lesson) >= 300;
    auto mode = practice ? kPracticeModes[static_cast<std::size_t>(between(0, 1))]
                         : kModes[static_cast<std::size_t>(between(0, static_cast<int>(kModes.size()) - 1))];
    auto command = fmt::format("lesson {} {} {}", static_cast<int>(lesson), enumName(mode), licence);
    take(command);
    auto answer = driver_.run(command);
    takeErrors();
    if (!answer.value("ok", false)) return command + ": " + answer.value("error", std::string("no answer"));
    ++report_.lessonsOpened;
    return std::nullopt;
}

void RandomFinger::gesture() {
    ++report_.gestures;
    bool inLobby = sceneName() == "lobby";
    if (inLobby && chance(settings_.lessonChance)) {
        openLesson();  // a launch the lobby refuses is no finding here: the lobby is still there
        return;
    }
    double roll = std::uniform_real_distribution<double>(0, 1)(random_);
    if (roll < 0.42) return tapSomething();
    if (roll < 0.58) return drag(false);
    if (roll < 0.68) return drag(true);
    if (roll < 0.84) return pressKey();
    if (roll < 0.88) return typeText();
    if (roll < 0.92) return scroll();
    if (roll < 0.94) return loseFocus();
    take("wait");
    frames(between(1, 120));
}

bool RandomFinger::tapBackControl() {
    auto& panel = driver_.app().display().panel();
    panel.refresh();
    // A learner taps the way back that shows, not one that a later window covers.
    const ui::Element* found = nullptr;
    Vec2 centre;
    for (const auto& doc : panel.documents())
        doc->root().forEachDescendant([&](ui::Element& e) {
            if (found || !e.visibleInHierarchy()) return;
            if (std::find(kBackTexts.begin(), kBackTexts.end(), e.text()) == kBackTexts.end()) return;
            auto r = e.worldBound();
            Vec2 middle{r.x + r.width / 2, r.y + r.height / 2};
            // The label itself, something in it, or the button it labels.
            const ui::Element* hit = panel.pick(middle);
            if (!hit || !(e.contains(*hit) || hit == e.parent() || (e.parent() && hit == e.parent()->parent()))) return;
            found = &e;
            centre = middle;
        });
    if (!found) return false;
    take(fmt::format("tap {}", found->text()));
    driver_.finger(ui::PointerAction::Down, kBackFinger, centre);
    frames(1);
    driver_.finger(ui::PointerAction::Up, kBackFinger, centre);
    return true;
}

bool RandomFinger::backToLobby() {
    auto& world = driver_.app().world();
    auto& panel = driver_.app().display().panel();
    panel.handle(ui::FocusInput{false});  // lifts every finger
    panel.handle(ui::FocusInput{true});
    for (int id = 0; id < 10; ++id) driver_.finger(ui::PointerAction::Cancel, id, {});
    for (auto key : kKeys) panel.handle(ui::KeyInput{std::string(key), false, false});
    auto atMain = [&] {
        if (world.loading() || sceneName() != "lobby") return false;
        auto* manager = world.activeScene().findComponent<lobby::LobbyUIManager>();
        return manager && manager->curWindowType() == lobby::WindowType::MainWindow;
    };
    auto settle = [&] {
        frames(kFramesASecond);
        for (int i = 0; i < kLoadFrames && world.loading(); ++i) frames(1);
    };
    settle();
    // A press of Back is the Escape key, or, every other time, a tap on the screen's own way back where it shows
    // one: the pause menu answers Back by staying open, and its quit button is the lesson's way out.
    for (int press = 0; press <= settings_.backPresses; ++press) {
        if (atMain()) return true;
        if (press % 2 == 1 && tapBackControl()) {
            settle();
            continue;
        }
        take("Back");
        panel.handle(ui::KeyInput{"Escape", true, false});
        frames(1);
        panel.handle(ui::KeyInput{"Escape", false, false});
        settle();
    }
    if (atMain()) return true;
    std::set<std::string> names;
    panel.refresh();
    for (const auto& doc : panel.documents())
        doc->root().forEachDescendant([&](ui::Element& e) {
            if (e.visibleInHierarchy() && !e.name().empty()) names.insert(e.name());
        });
    std::string shown;
    for (const auto& n : names) shown += " " + n;
    report_.findings.push_back(
        {report_.frames, sceneName(),
         fmt::format("{} presses of Back did not reach the lobby; showing:{}", settings_.backPresses, shown)});
    return false;
}

void RandomFinger::playHere(long count) {
    const double lessonChance = std::exchange(settings_.lessonChance, 0.0);
    for (long end = report_.frames + count; report_.frames < end;) gesture();
    settings_.lessonChance = lessonChance;
}

const FingerReport& RandomFinger::run() {
    long nextCheck = settings_.backCheckEvery > 0 ? settings_.backCheckEvery : settings_.frames;
    while (report_.frames < settings_.frames) {
        gesture();
        if (report_.frames >= nextCheck && report_.frames < settings_.frames) {
            backToLobby();
            nextCheck += settings_.backCheckEvery;
        }
    }
    if (!backToLobby() || settings_.familyFrames <= 0) return report_;
    // Every kind of lesson screen is left by Back, however the run above happened to fall.
    std::set<std::string> scenes;
    for (const auto& l : catalogueLessons()) scenes.insert(l.scene);
    for (const auto& scene : scenes) {
        if (auto error = openLesson(scene)) {
            report_.findings.push_back({report_.frames, sceneName(), "did not open: " + *error});
            continue;
        }
        playHere(settings_.familyFrames);
        if (!backToLobby()) break;
    }
    return report_;
}

}  // namespace vesk::finger
