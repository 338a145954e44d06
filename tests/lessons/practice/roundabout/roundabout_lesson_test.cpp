// The roundabout in the whole program: the mode popup at the start, the task picker with its voice, and the finish
// zones, which end the run only for the chosen task's exit, driven out of, once a task is chosen.

#include <gtest/gtest.h>

#include "content/grounds/roundabout/roundabout_layout.h"
#include "drive/driver.h"
#include "foundation/data/context.h"
#include "lessons/framework/launcher/launcher.h"
#include "lessons/practice/roundabout/round_about.h"
#include "lessons/practice/traffic/traffic_manager.h"
#include "vehicle/car/vesk_vehicle.h"

namespace vesk {
namespace {

constexpr float kFinishOut = 32;  // m from the centre where the ground lays its finish zones

struct RoundaboutLesson : ::testing::Test {
    void SetUp() override {
        auto launched = driver.run("lesson 300 Exercise C2");
        ASSERT_TRUE(launched.value("ok", false)) << launched.dump();
        driver.step(30);
    }
    bool shown(const std::string& text) {
        auto ui = driver.run("ui");
        for (const auto& e : ui["elements"])
            if (e.value("text", "") == text) return true;
        return false;
    }
    RoundAboutExercise* exercise() {
        auto* lesson = driver.lesson();
        return lesson ? dynamic_cast<RoundAboutExercise*>(lesson->subLesson.get()) : nullptr;
    }
    /// Puts the car across the way out of `exit`, `outwards` or facing in, and lets physics see it.
    void standAcross(int exit, bool outwards) {
        auto* car = Context::vehicle.get();
        Vec3 d = content::RoundaboutLayout::outwards(content::RoundaboutLayout::exitArm(exit));
        Vec3 side{d.z, 0, -d.x};
        float yaw = std::atan2(outwards ? d.x : -d.x, outwards ? d.z : -d.z) * kRadToDeg;
        car->Set({layout.centre + d * kFinishOut + side * (layout.laneWidth / 2), {0, yaw, 0}});
        driver.step(10);
        // Away again, so that the next stand is a new entry.
        car->Set({layout.learnerStartPosition(), {0, 0, 0}});
        driver.step(10);
    }
    drive::Driver driver{app::LaunchOptions{}};
    content::RoundaboutLayout layout;
};

TEST_F(RoundaboutLesson, OnlyTheChosenExitDrivenOutOfFinishes) {
    ASSERT_TRUE(shown("观看教学") && shown("开始练习")) << "the mode popup opens at the start";
    ASSERT_TRUE(driver.run("tap 开始练习").value("ok", false));
    driver.step(30);
    ASSERT_NE(exercise(), nullptr);
    EXPECT_TRUE(shown("任务选择"));
    auto* lesson = driver.lesson();
    // Before a task is chosen nothing finishes.
    standAcross(3, true);
    EXPECT_FALSE(lesson->isFinished);
    // The third entry, "环岛左转": the third exit. Its "选取" pressed with a finger.
    driver.step(60);
    std::vector<nlohmann::json> picks;
    auto ui = driver.run("ui");
    for (const auto& e : ui["elements"])
        if (e.value("name", "") == "Accept" && e.value("text", "") == "选取") picks.push_back(e["rect"]);
    ASSERT_EQ(picks.size(), 4u);
    float x = picks[2][0].get<float>() + picks[2][2].get<float>() / 2;
    float y = picks[2][1].get<float>() + picks[2][3].get<float>() / 2;
    driver.run(fmt::format("down 1 {} {}", static_cast<int>(x), static_cast<int>(y)));
    driver.step(2);
    driver.run("up 1");
    driver.step(60);
    EXPECT_EQ(exercise()->curTaskId, 2);
    standAcross(1, true);
    EXPECT_FALSE(lesson->isFinished) << "another task's exit";
    standAcross(3, false);
    EXPECT_FALSE(lesson->isFinished) << "the chosen exit, driven into";
    standAcross(3, true);
    EXPECT_TRUE(lesson->isFinished);
    EXPECT_EQ(lesson->examData().currentPoint, 100);
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

class RoundaboutTask : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        auto launched = driver.run("lesson 300 Exercise C2");
        ASSERT_TRUE(launched.value("ok", false)) << launched.dump();
        driver.step(30);
        ASSERT_TRUE(driver.run("tap 开始练习").value("ok", false));
        driver.step(60);
    }
    /// Presses "选取" of task `task` with a finger.
    void pick(int task) {
        std::vector<nlohmann::json> picks;
        auto ui = driver.run("ui");
        for (const auto& e : ui["elements"])
            if (e.value("name", "") == "Accept" && e.value("text", "") == "选取") picks.push_back(e["rect"]);
        ASSERT_EQ(picks.size(), 4u);
        const auto& r = picks[static_cast<std::size_t>(task)];
        int x = static_cast<int>(r[0].get<float>() + r[2].get<float>() / 2);
        int y = static_cast<int>(r[1].get<float>() + r[3].get<float>() / 2);
        driver.run(fmt::format("down 1 {} {}", x, y));
        driver.step(2);
        driver.run("up 1");
        driver.step(60);
    }
    std::size_t trafficCars() {
        auto* traffic = driver.app().world().activeScene().findComponent<TrafficManager>();
        return traffic && traffic->simulation() ? traffic->simulation()->cars().size() : 0;
    }
    drive::Driver driver{app::LaunchOptions{}};
};

// The model learner takes each task's exit among the traffic, giving way as it enters, and the run ends with 100.
TEST_P(RoundaboutTask, TheModelLearnerLeavesByItsExitAmongTheTraffic) {
    pick(GetParam());
    EXPECT_GE(trafficCars(), 5u) << "the roundabout has its traffic";
    auto drove = driver.run("autodrive");
    ASSERT_TRUE(drove.value("ok", false)) << drove.dump();
    EXPECT_EQ(drove["score"], 100);
    auto after = driver.run("state");
    EXPECT_EQ(after["finished"], true);
    EXPECT_TRUE(after["errors"].empty()) << after["errors"].dump();
}

INSTANTIATE_TEST_SUITE_P(FourExits, RoundaboutTask, ::testing::Values(0, 1, 2, 3));

TEST_F(RoundaboutLesson, AWrongExitDrivenOutOfFinishesNothing) {
    driver.step(30);
    ASSERT_TRUE(driver.run("tap 开始练习").value("ok", false));
    driver.step(60);
    // Task 0, the first exit, chosen; the learner takes the second.
    ASSERT_TRUE(driver.run("tap 选取").value("ok", false));
    driver.step(60);
    auto drove = driver.run("autodrive exit 2");
    EXPECT_FALSE(drove.value("ok", true)) << drove.dump();
    EXPECT_EQ(driver.run("state")["finished"], false);
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

TEST_F(RoundaboutLesson, APickerStillToComeStaysAwayAfterTheRunIsLeftAndTheSecondStartIsHeardWhole) {
    ASSERT_TRUE(driver.run("tap 开始练习").value("ok", false));
    driver.step(60);
    ASSERT_TRUE(driver.run("tap 选取").value("ok", false));
    driver.step(60);
    auto* lesson = driver.lesson();
    // A restart asks for the picker 0.8 s later; the demonstration chosen at once leaves the run first.
    lesson->ReStart();
    driver.step(10);
    lesson->SwitchToEducation();
    driver.step(90);
    EXPECT_FALSE(shown("任务选择")) << "the picker of a run already left";
    // Back to practice: the prompt, its clip loaded by now, is spoken whole, not faded by a pause after it.
    lesson->SwitchToExercise();
    driver.step(45);
    auto* voice = RoundAboutExerciseAudio::Instance();
    ASSERT_NE(voice, nullptr);
    ASSERT_NE(voice->CurrentSource(), nullptr);
    EXPECT_TRUE(voice->CurrentSource()->isPlaying());
    EXPECT_GT(voice->CurrentSource()->volume(), 0.99f);
    EXPECT_TRUE(shown("任务选择"));
}

}  // namespace
}  // namespace vesk
