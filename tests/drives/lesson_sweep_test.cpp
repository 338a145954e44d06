// Every way out of the driving screen and back, by the learner's fingers, at the moments that break lessons: while
// the car drives, and in the pause between the end of a run and its result. Each must leave a lesson that drives on,
// shows no result for a run it abandoned, and reports no error; the whole sweep runs under the sanitizers.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "drive/driver.h"
#include "lessons/framework/lesson/lesson.h"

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

struct Action {
    const char* name;
    std::function<void(Sweep&)> act;
    /// Whether the run that was ending may still show its result afterwards.
    bool keepsTheRun;
};

void fromPauseMenu(Sweep& s, const char* item) {
    ASSERT_TRUE(s.tap("暂停"));
    s.driver().step(6);
    ASSERT_TRUE(s.tap(item)) << item;
    s.driver().step(6);
}

const std::vector<Action>& actions() {
    static const std::vector<Action> list = {
        {"pause and go on", [](Sweep& s) { fromPauseMenu(s, "#CloseBtn"); }, true},
        {"restart", [](Sweep& s) { fromPauseMenu(s, "重新开始"); }, false},
        {"watch the demonstration", [](Sweep& s) { fromPauseMenu(s, "观看教学"); }, false},
        {"route change",
         [](Sweep& s) {
             ASSERT_TRUE(s.tap("换路线"));
             s.driver().step(6);
             // The garage that is not the chosen one.
             const auto* selected = s.withClass("RSBtnSelected");
             ASSERT_NE(selected, nullptr);
             ASSERT_TRUE(s.tap(selected->text() == "左倒库" ? "右倒库" : "左倒库"));
         },
         false},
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

/// Puts the lesson back into a fresh exam on the bare driving screen.
void toExam(Sweep& s) {
    s.dismiss();
    if (s.lesson().mode != LessonMode::Exam) {
        if (auto* exam = s.driver().findVisible({"LessonSwitchMode", "Exam"})) {
            s.tapMiddle(*exam);
        } else {
            s.lesson().SwitchToExam();
        }
        s.driver().step(30);
        s.dismiss();
    }
    ASSERT_EQ(s.lesson().mode, LessonMode::Exam);
}

TEST(LessonSweep, EveryWayOutAndBackWorksWhileDrivingAndInTheFinishDelay) {
    Sweep s;
    ASSERT_TRUE(s.driver().run("lesson 206 Exam C1").value("ok", false));
    s.driver().step(30);
    // Moments: driving off, and twice in the 1.5 s between a finished run and its result.
    struct Moment {
        const char* name;
        int framesIntoTheDelay;  ///< -1: the car drives and nothing has finished
    };
    for (Moment m : {Moment{"driving", -1}, Moment{"early in the finish delay", 10}, Moment{"late in it", 70}}) {
        for (const auto& a : actions()) {
            SCOPED_TRACE(std::string(a.name) + ", " + m.name);
            toExam(s);
            if (m.framesIntoTheDelay < 0) {
                s.driver().run("key Up down");
                s.driver().step(40);
                s.driver().run("key Up up");
            } else {
                s.lesson().ForceFinish();
                s.driver().step(m.framesIntoTheDelay);
            }
            a.act(s);
            s.driver().step(2 * kFramesASecond);  // past the end of any delay, with what the action opened still up
            s.dismiss();
            auto state = s.state();
            EXPECT_TRUE(state["errors"].empty()) << state["errors"].dump();
            ASSERT_NE(s.driver().lesson(), nullptr) << "still in the lesson";
            if (m.framesIntoTheDelay >= 0 && !a.keepsTheRun) {
                EXPECT_FALSE(s.withClass("LessonFinishRoot")) << "no result for the abandoned run";
                EXPECT_FALSE(state.value("finished", true)) << "the fresh run goes on";
            }
            // A shown result is left by "再练一次", which restarts the run.
            if (s.withClass("LessonFinishRoot")) {
                EXPECT_TRUE(s.tap("再练一次"));
                s.driver().step(kFramesASecond);  // the black flash of a restart takes no touch
                EXPECT_FALSE(s.shows("RearMirrorModify") || s.shows("SeatModify") ||
                             s.withClass("SteeringWheelDragArea_CloseBtn"))
                    << "the new run starts on the bare screen, not under an adjuster left from the last";
            }
        }
    }

    // Last, leaving in the finish delay: the lobby opens and nothing of the lesson runs on.
    toExam(s);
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
