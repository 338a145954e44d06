// The toll-gate lesson, which the lobby does not offer: opened in the yard, it makes no mode part, so nothing is
// demonstrated or examined, and the car stands on the ring road where the whole test starts, free to drive.

#include "engine/scene/world.h"
#include "item_lesson.h"
#include "lessons/framework/launcher/launcher.h"
#include "lessons/yard/etc/simulate_etc.h"

namespace vesk::testing {
namespace {

TEST(TollGateLesson, RunsWithNoPartAndStartsOnTheRingRoad) {
    drive::Driver driver(quietOptions());
    auto& settings = LocalData::Instance();
    settings.SetLicenseSelectedVehicle({0, LicenseType::C1, GearType::Manual});
    Context::selectedChapter = Chapter::K2;
    Context::selectedMode = LessonMode::Exercise;
    Context::selectedLesson.lesson = LessonType::SimulateETC;
    ASSERT_TRUE(driver.run("scene scenes/yard").value("ok", false));
    auto launcher = [&] { return driver.app().world().findComponent<Launcher>(); };
    ASSERT_TRUE(driver.stepUntil([&] { return launcher() && launcher()->inited(); }, 10 * kFramesASecond));
    auto* lesson = dynamic_cast<SimulateETC*>(launcher()->lesson());
    ASSERT_NE(lesson, nullptr);
    driver.step(5 * kFramesASecond);
    EXPECT_EQ(lesson->curEnv, nullptr);
    EXPECT_EQ(lesson->subLesson, nullptr);
    const auto& start = lesson->envData()->wuxiang.front();
    auto at = Context::vehicle->object().position();
    EXPECT_NEAR(at.x, start.position.x, 0.05f);
    EXPECT_NEAR(at.z, start.position.z, 0.05f);
    auto state = driver.run("state");
    EXPECT_TRUE(state["deductions"].empty());
    // The yard's areas have no record for it, and say so once.
    EXPECT_EQ(state["errors"], nlohmann::json::array({"Unsupported lesson: SimulateETC"}));
    Context::vehicle.reset();
}

}  // namespace
}  // namespace vesk::testing
