// The drive tool's lesson commands: a launch as the lobby does it, the state of the running lesson, and the answers
// to what cannot be done. The lesson here is a stand-in on a bare scene, so that the commands are checked apart from
// any one item.

#include <gtest/gtest.h>

#include "drive/driver.h"
#include "engine/assets/asset_store.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "foundation/data/context.h"
#include "foundation/data/yard_area_asset.h"
#include "foundation/loading/loading.h"
#include "foundation/settings/local_data.h"
#include "lessons/framework/launcher/launcher.h"
#include "lessons/framework/launcher/lesson_table.h"

namespace vesk {
namespace {

/// A yard lesson with nothing of its own: the base places the car and keeps the score sheet.
class StandInLesson : public Lesson {
public:
    explicit StandInLesson(const LaunchData& data) : Lesson(data, LessonType::DaoChe, Chapter::K2) {}
};

/// Puts the stand-in in the place of reverse parking for one driver, and gives the table back afterwards.
class StandIn {
public:
    explicit StandIn(drive::Driver& driver) {
        auto found = LessonTable::makers.find(LessonType::DaoChe);
        if (found != LessonTable::makers.end()) kept_ = found->second;
        LessonTable::Add<StandInLesson>(LessonType::DaoChe);
        driver.app().world().registerScene("scenes/yard", [](scene::Scene& s, scene::LoadProgress&) -> Task<> {
            auto& launcher = s.addRoot("Launcher").addComponent<Launcher>();
            launcher.envDataRef = {"k2envdata"};
            launcher.envData = assets::AssetStore::main().load<K2EnvData>("k2envdata");
            co_return;
        });
    }
    ~StandIn() {
        if (kept_)
            LessonTable::makers[LessonType::DaoChe] = kept_;
        else
            LessonTable::makers.erase(LessonType::DaoChe);
    }

private:
    LessonTable::Maker kept_;
};

std::string error(const nlohmann::json& answer) {
    return answer.value("error", std::string());
}

TEST(LessonCommands, WhatCannotBeDoneIsSaid) {
    drive::Driver driver{app::LaunchOptions{}};
    struct Case {
        const char* command;
        const char* says;
    };
    for (const auto& c : {
             Case{"lesson", "as in: lesson 206 Exam C1"},
             Case{"lesson 206 Exam", "as in: lesson 206 Exam C1"},
             Case{"lesson 997 Exam C1", "there is no lesson \"997\""},
             Case{"lesson Parking Exam C1", "there is no lesson \"Parking\""},
             Case{"lesson 206 Drive C1", "the mode is Education, Exercise or Exam"},
             Case{"lesson 206 Invalid C1", "the mode is Education, Exercise or Exam"},
             Case{"lesson 206 Exam A1", "the licence is C1, C2 or B2"},
             Case{"lesson 206 Exam B2", "no lesson 206 is offered for B2"},
             Case{"site", "site wants a site id"},
             Case{"site nine", "site wants a site id"},
             Case{"site 12", "no Subject 2 site has the id 12"},
             Case{"autodrive", "no lesson is running"},
             // It takes the items of a whole test in order; with no lesson it says so first.
             Case{"autodrive 206 208", "no lesson is running"},
             Case{"autodrive now", "autodrive takes only the items of the whole yard test"},
             Case{"autodrive for ever", "autodrive for wants a number of seconds"},
             Case{"autodrive for 0", "autodrive for wants a number of seconds"},
         }) {
        auto answer = driver.run(c.command);
        EXPECT_FALSE(answer.value("ok", true)) << c.command;
        EXPECT_NE(error(answer).find(c.says), std::string::npos) << c.command << ": " << error(answer);
    }
    auto state = driver.run("state");
    EXPECT_FALSE(state.contains("lesson")) << "no lesson fields outside a lesson";
    EXPECT_FALSE(state.contains("car"));
}

TEST(LessonCommands, ALaunchFromAnywhereChoosesTheLicenceAndReportsTheLesson) {
    drive::Driver driver{app::LaunchOptions{}};
    StandIn standIn(driver);
    ASSERT_TRUE(driver.run("scene vehicle").value("ok", false));
    auto launched = driver.run("lesson DaoChe Exam C2");
    ASSERT_TRUE(launched.value("ok", false)) << launched.dump();

    // What the lobby would have chosen: the automatic car of C2, the yard chapter, the exam.
    auto stored = LocalData::Instance().LicenseSelectedVehicle();
    EXPECT_EQ(stored.licenseType, LicenseType::C2);
    EXPECT_EQ(stored.gear, GearType::Auto);
    EXPECT_EQ(Context::selectedChapter, Chapter::K2);
    EXPECT_EQ(Context::selectedEntry, EntryType::K2);
    EXPECT_EQ(Context::selectedMode, LessonMode::Exam);
    EXPECT_EQ(Context::selectedLesson.lesson, LessonType::DaoChe);
    ASSERT_NE(Context::selectedLessonData, nullptr);
    EXPECT_EQ(Context::selectedLesson.name, Context::selectedLessonData->title);

    auto state = driver.run("state");
    EXPECT_EQ(state["scene"], "scenes/yard");
    EXPECT_EQ(state["lesson"], 206);
    EXPECT_EQ(state["mode"], "Exam");
    EXPECT_EQ(state["finished"], false);
    EXPECT_EQ(state["score"], 100);
    EXPECT_TRUE(state["deductions"].empty());
    auto file = assets::AssetStore::main().readJson("data/k2envdata.json");
    EXPECT_EQ(state["area"], file["daoChe"][0]) << "the record as its data file has it";

    // The car stands where the lesson put it, facing along the lane, braked.
    auto* lesson = driver.lesson();
    ASSERT_NE(lesson, nullptr);
    const auto& car = state["car"];
    Vec3 spawn = lesson->spawnPoint.position;
    EXPECT_NEAR(car["position"][0].get<float>(), spawn.x, 0.05f);
    EXPECT_NEAR(car["position"][2].get<float>(), spawn.z, 0.05f);
    EXPECT_GT(car["front"][2].get<float>(), car["back"][2].get<float>());
    EXPECT_EQ(car["wheels"].size(), 4u);
    EXPECT_NEAR(car["yaw"].get<float>(), lesson->spawnPoint.rotation.y, 0.5f);
    EXPECT_NEAR(car["speed"].get<float>(), 0, 0.05f);
    EXPECT_EQ(car["steer"], 0);

    // Deductions by code, with their points and how often, and the finish.
    lesson->examData().AddKoufen(13, "方向错误", 10, nullptr);
    lesson->examData().AddKoufen(2, "停车超过两秒", 5, nullptr);
    lesson->examData().AddKoufen(13, "方向错误", 10, nullptr);
    lesson->isFinished = true;
    state = driver.run("state");
    EXPECT_EQ(state["score"], 75);
    EXPECT_EQ(state["finished"], true);
    EXPECT_EQ(state["deductions"], nlohmann::json::parse(R"([{"code":13,"points":10,"count":2},
                                                             {"code":2,"points":5,"count":1}])"));
    EXPECT_NE(error(driver.run("autodrive")).find("already finished"), std::string::npos);
    lesson->isFinished = false;

    // A second launch of another licence replaces the car with that licence's.
    auto* first = Context::vehicle.get();
    ASSERT_TRUE(driver.run("lesson 206 Education C1").value("ok", false));
    EXPECT_NE(Context::vehicle.get(), first);
    EXPECT_EQ(LocalData::Instance().LicenseSelectedVehicle().gear, GearType::Manual);
    EXPECT_EQ(driver.run("state")["mode"], "Education");
    EXPECT_NE(error(driver.run("autodrive")).find("a demonstration drives itself"), std::string::npos);
    auto errors = driver.run("state")["errors"];
    EXPECT_TRUE(errors.empty()) << errors.dump();
}

TEST(LessonCommands, ALaunchOfAnotherLicenceLeavesTheRunningLessonBeforeTheCarChanges) {
    // The yard's parts hold on to the car they started with, as in the lobby, where the car is never changed under
    // a lesson.
    drive::Driver driver{app::LaunchOptions{}};
    ASSERT_TRUE(driver.run("lesson 206 Exercise C1").value("ok", false));
    driver.step(90);
    auto launched = driver.run("lesson 210 Exam C2");
    ASSERT_TRUE(launched.value("ok", false)) << launched.dump();
    driver.step(90);
    auto state = driver.run("state");
    EXPECT_EQ(state["lesson"], 210);
    EXPECT_TRUE(state["errors"].empty()) << state["errors"].dump();
}

TEST(LessonCommands, TheModelLearnerDrivesPartOfTheWayForALook) {
    drive::Driver driver{app::LaunchOptions{}};
    ASSERT_TRUE(driver.run("lesson 205 Exercise C1").value("ok", false));
    const float from = driver.run("state")["car"]["front"][2];
    auto answer = driver.run("autodrive for 8");
    ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
    EXPECT_FALSE(answer["finished"]);
    EXPECT_DOUBLE_EQ(answer["seconds"].get<double>(), 8.0);
    EXPECT_GT(driver.run("state")["car"]["front"][2].get<float>(), from + 2) << "it has driven on towards the curve";
}

TEST(LessonCommands, TheModelLearnerSaysWhereItGivesUp) {
    drive::Driver driver{app::LaunchOptions{}};
    StandIn standIn(driver);
    ASSERT_TRUE(driver.run("lesson 206 Exercise C1").value("ok", false));
    // With no controls in view the fingers find nothing to work.
    for (auto* name : {"SteeringWheel", "ControllerContainer"})
        if (auto* controls = driver.findVisible({name})) controls->setStyle("display", "none");
    auto answer = driver.run("autodrive");
    EXPECT_FALSE(answer.value("ok", true));
    EXPECT_NE(error(answer).find("is not in view"), std::string::npos) << error(answer);
    EXPECT_NE(error(answer).find("leg 1 of"), std::string::npos) << error(answer);
    EXPECT_NE(error(answer).find("in the area"), std::string::npos) << error(answer);
}

TEST(LessonCommands, ALaunchWhileAnotherSceneLoadsWaitsUntilThatLoadHasBuiltItsOwnLesson) {
    // A load under way, as a tap on the mode picker starts it, when a road lesson is asked for: the yard must not
    // be built with the road lesson in it.
    drive::Driver driver{app::LaunchOptions{}};
    ASSERT_TRUE(driver.run("lesson 206 Exercise C1").value("ok", false));
    Loading::StartLoad(Context::selectedLesson.scene, {}, {}, {});
    driver.step(1);
    auto answer = driver.run("lesson 261 Exercise C1");
    ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
    auto state = driver.run("state");
    EXPECT_EQ(state["scene"], "scenes/road");
    EXPECT_EQ(state["lesson"], 261);
    EXPECT_TRUE(state["errors"].empty()) << state["errors"].dump();
}

}  // namespace
}  // namespace vesk
