// Every way out of the driving screen and back, by the learner's fingers, at the moments that break lessons: while
// the car drives or the demonstration plays, and in the pause between the end of a run and its result, from each
// mode. Each must leave a lesson that drives on in the mode it chose, shows no result for a run it abandoned, and
// reports no error; the whole sweep runs under the sanitizers.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "drive/driver.h"
#include "engine/core/enum_names.h"
#include "lessons/framework/lesson/lesson.h"
#include "lessons/framework/screen/lesson_switch_mode.h"

namespace vesk {
namespace {

constexpr int kFramesASecond = 60;

class Sweep {
public:
    Sweep() : driver_(app::LaunchOptions{}) {}

    drive::Driver& driver() { return driver_; }

    bool shows(const std::string& name) { return driver_.findVisible({name}) != nullptr; }
    /// The first visible element with this class.
    const ui::Element* withClass(const std::string& cls) {
        const ui::Element* found = nullptr;
        driver_.app().display().panel().refresh();
        for (const auto& doc : driver_.app().display().panel().documents())
            doc->root().forEachDescendant([&](ui::Element& e) {
                if (found || !e.visibleInHierarchy()) return;
                for (const auto& c : e.classes())
                    if (c == cls) found = &e;
            });
        return found;
    }
    void tapAt(Vec2 p) {
        driver_.finger(ui::PointerAction::Down, 5, p);
        driver_.step(1);
        driver_.finger(ui::PointerAction::Up, 5, p);
        driver_.step(1);
    }
    void tapMiddle(const ui::Element& e) {
        auto r = e.worldBound();
        tapAt({r.x + r.width / 2, r.y + r.height / 2});
    }
    bool tap(const std::string& what) { return driver_.run("tap " + what).value("ok", false); }

    /// Closes whatever lies over the driving screen, as a learner would, until the screen is bare.
    void dismiss() {
        for (int i = 0; i < 8; ++i) {
            driver_.step(2);
            if (tap("#SkipButton")) continue;  // the scene viewer's tips
            if (auto* close = withClass("SteeringWheelDragArea_CloseBtn")) {
                tapMiddle(*close);
                continue;
            }
            if (shows("RearMirrorModify") || shows("SeatModify")) {
                tapAt({960, 40});  // beside the pads
                continue;
            }
            if (auto* close = withClass("PausedViewCloseBtn")) {
                tapMiddle(*close);
                continue;
            }
            if (auto* close = withClass("RSColseBtn")) {
                tapMiddle(*close);
                continue;
            }
            if (withClass("SceneViewing") && tap("返回")) continue;
            if (withClass("EduBeginTip")) {
                tapAt({960, 800});
                continue;
            }
            return;
        }
    }

    Lesson& lesson() {
        auto* l = driver_.lesson();
        EXPECT_NE(l, nullptr);
        return *l;
    }
    nlohmann::json state() { return driver_.run("state"); }

private:
    drive::Driver driver_;
};

/// The mode a switch from `from` leads to, or none when the action switches nothing.
using Target = std::function<std::optional<LessonMode>(LessonMode from)>;

struct Action {
    const char* name;
    std::function<void(Sweep&)> act;
    /// Whether the run that was ending may still show its result afterwards, when it switches no mode.
    bool keepsTheRun;
    Target to = [](LessonMode) { return std::nullopt; };
    bool inTeaching = true;  ///< offered while a demonstration plays
};

void fromPauseMenu(Sweep& s, const char* item) {
    ASSERT_TRUE(s.tap("暂停"));
    s.driver().step(6);
    ASSERT_TRUE(s.tap(item)) << item;
    s.driver().step(6);
}

/// The mode panel's button for `mode`. The panel's own opener is not offered on this screen, so it is opened as that
/// button would open it; the choice is a tap.
void fromModePanel(Sweep& s, LessonMode mode) {
    LessonSwitchMode* panel = nullptr;
    for (const auto& doc : s.driver().app().display().panel().documents())
        doc->root().forEachDescendant([&](ui::Element& e) {
            if (!panel) panel = dynamic_cast<LessonSwitchMode*>(&e);
        });
    ASSERT_NE(panel, nullptr);
    panel->Show(true);
    s.driver().step(2);
    auto* button = panel->button(mode);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->visibleInHierarchy()) << enumName(mode);
    s.tapMiddle(*button);
    s.driver().step(6);
}

/// The pause menu's third button: from a demonstration to practice, from practice to the exam, from the exam back to
/// the demonstration.
std::optional<LessonMode> nextMode(LessonMode from) {
    switch (from) {
        case LessonMode::Education: return LessonMode::Exercise;
        case LessonMode::Exercise: return LessonMode::Exam;
        default: return LessonMode::Education;
    }
}

Target always(LessonMode to) {
    return [to](LessonMode from) { return from == to ? std::nullopt : std::optional(to); };
}

const std::vector<Action>& actions() {
    static const std::vector<Action> list = {
        {"pause and go on", [](Sweep& s) { fromPauseMenu(s, "#CloseBtn"); }, true},
        {"restart", [](Sweep& s) { fromPauseMenu(s, "重新开始"); }, false},
        {"the pause menu's mode button", [](Sweep& s) { fromPauseMenu(s, "#ThirdBtn"); }, true, nextMode},
        {"teaching from the mode panel", [](Sweep& s) { fromModePanel(s, LessonMode::Education); }, true,
         always(LessonMode::Education)},
        {"practice from the mode panel", [](Sweep& s) { fromModePanel(s, LessonMode::Exercise); }, true,
         always(LessonMode::Exercise)},
        {"the exam from the mode panel", [](Sweep& s) { fromModePanel(s, LessonMode::Exam); }, true,
         always(LessonMode::Exam)},
        {"route change",
         [](Sweep& s) {
             ASSERT_TRUE(s.tap("换路线"));
             s.driver().step(6);
             // The garage that is not the chosen one.
             const auto* selected = s.withClass("RSBtnSelected");
             ASSERT_NE(selected, nullptr);
             ASSERT_TRUE(s.tap(selected->text() == "左倒库" ? "右倒库" : "左倒库"));
         },
         false, [](LessonMode) { return std::nullopt; }, false},
        {"scene viewer",
         [](Sweep& s) {
             ASSERT_TRUE(s.tap("看考场"));
             s.driver().step(90);
         },
         true},
        {"mirror adjuster", [](Sweep& s) { fromPauseMenu(s, "调节后视镜"); }, true},
        {"seat adjuster", [](Sweep& s) { fromPauseMenu(s, "调节座椅"); }, true},
        {"wheel adjuster", [](Sweep& s) { fromPauseMenu(s, "调节方向盘"); }, true},
    };
    return list;
}

/// Puts the lesson back into a fresh run of `mode` on the bare driving screen, its demonstration playing.
void toMode(Sweep& s, LessonMode mode) {
    s.dismiss();
    if (s.lesson().mode != mode) {
        switch (mode) {
            case LessonMode::Education: s.lesson().SwitchToEducation(); break;
            case LessonMode::Exercise: s.lesson().SwitchToExercise(); break;
            default: s.lesson().SwitchToExam(); break;
        }
        s.driver().step(30);
        s.dismiss();
    }
    ASSERT_EQ(s.lesson().mode, mode);
}

TEST(LessonSweep, EveryWayOutAndBackWorksWhileDrivingAndInTheFinishDelay) {
    Sweep s;
    ASSERT_TRUE(s.driver().run("lesson 206 Exam C1").value("ok", false));
    s.driver().step(30);
    // Moments: driving off, and twice in the 1.5 s between a finished run and its result; a demonstration has only
    // the first.
    struct Moment {
        const char* name;
        int framesIntoTheDelay;  ///< -1: the car drives and nothing has finished
    };
    for (LessonMode from : {LessonMode::Exam, LessonMode::Exercise, LessonMode::Education})
        for (Moment m : {Moment{"driving", -1}, Moment{"early in the finish delay", 10}, Moment{"late in it", 70}}) {
            if (from == LessonMode::Education && m.framesIntoTheDelay >= 0) continue;
            for (const auto& a : actions()) {
                if (from == LessonMode::Education && !a.inTeaching) continue;
                SCOPED_TRACE(std::string(a.name) + ", " + m.name + ", from " + std::string(enumName(from)));
                toMode(s, from);
                if (m.framesIntoTheDelay < 0) {
                    s.driver().run("key Up down");
                    s.driver().step(40);
                    s.driver().run("key Up up");
                } else {
                    s.lesson().ForceFinish();
                    s.driver().step(m.framesIntoTheDelay);
                }
                std::optional<LessonMode> to = a.to(from);
                a.act(s);
                s.driver().step(2 * kFramesASecond);  // past the end of any delay, with what the action opened up
                s.dismiss();
                auto state = s.state();
                EXPECT_TRUE(state["errors"].empty()) << state["errors"].dump();
                ASSERT_NE(s.driver().lesson(), nullptr) << "still in the lesson";
                EXPECT_EQ(s.lesson().mode, to.value_or(from));
                if (m.framesIntoTheDelay >= 0 && (!a.keepsTheRun || to)) {
                    EXPECT_FALSE(s.withClass("LessonFinishRoot")) << "no result for the abandoned run";
                    EXPECT_FALSE(state.value("finished", true)) << "the fresh run goes on";
                }
                // A shown result is left by "再练一次", which restarts the run; a perfect practice run offers the exam
                // instead, one more switch.
                if (s.withClass("LessonFinishRoot")) {
                    EXPECT_TRUE(s.tap("再练一次") || s.tap("开始考试"));
                    s.driver().step(kFramesASecond);  // the black flash of a restart takes no touch
                    EXPECT_FALSE(s.shows("RearMirrorModify") || s.shows("SeatModify") ||
                                 s.withClass("SteeringWheelDragArea_CloseBtn"))
                        << "the new run starts on the bare screen, not under an adjuster left from the last";
                }
            }
        }

    // The end of a demonstration offers it again and practice: each starts a fresh run of its mode.
    for (auto [button, mode] :
         {std::pair{"再次观看", LessonMode::Education}, std::pair{"开始练习", LessonMode::Exercise}}) {
        SCOPED_TRACE(button);
        toMode(s, LessonMode::Education);
        s.driver().step(kFramesASecond);
        s.lesson().OnEduFinished();  // as the demonstration's last frame does
        s.driver().step(kFramesASecond);
        ASSERT_TRUE(s.tap(button));
        s.driver().step(kFramesASecond);
        s.dismiss();
        EXPECT_EQ(s.lesson().mode, mode);
        EXPECT_FALSE(s.withClass("LessonFinishEducation")) << "the finish view goes with the run";
        auto state = s.state();
        EXPECT_TRUE(state["errors"].empty()) << state["errors"].dump();
    }

    // Last, leaving in the finish delay: the lobby opens and nothing of the lesson runs on.
    toMode(s, LessonMode::Exam);
    s.lesson().ForceFinish();
    s.driver().step(40);
    fromPauseMenu(s, "退出");
    s.driver().step(3 * kFramesASecond);
    EXPECT_EQ(s.driver().lesson(), nullptr);
    auto state = s.state();
    EXPECT_EQ(state["scene"], "lobby");
    EXPECT_TRUE(state["errors"].empty()) << state["errors"].dump();
}

}  // namespace
}  // namespace vesk
