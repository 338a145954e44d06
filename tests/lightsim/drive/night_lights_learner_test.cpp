// A learner takes the night-lighting exam on each car by fingers alone: reads the instruction off the screen, waits
// for it to end, sets the lamps on the knob or the stalk's rings, the stalk pad and the hazard button, and passes
// every set. Acting while the instruction is still spoken fails the set, and so does a wrong combination.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "drive/driver.h"

namespace vesk {
namespace {

using nlohmann::json;

constexpr int kFramesASecond = 60;
constexpr int kPollFrames = 3;
constexpr const char* kCountDownStart = "请在规定时间内完成操作";
constexpr int kSets = 8;

/// What the learner knows an instruction asks for.
struct Lamps {
    int light = 0;  ///< 0 off, 1 width lamps, 2 low beam
    bool high = false, left = false, right = false, hazard = false, fog = false;
    int flashes = 0;
};

const std::map<std::string, Lamps>& answers() {
    static const std::map<std::string, Lamps> table = [] {
        std::map<std::string, Lamps> t;
        for (const char* q :
             {"请打开前照灯", "夜间直行通过路口", "夜间在照明良好的道路上行驶", "夜间在窄桥与非机动车会车",
              "夜间在有路灯的道路上行驶", "夜间与机动车会车", "夜间在窄路与非机动车会车", "夜间同方向近距离跟车行驶"})
            t[q] = {.light = 2};
        t["夜间路口左转弯"] = {.light = 2, .left = true};
        t["夜间路口右转弯"] = {.light = 2, .right = true};
        t["夜间在没有路灯、照明不良条件下行驶"] = {.light = 2, .high = true};
        for (const char* q : {"夜间通过急弯、坡路", "夜间通过坡路、拱桥", "夜间通过急弯、拱桥",
                              "夜间通过拱桥、人行通道", "夜间通过没有交通信号灯控制的路口", "夜间超越前方车辆"})
            t[q] = {.light = 2, .flashes = 2};
        t["路边临时停车"] = {.light = 1, .hazard = true};
        t["夜间在道路上发生故障，妨碍交通又难以移动"] = {.light = 1, .hazard = true};
        t["雾天行驶"] = {.light = 2, .hazard = true, .fog = true};
        t["模拟夜间考试完成，请关闭所有灯光"] = {};
        return t;
    }();
    return table;
}

/// Where the car's light controls are: a knob, or the stalk's two rings (panel units).
struct Car {
    const char* name;
    bool knob;
    Vec2 lightRing{0}, fogRing{0};
};

// On the 1920 x 1080 panel the stalk's picture stands at (40, 180); its rings lie level at y 860, the tip ring at x
// 262, the inner one at 526.
constexpr float kRingY = 860;
constexpr float kTipRingX = 262, kInnerRingX = 526;
const Car kCars[] = {
    {"岚途", true},
    {"骁峰", false, {kTipRingX, kRingY}, {kInnerRingX, kRingY}},
    {"星驰", false, {kInnerRingX, kRingY}, {kTipRingX, kRingY}},
};

class Learner {
public:
    Learner(drive::Driver& d, const Car& car) : d_(d), car_(car) {}

    /// The first visible element of that name, read straight off the screen (a learner glances many times a
    /// second, and a whole `ui` listing at each glance would cost more than the frames between them).
    const ui::Element* find(const std::string& name) { return d_.findVisible({name}); }
    std::string text(const std::string& name) {
        const auto* e = find(name);
        return e ? std::string(e->text()) : std::string();
    }
    void tapAt(Vec2 p) {
        d_.run(fmt("down 3 {} {}", p.x, p.y));
        d_.step(1);
        d_.run("up 3");
        d_.step(1);
    }
    void tapMiddle(const ui::Element& e) {
        auto r = e.worldBound();
        tapAt({r.x + r.width / 2, r.y + r.height / 2});
    }
    void tap(const std::string& name) { ASSERT_TRUE(d_.run("tap #" + name)["ok"].get<bool>()) << name; }
    /// Presses and lets go of a pad button, a frame apart.
    void press(const std::string& name) {
        const auto* e = find(name);
        ASSERT_TRUE(e) << name;
        tapMiddle(*e);
    }
    /// A finger drawn up or down across a ring.
    void drag(Vec2 ring, int direction) {
        constexpr float kReach = 90;  // units either side of the ring's middle
        const float from = ring.y + direction * kReach, to = ring.y - direction * kReach;
        d_.run(fmt("down 4 {} {}", ring.x, from));
        constexpr int kSteps = 8;
        for (int i = 1; i <= kSteps; ++i) {
            d_.run(fmt("move 4 {} {}", ring.x, from + (to - from) * static_cast<float>(i) / kSteps));
            d_.step(1);
        }
        d_.run("up 4");
        d_.step(1);
    }

    void chooseCar() {
        auto elements = [&] { return d_.run("ui")["elements"]; };
        if (!find("CarTypeSelect")) {
            // A car was chosen before: the header's car item opens the chooser again.
            for (auto& e : elements())
                if (e["classes"].dump().find("LightSimulation_TopHeader_Item\"") != std::string::npos &&
                    e["rect"][0].get<float>() < 1300) {
                    auto r = e["rect"];
                    tapAt({r[0].get<float>() + 40, r[1].get<float>() + 40});
                    break;
                }
        }
        for (auto& e : elements())
            if (e["text"] == car_.name && e["classes"].dump().find("CarTypeSelect_Item_Label") != std::string::npos) {
                auto r = e["rect"];
                tapAt({r[0].get<float>() + r[2].get<float>() / 2, r[1].get<float>() + r[3].get<float>() / 2});
            }
        d_.step(10);
        have_ = {};
    }

    void setLight(int target) {
        if (car_.knob) {
            static const char* buttons[] = {"OffBtn", "WidthLightBtn", "NearLightBtn"};
            if (target != have_.light) press(buttons[target]);
            if (target == 0) have_.fog = false;
        } else {
            while (have_.light < target) drag(car_.lightRing, 1), ++have_.light;
            while (have_.light > target) drag(car_.lightRing, -1), --have_.light;
            if (target == 0) have_.fog = false;
        }
        have_.light = target;
    }
    void setFog(bool on) {
        if (on == have_.fog) return;
        if (car_.knob)
            press("LightSwitcher");
        else
            for (int i = 0; i < 2; ++i) drag(car_.fogRing, on ? 1 : -1);
        have_.fog = on;
    }

    /// Sets the lamps the instruction asks for, from what is on now.
    void answer(const Lamps& want) {
        if (want.light > 0 || have_.light > 0) {
            if (have_.fog && !want.fog) setFog(false);
            setLight(want.light);
        }
        setFog(want.fog);
        if ((have_.high && !want.high) || (have_.left && !want.left) || (have_.right && !want.right)) {
            press("Center");
            have_.high = have_.left = have_.right = false;
        }
        if (want.high && !have_.high) press("Forward"), have_.high = true;
        if (want.left && !have_.left) press("Down"), have_.left = true;
        if (want.right && !have_.right) press("Up"), have_.right = true;
        for (int i = 0; i < want.flashes; ++i) press("Backward");
        if (want.hazard != have_.hazard) {
            tap("EmergencyLight");  // the button's first child, its icon, is found by its name "Icon" inside it
            have_.hazard = want.hazard;
        }
    }

    /// Waits for the set's instructions one by one and answers each once it has been spoken. Returns the score line.
    std::string takeSet(int set, int actAfterFrames) {
        tapSetItem(set);
        std::string last;
        for (int guard = 0; guard < 120 * kFramesASecond / kPollFrames; ++guard) {
            d_.step(kPollFrames);
            const std::string countdown = text("CountDown");
            const std::string question = text("Question");
            if (countdown.rfind(kCountDownStart, 0) == 0 && question != last && answers().contains(question)) {
                last = question;
                d_.step(actAfterFrames);
                answer(answers().at(question));
                if (question == "模拟夜间考试完成，请关闭所有灯光") break;
            }
            if (find("BottomBtn") && text("ScoreLabel").find(": 0") != std::string::npos) break;
        }
        // The verdict of the closing instruction.
        d_.step(6 * kFramesASecond);
        return text("ScoreLabel");
    }

    void tapSetItem(int set) {
        static const char* numerals[] = {"一", "二", "三", "四", "五", "六", "七", "八"};
        const std::string label = std::string("第 ") + numerals[set] + " 组";
        if (set == 0 || !find("BtnContainer")) {
            ASSERT_TRUE(d_.run("tap " + label)["ok"].get<bool>()) << label;
        } else {
            ASSERT_TRUE(d_.run("tap 下一组题")["ok"].get<bool>());
        }
        have_ = {};
    }

private:
    template <class... A>
    static std::string fmt(const char* f, A... a) {
        return fmt::format(fmt::runtime(f), a...);
    }
    drive::Driver& d_;
    Car car_;
    Lamps have_;
};

class NightLightsExam : public ::testing::TestWithParam<int> {};

TEST_P(NightLightsExam, ALearnerWhoActsJustAfterEachInstructionPassesEverySet) {
    const Car& car = kCars[GetParam()];
    app::LaunchOptions options;
    drive::Driver driver(options);
    ASSERT_TRUE(driver.run("scene scenes/lightsimulation")["ok"].get<bool>());
    driver.step(20);
    Learner learner(driver, car);
    learner.chooseCar();
    ASSERT_TRUE(driver.run("tap 考试")["ok"].get<bool>());
    driver.step(5);
    constexpr int kReactionFrames = 12;  // 0.2 s after the last word
    for (int set = 0; set < kSets; ++set) {
        const std::string score = learner.takeSet(set, kReactionFrames);
        EXPECT_NE(score.find("100"), std::string::npos) << car.name << " set " << set + 1 << ": " << score;
        EXPECT_TRUE(learner.find("BtnContainer")) << car.name << " set " << set + 1;
    }
    auto errors = driver.run("state")["errors"];
    EXPECT_TRUE(errors.empty()) << errors.dump();
}

INSTANTIATE_TEST_SUITE_P(EachCar, NightLightsExam, ::testing::Range(0, 3));

/// The first instruction of the first set, "请打开前照灯", answered in one of the ways that fail.
struct Failing {
    const char* how;
    bool early;   ///< acts while the instruction is being spoken
    bool late;    ///< acts once the 5 s to do it have run out
    Lamps lamps;  ///< what the learner sets
    const char* verdict;
};

TEST(NightLightsExamFails, ActingEarlyLateWronglyOrNotAtAllEndsTheSetWithNoPoints) {
    for (const auto& c : {Failing{"early", true, false, {.light = 2}, "错误 (抢指令)"},
                          Failing{"late", false, true, {.light = 2}, "错误"},
                          Failing{"wrong lamps", false, false, {.light = 1}, "错误"},
                          Failing{"an extra lamp", false, false, {.light = 2, .hazard = true}, "错误"},
                          Failing{"nothing done", false, false, {}, "错误"}}) {
        app::LaunchOptions options;
        drive::Driver driver(options);
        ASSERT_TRUE(driver.run("scene scenes/lightsimulation")["ok"].get<bool>());
        driver.step(20);
        Learner learner(driver, kCars[1]);
        learner.chooseCar();
        driver.run("tap 考试");
        driver.step(5);
        learner.tapSetItem(0);
        ASSERT_TRUE(driver.stepUntil([&] { return learner.text("Question") == "请打开前照灯"; }, 30 * kFramesASecond));
        if (c.early) {
            driver.step(10);
            EXPECT_EQ(learner.text("CountDown"), "") << c.how;
        } else {
            ASSERT_TRUE(driver.stepUntil([&] { return learner.text("CountDown").rfind(kCountDownStart, 0) == 0; },
                                         10 * kFramesASecond));
            if (c.late) driver.step(kFramesASecond * 11 / 2);
        }
        learner.answer(c.lamps);
        driver.step(7 * kFramesASecond);
        EXPECT_NE(learner.text("CountDown").find(c.verdict), std::string::npos)
            << c.how << ": " << learner.text("CountDown");
        EXPECT_NE(learner.text("ScoreLabel").find(": 0"), std::string::npos) << c.how;
        EXPECT_EQ(learner.text("BottomBtnLabel"), "再试一次") << c.how;
        EXPECT_EQ(learner.text("Answer"), "答案: 近光灯") << c.how;
        // Nothing more is asked.
        driver.step(5 * kFramesASecond);
        EXPECT_EQ(learner.text("Question"), "请打开前照灯") << c.how;
    }
}

}  // namespace
}  // namespace vesk
