// The Subject 2 sample exam sites in the real program. With a site chosen, a lesson opens on the site's own ground
// and reads the site's own records; there the model learner passes the whole test with full marks for either
// licence and every item on the routes the whole test leaves out, and a demonstration keeps its wheels off the lines.
// A site is chosen by taps from the banner over the lesson list, as a learner chooses it.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "drive_fixture.h"
#include "engine/assets/asset_store.h"
#include "foundation/data/context.h"
#include "foundation/data/lesson_type.h"
#include "foundation/data/vehicle_enums.h"
#include "foundation/settings/local_data.h"
#include "lessons/framework/launcher/launcher.h"
#include "lessons/framework/lesson/lesson.h"
#include "vehicle/car/vesk_vehicle.h"
#include "vehicle/physics/vehicle_controller.h"

namespace vesk {
namespace {

constexpr int kFramesASecond = 60;

struct SiteRun {
    const char* name;
    int site;
    LessonType lesson;
    const char* mode;
    const char* licence;
    int route = 0;
    const char* list = nullptr;  ///< the site file's list the item's record comes from
};

void PrintTo(const SiteRun& r, std::ostream* os) {
    *os << r.name;
}

class ExamSiteRun : public ::testing::TestWithParam<SiteRun> {
protected:
    static app::LaunchOptions options() {
        app::LaunchOptions o;
        o.scene = "empty";
        return o;
    }
    /// Chooses the site and the route, and launches the lesson as the lobby does.
    nlohmann::json launch(const SiteRun& run) {
        auto chosen = driver.run("site " + std::to_string(run.site));
        if (!chosen.value("ok", false)) return chosen;
        auto& settings = LocalData::Instance();
        const GearType gear = std::string(run.licence) == "C2" ? GearType::Auto : GearType::Manual;
        settings.SetSelectedRoute(settings.K2SelectedRealEnv().envId, run.lesson, gear, run.route);
        settings.SetEduStartTipDisabled(true);
        return driver.run("lesson " + std::to_string(static_cast<int>(run.lesson)) + " " + run.mode + " " +
                          run.licence);
    }
    drive::Driver driver{options()};
};

TEST_P(ExamSiteRun, PlaysOnTheSitesOwnGroundAndTheModelLearnerPasses) {
    const SiteRun& run = GetParam();
    auto launched = launch(run);
    ASSERT_TRUE(launched.value("ok", false)) << launched.dump();
    const std::string site = std::to_string(run.site);
    auto state = driver.run("state");
    EXPECT_EQ(state["scene"], "scenes/site-" + site);
    auto* launcher = driver.app().world().findComponent<Launcher>();
    ASSERT_NE(launcher, nullptr);
    EXPECT_EQ(launcher->envDataRef.key, "k2envdata_" + site) << "the lesson reads the site's records";
    if (run.list) {
        auto& store = assets::AssetStore::main();
        auto records = store.readJson(store.pathOf(launcher->envDataRef.key));
        EXPECT_EQ(state["area"], records[run.list][static_cast<std::size_t>(run.route)])
            << "the item stands on its route's record of the site";
    }

    if (std::string(run.mode) == "Education") {
        auto* lesson = driver.lesson();
        ASSERT_NE(lesson, nullptr);
        driver.run("tap 教学模式车辆自动行驶，点击任意位置继续");
        auto* controller = Context::vehicle ? Context::vehicle->controller() : nullptr;
        ASSERT_NE(controller, nullptr);
        int lineTouches = 0;
        controller->wheelHitEdgeCallback = [&](WheelType) { ++lineTouches; };
        lesson->SetEduPlaySpeed(2.0f);
        bool ended = driver.stepUntil([&] { return driver.findVisible({"LessonFinishEducation"}) != nullptr; },
                                      150 * kFramesASecond);
        EXPECT_TRUE(ended) << "the demonstration ends in its finish view";
        EXPECT_EQ(lineTouches, 0) << "the demonstration drives the site's lines as it does the built-in yard's";
        controller->wheelHitEdgeCallback = nullptr;
    } else {
        auto drove = driver.run("autodrive");
        EXPECT_TRUE(drove.value("ok", false)) << drove.dump();
        auto after = driver.run("state");
        EXPECT_EQ(after["finished"], true);
        EXPECT_EQ(after["score"], 100) << after["deductions"].dump();
        for (const auto& d : after["deductions"]) EXPECT_EQ(d["points"], 0) << d.dump();
    }
    auto end = driver.run("state");
    EXPECT_TRUE(end["errors"].empty()) << end["errors"].dump();
}

/// The visible texts of a `ui` answer, run together.
std::string textsOf(const nlohmann::json& ui) {
    std::string out;
    for (const auto& e : ui.value("elements", nlohmann::json::array())) out += e.value("text", "") + "\n";
    return out;
}

TEST(ExamSiteByTaps, TheBannerOpensTheSitesAndALessonThenPlaysOnTheChosenOne) {
    drive::Driver driver{app::LaunchOptions{}};
    auto run = [&driver](const std::string& command) { return testing::runOk(driver, command); };
    // The learner's city, as the city picker stores it.
    LocalData::Instance().SetSelectedCity({"广州", 440100});
    run("step 90");
    run("tap #C1");
    run("step 60");
    run("tap 科目二");
    run("step 60");
    run("tap 切换到广州考场");
    run("step 60");
    auto sites = textsOf(run("ui"));
    for (const char* name : {"内置默认考场", "示例江畔科目二考场", "示例厂区科目二考场", "已收录2处"})
        EXPECT_NE(sites.find(name), std::string::npos) << name << " in\n" << sites;
    run("tap 示例江畔科目二考场");
    run("step 60");
    auto list = textsOf(run("ui"));
    EXPECT_NE(list.find("更改场地"), std::string::npos) << list;
    EXPECT_EQ(list.find("模拟隧道行驶"), std::string::npos) << "no tunnel at a real site";
    EXPECT_EQ(list.find("窄路掉头"), std::string::npos) << "nor a narrow road";
    // The list answers taps again once the site window has gone.
    run("tap 倒车入库");
    run("step 30");
    run("tap 开始考试");
    driver.stepUntil([&] { return driver.app().world().activeScene().name() != "lobby"; }, 10 * kFramesASecond);
    EXPECT_EQ(run("state")["scene"], "scenes/site-9201");
    auto* launcher = driver.app().world().findComponent<Launcher>();
    ASSERT_NE(launcher, nullptr);
    EXPECT_EQ(launcher->envDataRef.key, "k2envdata_9201");
}

INSTANTIATE_TEST_SUITE_P(
    SitesLicencesAndItems, ExamSiteRun,
    ::testing::Values(SiteRun{"RiversideWholeTestC1", 9201, LessonType::WuXiang, "Exam", "C1"},
                      SiteRun{"RiversideWholeTestC2", 9201, LessonType::WuXiang, "Exam", "C2"},
                      SiteRun{"WorksWholeTestC1", 9202, LessonType::WuXiang, "Exam", "C1"},
                      SiteRun{"WorksWholeTestC2", 9202, LessonType::WuXiang, "Exam", "C2"},
                      // Each item alone, on the second route where it has one: the whole test drives the first.
                      SiteRun{"RiversideLeftGarage", 9201, LessonType::DaoChe, "Exam", "C1", 1, "daoChe"},
                      SiteRun{"RiversideSideParking", 9201, LessonType::CheFang, "Exam", "C1", 0, "cheFang"},
                      SiteRun{"RiversideSlope", 9201, LessonType::PoDao, "Exam", "C1", 0, "poDao"},
                      SiteRun{"RiversideRightCurve", 9201, LessonType::QuXian, "Exam", "C1", 1, "quXian"},
                      SiteRun{"RiversideRightCorner", 9201, LessonType::ZhiJiao, "Exam", "C1", 1, "zhiJiao"},
                      SiteRun{"WorksLeftGarage", 9202, LessonType::DaoChe, "Exam", "C2", 1, "daoChe"},
                      SiteRun{"WorksSideParking", 9202, LessonType::CheFang, "Exam", "C2", 0, "cheFang"},
                      SiteRun{"WorksSlope", 9202, LessonType::PoDao, "Exam", "C1", 0, "poDao"},
                      SiteRun{"WorksRightCurve", 9202, LessonType::QuXian, "Exam", "C2", 1, "quXian"},
                      SiteRun{"WorksRightCorner", 9202, LessonType::ZhiJiao, "Exam", "C2", 1, "zhiJiao"},
                      // A demonstration follows the site's records too.
                      SiteRun{"RiversideSideParkingDemonstration", 9201, LessonType::CheFang, "Education", "C1"},
                      SiteRun{"WorksLeftCurveDemonstration", 9202, LessonType::QuXian, "Education", "C2"}),
    [](const ::testing::TestParamInfo<SiteRun>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vesk
