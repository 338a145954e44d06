// The driving screen's developer scene, driven by keys: every press goes through the screen and the lesson's main
// window to the car, and Back opens the pause menu.

#include <gtest/gtest.h>

#include "drive/driver.h"
#include "engine/scene/scene_object.h"
#include "vehicle/physics/vehicle_controller.h"

namespace vesk {
namespace {

constexpr int kFramesASecond = 60;

bool shown(drive::Driver& driver, std::string_view name) {
    auto ui = driver.run("ui");
    for (const auto& e : ui["elements"])
        if (e.value("name", "") == name) return true;
    return false;
}

TEST(LessonScreenScene, KeysDriveTheCarThroughTheLessonWindowBackPausesAndLeavingReleasesIt) {
    app::LaunchOptions options;
    drive::Driver driver(options);
    ASSERT_TRUE(driver.run("scene lesson-screen").value("ok", false));
    driver.step(10);
    auto* car = driver.app().world().activeScene().find("CarDefaultSaloon");
    ASSERT_NE(car, nullptr);
    auto* controller = car->getComponent<VehicleController>();
    ASSERT_NE(controller, nullptr);
    Vec3 start = car->position();

    driver.run("key Up down");
    driver.step(3 * kFramesASecond);
    driver.run("key Up up");
    EXPECT_EQ(controller->gear(), GearEnum::Gear1);
    EXPECT_EQ(controller->handBreak, 0);
    EXPECT_GT(glm::distance(car->position(), start), 1.0f);

    driver.run("key Down down");
    driver.step(3 * kFramesASecond);
    EXPECT_LT(std::abs(controller->Speed()), 0.1f);
    driver.run("key Down up");

    EXPECT_FALSE(shown(driver, "PausedView"));
    driver.run("key Escape down");
    driver.run("key Escape up");
    driver.step(2);
    EXPECT_TRUE(shown(driver, "PausedView"));

    // Leaving releases the lesson, its window and the screen with every overlay it made.
    ASSERT_TRUE(driver.run("scene lesson-screen-teach").value("ok", false));
    driver.step(30);
    EXPECT_TRUE(shown(driver, "EduBeginTip") || shown(driver, "EduText"));
    auto state = driver.run("state");
    EXPECT_TRUE(state["errors"].empty()) << state["errors"].dump();
}

}  // namespace
}  // namespace vesk
