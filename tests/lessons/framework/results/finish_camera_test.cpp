/*
 * Sends pointer events to the result panel and reads from the camera controller whether the finish
 * orbit stops, follows the finger and starts again. The fixture builds a small world with a camera
 * brain, a rig of three virtual cameras, a closed path and a car to look at. It switches to the
 * finish camera before handing the controller to the panel, so each test begins with the orbit
 * running.
 */
#include <gtest/gtest.h>

#include "engine/animation/tween.h"
#include "engine/scene/world.h"
#include "lessons/framework/results/lesson_finish_ui.h"
#include "results_fixture.h"
#include "vehicle/cameras/camera_brain_view.h"

namespace vesk {
namespace {

/// How far apart two places on a closed path are, 0..0.5 of a lap.
float apart(float a, float b) {
    // The remainder drops whole laps, then the shorter way round wins: 0.9 and 0.1 differ by 0.8
    // one way and 0.2 the other, giving 0.2.
    float d = std::fmod(std::abs(a - b), 1.0f);
    return std::min(d, 1 - d);
}

// A finger on the result's background pauses the finish orbit, drags it along its path, and lets it go on.
struct FinishCameraTest : testing::PanelTest {
    scene::World world;
    VehicleCameraController* controller = nullptr;
    LessonFinishUI& host = root.make<LessonFinishUI>();

    FinishCameraTest() {
        sheet("LessonFinishUI { position: absolute; left: 0; top: 0; width: 100%; height: 100%; }");
        auto& scene = world.activeScene();
        auto& brain = scene.addRoot("MainCamera").addComponent<CameraBrainView>();
        auto& rig = scene.addRoot("CameraRig");
        controller = &rig.addComponent<VehicleCameraController>();
        for (auto [name, slot] : {std::pair{"In", &controller->inCamera}, std::pair{"Out", &controller->outCamera},
                                  std::pair{"Finish", &controller->lessonFinishCamera}})
            *slot =
                Handle<animation::VirtualCamera>(&rig.addChild(name).addComponent<VirtualCameraObject>(brain).camera);
        const std::vector<Vec3> loop{{0, 2, -7}, {7, 2, 0}, {0, 2, 7}, {-7, 2, 0}};
        controller->lessonFinishPath = std::make_shared<animation::Spline>(animation::Spline::fromPoints(loop, true));
        controller->lessonFinishAnimTrack = Handle<scene::SceneObject>(&rig.addChild("FinishTrack"));
        auto& car = scene.addRoot("Car");
        auto& eye = car.addChild("Eye");
        auto& aim = eye.addChild("Aim");
        controller->SetupCamera(eye, aim, car, car, car);
        world.update();
        controller->SwitchToLessonFinishCamera();
        host.SetCameraController(controller);
        frame();
    }
    // The tweens are process-wide and outlive the fixture, so they are stopped here, while the
    // world and its controller still exist.
    ~FinishCameraTest() override { animation::Tweens::main().killAll(); }
};

TEST_F(FinishCameraTest, HoldingStillPausesTheOrbitAndLiftingLetsItGoOn) {
    ASSERT_TRUE(controller->autoAnimPlaying());
    finger(ui::PointerAction::Down, {1500, 500});
    EXPECT_FALSE(controller->autoAnimPlaying());
    finger(ui::PointerAction::Up, {1500, 500});
    EXPECT_TRUE(controller->autoAnimPlaying());
}

TEST_F(FinishCameraTest, DraggingAcrossTheWholePanelTakesTheCameraRoundItsPathOnce) {
    finger(ui::PointerAction::Down, {1800, 500});
    // Read only after the finger is down, because until then the orbit keeps moving the position.
    float start = controller->FinishPathPosition();
    // 1800 - 840 = 960 units, half of a 1920 panel.
    finger(ui::PointerAction::Move, {840, 500});
    EXPECT_NEAR(apart(controller->FinishPathPosition(), start), 0.5f, 1e-4f) << "half the panel is half a lap";
    finger(ui::PointerAction::Move, {1800, 500});
    EXPECT_NEAR(apart(controller->FinishPathPosition(), start), 0, 1e-4f) << "and back";
    finger(ui::PointerAction::Up, {1800, 500});
    EXPECT_TRUE(controller->autoAnimPlaying()) << "a new flight starts from where the camera is";
}

}  // namespace
}  // namespace vesk
