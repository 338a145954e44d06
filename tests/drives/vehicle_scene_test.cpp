// The driving developer scene: every vehicle driven by keys and by fingers, and the mirrors showing the driven one.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "drive/driver.h"
#include "engine/render/scene/camera_view.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "foundation/data/context.h"
#include "vehicle/cameras/vehicle_camera_controller.h"
#include "vehicle/physics/vehicle_controller.h"

namespace vesk {
namespace {

// Boots the real application through a scripted driver, opens the vehicle scene, and plays a
// learner with key, tap and finger commands. Commands go in as text and answer in JSON, while the
// outcome is read straight from the live controllers, camera rig and scene objects. Each test
// builds its own scene, so gear, pedal and camera state never passes between tests, though it does
// carry on within one. Nothing sleeps: time passes by stepping frames, so a gesture must be
// followed by steps before movement is measured.
constexpr int kFramesASecond = 60;

/// The vehicles in the order the "Vehicle" button brings them.
struct Vehicle {
    // Doubles as the scene object's name for the lookup and as the trace label on a failure.
    const char* name;
    GearEnum driving;  // the gear a press of the throttle puts in
};
// The index is the number of button presses from the opening vehicle: the automatic test presses
// twice for index 2, the lorry test three times for index 3. Reordering breaks both.
constexpr Vehicle kVehicles[] = {
    {"CarSaloonH", GearEnum::Gear1},
    {"CarSaloonT", GearEnum::Gear1},
    {"CarSaloonAuto", GearEnum::GearD},
    {"CarLorry", GearEnum::Gear1},
};

struct Scene {
    // Declared before the driver because members are built in declaration order and the driver is
    // constructed from it.
    app::LaunchOptions options;
    drive::Driver driver{options};

    // A constructor cannot use the ASSERT macros, which return, so a failed launch is recorded
    // here and the test runs on. An answer without "ok" counts as a failure.
    Scene() {
        EXPECT_TRUE(driver.run("scene vehicle").value("ok", false));
        driver.step(10);
    }
    scene::SceneObject* car(const char* name) { return driver.app().world().activeScene().find(name); }
    /// The element's rectangle in panel units: x, y, w, h.
    nlohmann::json rect(const std::string& name) {
        // The layout is asked for afresh on each call. The first element with a matching name
        // wins, and no match gives JSON null, which callers catch with is_array() before indexing.
        const nlohmann::json ui = driver.run("ui");
        for (const auto& e : ui["elements"])
            if (e.value("name", "") == name) return e["rect"];
        return nullptr;
    }
    void nextVehicle() {
        EXPECT_TRUE(driver.run("tap #Vehicle").value("ok", false));
        driver.step(2);
    }
};

/// The car whose camera draws into `target`, when exactly one does.
const scene::SceneObject* drawingInto(scene::Scene& s, const render::RenderTarget& target) {
    // Targets are compared by address and disabled cameras are skipped. The camera must hang
    // directly under the car, since only its immediate parent is returned. Two enabled cameras on
    // one target give null, just as none does.
    const scene::SceneObject* found = nullptr;
    int count = 0;
    for (auto* c : s.findComponents<render::CameraView>())
        if (c->enabled() && c->settings.target.get() == &target) {
            ++count;
            found = c->object().parent();
        }
    return count == 1 ? found : nullptr;
}

TEST(VehicleScene, KeysDriveEveryVehicleForwardAndStopIt) {
    Scene scene;
    for (std::size_t i = 0; i < std::size(kVehicles); ++i) {
        const Vehicle& v = kVehicles[i];
        SCOPED_TRACE(v.name);
        if (i > 0) scene.nextVehicle();
        auto* car = scene.car(v.name);
        ASSERT_NE(car, nullptr);
        auto* controller = car->getComponent<VehicleController>();
        ASSERT_NE(controller, nullptr);
        Vec3 start = car->position();

        // Up presses the throttle, which readies the car (clutch up or brake off, first or drive, handbrake off).
        scene.driver.run("key Up down");
        // 180 frames, three seconds at 60 a second.
        scene.driver.step(3 * kFramesASecond);
        scene.driver.run("key Up up");
        EXPECT_EQ(controller->gear(), v.driving);
        EXPECT_EQ(controller->handBreak, 0);
        // Projects the displacement onto the car's heading, so only forward travel counts: 3 m in
        // reverse gives -3 and fails, and a sideways slide gives about 0.
        float moved = glm::dot(car->position() - start, car->forward());
        EXPECT_GT(moved, 1.0f);
        EXPECT_GT(controller->Speed(), 2.0f);

        scene.driver.run("key Down down");
        scene.driver.step(3 * kFramesASecond);
        EXPECT_LT(std::abs(controller->Speed()), 0.1f);
        Vec3 stopped = car->position();
        // The brake stays held for one more second, because a low speed reading alone would still
        // allow a slow creep. The key goes up only afterwards, so the next vehicle starts with no
        // key down.
        scene.driver.step(kFramesASecond);
        EXPECT_LT(glm::distance(car->position(), stopped), 0.01f);
        scene.driver.run("key Down up");
    }
    auto errors = scene.driver.run("state")["errors"];
    EXPECT_TRUE(errors.empty()) << errors.dump();
}

TEST(VehicleScene, FingersDriveTheAutomaticCarOnTheBrakeSliderAndLever) {
    Scene scene;
    scene.nextVehicle();
    scene.nextVehicle();
    auto* car = scene.car("CarSaloonAuto");
    ASSERT_NE(car, nullptr);
    auto* controller = car->getComponent<VehicleController>();
    EXPECT_EQ(controller->gear(), GearEnum::GearP);
    EXPECT_FLOAT_EQ(controller->breaking(), 1);

    // Handbrake off, lever to D, the brake slider pushed up to let the car creep.
    ASSERT_TRUE(scene.driver.run("tap #HandBreak").value("ok", false));
    ASSERT_TRUE(scene.driver.run("tap D").value("ok", false));
    EXPECT_EQ(controller->gear(), GearEnum::GearD);
    auto brake = scene.rect("Break");
    ASSERT_TRUE(brake.is_array());
    float x = brake[0].get<float>() + brake[2].get<float>() / 2;
    float top = brake[1].get<float>(), height = brake[3].get<float>();
    // Y grows downwards. With top 400 and height 300 the finger lands at 690 and moves to 100,
    // further than the slider is long, so the value must stop exactly at 0. It is read after the
    // finger lifts, so the slider also has to stay where it was left.
    scene.driver.run(fmt::format("down 1 {} {}", x, top + height - 10));
    scene.driver.run(fmt::format("move 1 {} {}", x, top - height));
    scene.driver.run("up 1");
    EXPECT_FLOAT_EQ(controller->breaking(), 0);
    Vec3 start = car->position();
    scene.driver.step(3 * kFramesASecond);
    EXPECT_GT(glm::dot(car->position() - start, car->forward()), 0.5f);

    // Dragged back down, the slider brakes the car to a stand.
    scene.driver.run(fmt::format("down 2 {} {}", x, top + 10));
    scene.driver.run(fmt::format("move 2 {} {}", x, top + 2 * height));
    scene.driver.run("up 2");
    EXPECT_FLOAT_EQ(controller->breaking(), 1);
    scene.driver.step(2 * kFramesASecond);
    EXPECT_LT(std::abs(controller->Speed()), 0.1f);
}

TEST(VehicleScene, FingersDriveTheLorryOnTheClutchLeverAndBrake) {
    Scene scene;
    for (int i = 0; i < 3; ++i) scene.nextVehicle();
    auto* car = scene.car("CarLorry");
    ASSERT_NE(car, nullptr);
    auto* controller = car->getComponent<VehicleController>();
    EXPECT_FLOAT_EQ(controller->clutch(), 0);

    // Handbrake off and first gear with the clutch down, then the clutch let up: the lorry creeps off.
    ASSERT_TRUE(scene.driver.run("tap #HandBreak").value("ok", false));
    ASSERT_TRUE(scene.driver.run("tap #Gear1").value("ok", false));
    EXPECT_EQ(controller->gear(), GearEnum::Gear1);
    auto clutch = scene.rect("Clutch");
    ASSERT_TRUE(clutch.is_array());
    float x = clutch[0].get<float>() + clutch[2].get<float>() / 2;
    float bottom = clutch[1].get<float>() + clutch[3].get<float>();
    scene.driver.run(fmt::format("down 1 {} {}", x, bottom - 20));
    // Moves up by the clutch's full height: with its bottom at 900 and height 300, from 880 to
    // 580, just past the top at 600. A value of 0 is the pedal down and 1 fully let up.
    scene.driver.run(fmt::format("move 1 {} {}", x, bottom - 20 - clutch[3].get<float>()));
    scene.driver.run("up 1");
    EXPECT_FLOAT_EQ(controller->clutch(), 1);
    Vec3 start = car->position();
    scene.driver.step(3 * kFramesASecond);
    EXPECT_GT(glm::dot(car->position() - start, car->forward()), 0.5f);
    EXPECT_GT(controller->Speed(), 2.0f);

    // A finger held on the brake stops it.
    auto brake = scene.rect("Break");
    ASSERT_TRUE(brake.is_array());
    scene.driver.run(fmt::format("down 2 {} {}", brake[0].get<float>() + brake[2].get<float>() / 2,
                                 brake[1].get<float>() + brake[3].get<float>() - 40));
    // The finger stays down through these two seconds and lifts only after the speed is read.
    scene.driver.step(2 * kFramesASecond);
    EXPECT_LT(std::abs(controller->Speed()), 0.1f);
    scene.driver.run("up 2");
}

TEST(VehicleScene, ADragOverTheOpenViewTurnsTheCameraButNotOneOnAControl) {
    Scene scene;
    auto* rigObject = scene.driver.app().world().activeScene().find("CameraRig");
    ASSERT_NE(rigObject, nullptr);
    auto* rig = rigObject->getComponent<VehicleCameraController>();
    ASSERT_TRUE(scene.driver.run("tap #Camera").value("ok", false));
    ASSERT_EQ(rig->GetCameraType(), CameraType::OutVehicle);
    // A copy, so it remains the baseline for both drags below.
    const Vec2 orbit = rig->OrbitRotation();

    // Splits the drag into ten equal moves: {400, -200} becomes steps of 40 right and 20 up.
    auto drag = [&](int id, Vec2 from, Vec2 by) {
        scene.driver.run(fmt::format("down {} {} {}", id, from.x, from.y));
        for (int i = 1; i <= 10; ++i)
            scene.driver.run(fmt::format("move {} {} {}", id, from.x + by.x * i / 10, from.y + by.y * i / 10));
        scene.driver.run(fmt::format("up {}", id));
    };
    auto throttle = scene.rect("Throttle");
    ASSERT_TRUE(throttle.is_array());
    // Starts on the throttle and ends well outside it, so the place where the finger landed
    // decides who owns the drag.
    drag(1, {throttle[0].get<float>() + 20, throttle[1].get<float>() + 40}, {-300, -200});
    EXPECT_EQ(rig->OrbitRotation(), orbit) << "a finger on the throttle turns nothing";

    drag(2, {960, 400}, {400, -200});
    // Horizontal travel feeds y and vertical travel feeds x with its sign turned: 200 units up the
    // screen adds 200 units' worth of degrees.
    EXPECT_NEAR(rig->OrbitRotation().y, orbit.y + 400 * VehicleCameraController::kOrbitDegreesPerUnit, 0.01f);
    EXPECT_NEAR(rig->OrbitRotation().x, orbit.x + 200 * VehicleCameraController::kOrbitDegreesPerUnit, 0.01f);

    // In the car the same drag turns the head. The button's caption, below the wheel's corner, presses it too.
    ASSERT_TRUE(scene.driver.run("tap 视角").value("ok", false));
    ASSERT_EQ(rig->GetCameraType(), CameraType::InVehicle);
    drag(3, {960, 300}, {-400, 0});
    // Compared with no baseline, so the head must start at 0 and the outside orbit must not carry
    // over into it.
    EXPECT_NEAR(rig->InVehicleRotation(), -400 * VehicleCameraController::kLookDegreesPerUnit, 0.01f);
}

TEST(VehicleScene, TheMirrorsShowTheDrivenVehicleAfterEachChange) {
    Scene scene;
    auto& world = scene.driver.app().world().activeScene();
    std::vector<std::uint8_t> previous;
    for (std::size_t i = 0; i < std::size(kVehicles); ++i) {
        SCOPED_TRACE(kVehicles[i].name);
        if (i > 0) scene.nextVehicle();
        const auto* car = scene.car(kVehicles[i].name);
        EXPECT_EQ(drawingInto(world, Context::LeftMirror()), car);
        EXPECT_EQ(drawingInto(world, Context::RightMirror()), car);

        // What the left mirror shows changes with the car: a picture left from another car would stand still.
        scene.driver.step(2);
        auto shot = scene.driver.app().shot();
        auto mirror = scene.rect("RearMirrorLeft");
        ASSERT_TRUE(mirror.is_array());
        // Element rectangles assume a panel 1920 wide, while the shot is in pixels: at 1280 wide,
        // x 300 becomes 200. The loops then stay 4 pixels inside each edge, which keeps rounding
        // from taking in pixels beyond the mirror.
        float scale = static_cast<float>(shot.width) / 1920;
        std::vector<std::uint8_t> picture;
        for (int y = static_cast<int>(mirror[1].get<float>() * scale) + 4;
             y < static_cast<int>((mirror[1].get<float>() + mirror[3].get<float>()) * scale) - 4; ++y)
            for (int x = static_cast<int>(mirror[0].get<float>() * scale) + 4;
                 x < static_cast<int>((mirror[0].get<float>() + mirror[2].get<float>()) * scale) - 4; ++x)
                for (int c = 0; c < 3; ++c)
                    picture.push_back(shot.pixels[static_cast<std::size_t>((y * shot.width + x) * 4 + c)]);
        if (!previous.empty()) {
            // Must stop the test on a mismatch, as the loop below indexes both pictures by one
            // size.
            ASSERT_EQ(picture.size(), previous.size());
            double difference = 0;
            // The bytes widen to int before subtracting, so 10 - 200 gives -190 and counts as 190
            // rather than wrapping.
            for (std::size_t p = 0; p < picture.size(); ++p) difference += std::abs(picture[p] - previous[p]);
            // The mean change per colour byte must exceed one level of 255. An empty picture
            // divides 0 by 0, and the resulting NaN fails the comparison too.
            EXPECT_GT(difference / static_cast<double>(picture.size()), 1.0);
        }
        previous = std::move(picture);
    }
}

}  // namespace
}  // namespace vesk
