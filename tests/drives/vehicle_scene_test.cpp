// The driving developer scene, driven by keys alone: the throttle moves the car off, the brake stops it.

#include <gtest/gtest.h>

#include "drive/driver.h"
#include "engine/scene/scene_object.h"
#include "vehicle/physics/vehicle_controller.h"

namespace vesk {
namespace {

constexpr int kFramesASecond = 60;

TEST(VehicleScene, KeysDriveTheCarForwardAndStopIt) {
    app::LaunchOptions options;
    drive::Driver driver(options);
    ASSERT_TRUE(driver.run("scene vehicle").value("ok", false));
    driver.step(10);
    auto* car = driver.app().world().activeScene().find("CarSaloonH");
    ASSERT_NE(car, nullptr);
    auto* controller = car->getComponent<VehicleController>();
    ASSERT_NE(controller, nullptr);
    Vec3 start = car->position();

    // Up presses the throttle, which readies the car (clutch up, first gear, handbrake off) and drives it.
    driver.run("key Up down");
    driver.step(3 * kFramesASecond);
    driver.run("key Up up");
    EXPECT_EQ(controller->gear(), GearEnum::Gear1);
    EXPECT_EQ(controller->handBreak, 0);
    float moved = glm::dot(car->position() - start, car->forward());
    EXPECT_GT(moved, 1.0f);
    EXPECT_GT(controller->Speed(), 2.0f);

    driver.run("key Down down");
    driver.step(3 * kFramesASecond);
    EXPECT_LT(std::abs(controller->Speed()), 0.1f);
    Vec3 stopped = car->position();
    driver.step(kFramesASecond);
    EXPECT_LT(glm::distance(car->position(), stopped), 0.01f);
    driver.run("key Down up");
    auto errors = driver.run("state")["errors"];
    EXPECT_TRUE(errors.empty()) << errors.dump();
}

}  // namespace
}  // namespace vesk
