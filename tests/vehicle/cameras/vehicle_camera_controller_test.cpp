// The lesson camera rig: which camera is live, the limits of look, orbit and zoom, the finish orbit and auto-back.

#include "vehicle/cameras/vehicle_camera_controller.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "vehicle/cameras/camera_brain_view.h"
#include "vehicle/cameras/outside_camera_frame.h"

namespace vesk {
namespace {

// Sixty frames make one second, so the frame counts in the tests read as times: frames(30) is half
// a second.
constexpr float kFrame = 1.0f / 60;

// The fixture builds a car with an eye and a body, and a controller holding four virtual cameras.
// It leaves out SetupCamera, which each test calls through setup(), so that one test can use the
// controller before it.
class CameraRig : public ::testing::Test {
protected:
    CameraRig() {
        auto& s = world.activeScene();
        car = &s.addRoot("Car");
        eye = &car->addChild("InVehicleCameraPos");
        eye->setLocalPosition({-0.37f, 1.2f, -0.1f});
        eye->addChild("Aim").setLocalPosition({0, -0.12f, 1});
        body = &car->addChild("Body");
        auto& rig = s.addRoot("CameraRig");
        controller = &rig.addComponent<VehicleCameraController>();
        controller->inCamera = Handle<animation::VirtualCamera>(&in);
        controller->outCamera = Handle<animation::VirtualCamera>(&out);
        controller->lessonFinishCamera = Handle<animation::VirtualCamera>(&finish);
        controller->sceneViewingCamera_GodView = Handle<animation::VirtualCamera>(&god);
        // The path passes four points, each 7 m out from the origin and 2 m up. The finish
        // camera's place on it is a fraction of a lap, so 0.5 lies half way round.
        std::vector<Vec3> loop{{0, 2, -7}, {7, 2, 0}, {0, 2, 7}, {-7, 2, 0}};
        controller->lessonFinishPath = std::make_shared<animation::Spline>(animation::Spline::fromPoints(loop, true));
        controller->lessonFinishAnimTrack = Handle<scene::SceneObject>(&rig.addChild("FinishTrack"));
    }
    // The tween list is shared by the whole process. An orbit or auto-back still running when a
    // test ends must be killed here, while the controller it drives exists, or the next test's
    // frames would go on running it.
    ~CameraRig() override { animation::Tweens::main().killAll(); }
    void setup() { controller->SetupCamera(*eye, *eye->child("Aim"), *body, *body, *body); }
    // The clock moves first so that the world updates with the new frame time, and the tweens
    // follow by the same step. The virtual cameras are not updated directly here, so tests that
    // read out.state() call out.update() first.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Clock::main().beginFrame(kFrame);
            world.update();
            animation::Tweens::main().update(kFrame);
            world.endFrame();
        }
    }
    // Declared before the world, so they are destroyed after it: the controller inside the world
    // refers to them by handle.
    animation::VirtualCamera in, out, finish, god;
    scene::World world;
    // These point into the world, which owns the objects; they hold nothing alive themselves.
    scene::SceneObject* car = nullptr;
    scene::SceneObject* eye = nullptr;
    scene::SceneObject* body = nullptr;
    VehicleCameraController* controller = nullptr;
};

TEST_F(CameraRig, ExactlyTheChosenCameraIsEnabled) {
    setup();
    controller->SwitchTo(CameraType::InVehicle);
    EXPECT_TRUE(in.enabled());
    EXPECT_FALSE(out.enabled() || finish.enabled() || god.enabled());
    controller->SwitchCamera();
    EXPECT_EQ(controller->GetCameraType(), CameraType::OutVehicle);
    EXPECT_TRUE(out.enabled() && !in.enabled());
    controller->SwitchCamera();
    EXPECT_EQ(controller->GetCameraType(), CameraType::InVehicle);
    controller->SwitchTo(CameraType::SceneViewing_FirstView);  // none given: every camera off
    EXPECT_FALSE(in.enabled() || out.enabled() || finish.enabled() || god.enabled());
    controller->SwitchTo(CameraType::SceneViewing_GodView);
    EXPECT_TRUE(god.enabled());
}

TEST_F(CameraRig, TheOutsideCameraStartsBehindAndAboveTheBody) {
    setup();
    controller->SwitchTo(CameraType::OutVehicle);
    frames(1);
    // The orbit starts 6 m away and 45 degrees up, so height and distance behind are both 6 * sin
    // 45 = 4.243 m.
    Vec3 offset = out.followSettings().offset;
    EXPECT_NEAR(offset.x, 0, 1e-3f);
    EXPECT_NEAR(offset.y, 4.243f, 1e-2f);
    EXPECT_NEAR(offset.z, -4.243f, 1e-2f);
}

TEST_F(CameraRig, ALongVehicleIsCircledFartherOutAboutItsMiddle) {
    // A 9 m lorry whose tail lies 5.2 m behind its origin: at the rig's own distances the camera would stand over
    // its bed, and zoomed in at a low pitch inside it.
    constexpr float kTail = -5.2f, kHeight = 3.2f;
    // The frame doubles the distances, raises the point looked at to 1.4 m and starts the orbit 25
    // degrees up. The camera then stands 12 m away, at 1.4 + 12 * sin 25 = 6.47 m height and 10.9
    // m behind the origin, well clear of the tail.
    body->addComponent<OutsideCameraFrame>(2.0f, 1.4f, 25.0f);
    setup();
    EXPECT_FLOAT_EQ(controller->OutsideScale(), 2);
    controller->SwitchTo(CameraType::OutVehicle);
    frames(1);
    out.update(kFrame);
    const Vec3 start = out.state().position;
    EXPECT_NEAR(start.y, 1.4f + 12 * std::sin(glm::radians(25.0f)), 0.02f);
    EXPECT_LT(start.z, kTail - 1);
    const Vec3 ahead = out.state().rotation * kForward;
    EXPECT_NEAR(glm::dot(glm::normalize(Vec3(0, 1.4f, 0) - start), ahead), 1, 1e-3f);  // looks at the middle

    controller->Zoom(-100);  // nearest, and as low as the orbit goes
    // The upward drag is worth 120 degrees, but the pitch stops at -5. With the nearest distance
    // of 4 m doubled to 8, the camera ends near 1.4 + 8 * sin 5 = 2.1 m height and 8 m behind,
    // which the bounds below enclose.
    controller->Move({0, -2000, 0});
    frames(120);
    out.update(kFrame);
    const Vec3 low = out.state().position;
    EXPECT_LT(low.z, kTail - 2);
    EXPECT_GT(low.y, 1.4f);
    EXPECT_LT(low.y, kHeight);  // level with the body, behind it

    controller->ReStart();  // a restart goes back to the vehicle's own start
    EXPECT_FLOAT_EQ(controller->OrbitRotation().x, -25);
}

TEST_F(CameraRig, ZoomStepsClampAtFourAndEightMetres) {
    setup();
    controller->SwitchTo(CameraType::InVehicle);  // zoom follows the default type, not the live one
    struct Step {
        float pinch;
        float distance;
    };
    // The steps build on each other from the starting 6 m, at 0.1 m for each unit of pinch: 10
    // gives 7, 30 would give 10 and stops at 8, and -15 then gives 6.5. The step after a clamp
    // counts from the limit, not from the overshoot.
    for (Step s : {Step{10, 7}, Step{30, 8}, Step{-15, 6.5f}, Step{-100, 4}, Step{5, 4.5f}}) {
        controller->Zoom(s.pinch);
        EXPECT_FLOAT_EQ(controller->DesiredDistance(), s.distance) << s.pinch;
    }
    controller->defaultCameraType = CameraType::InVehicle;
    controller->SwitchTo(CameraType::OutVehicle);
    // With the default type inside the vehicle the pinch is ignored, although the outside camera
    // is live; had it counted, the distance would be 6.5.
    controller->Zoom(20);
    EXPECT_FLOAT_EQ(controller->DesiredDistance(), 4.5f);
}

TEST_F(CameraRig, DragsTurnTheLiveCameraWithinItsLimits) {
    setup();
    controller->SwitchTo(CameraType::OutVehicle);
    // A drag turns the orbit by 0.06 degrees a unit: 100 takes the yaw from 180 to 186, and -1000
    // would take the pitch to 15, so it stops at -5.
    controller->Move({100, -1000, 0});  // pitch would go to -45 + 60
    EXPECT_FLOAT_EQ(controller->OrbitRotation().x, -5);
    EXPECT_FLOAT_EQ(controller->OrbitRotation().y, 186);
    controller->Move({0, 2000, 0});
    EXPECT_FLOAT_EQ(controller->OrbitRotation().x, -85);

    controller->SwitchTo(CameraType::InVehicle);
    // Inside the vehicle a unit is worth 0.05 degrees with the sign turned round, so -400 gives
    // 20. The later drags overshoot on purpose to reach the limits of 60 on both sides.
    controller->Move({-400, 0, 0});  // a drag to the left looks right
    EXPECT_FLOAT_EQ(controller->InVehicleRotation(), 20);
    controller->Move({-4000, 0, 0});
    EXPECT_FLOAT_EQ(controller->InVehicleRotation(), 60);
    controller->Move({8000, 0, 0});
    EXPECT_FLOAT_EQ(controller->InVehicleRotation(), -60);
    frames(30);
    EXPECT_NEAR(eulerFromQuat(eye->local().rotation).y, 300, 0.5f);  // the eye itself turned, -60 degrees

    controller->SwitchToLessonFinishCamera();
    const Vec2 orbit = controller->OrbitRotation();
    // The finish camera takes no drags, and neither of the other two views may pick up the
    // movement while it is live.
    controller->Move({500, 500, 0});
    EXPECT_EQ(controller->OrbitRotation(), orbit);
    EXPECT_FLOAT_EQ(controller->InVehicleRotation(), -60);
}

TEST_F(CameraRig, AutoBackTurnsTheViewToTheFront) {
    setup();
    controller->SwitchTo(CameraType::InVehicle);
    controller->AutoBack();  // already ahead: done at once
    EXPECT_FLOAT_EQ(controller->InVehicleRotation(), 0);
    controller->Move({-600, 0, 0});  // 30 degrees: 0.6 s back
    controller->AutoBack();
    // The way back takes 36 frames. After 18 the view must still be turned, which rules out a
    // jump; after 38 it must be exactly ahead.
    frames(18);
    EXPECT_GT(std::abs(controller->InVehicleRotation()), 0.1f);
    frames(20);
    EXPECT_FLOAT_EQ(controller->InVehicleRotation(), 0);
}

TEST_F(CameraRig, TheFinishOrbitWrapsAndLapsInFiftySeconds) {
    setup();
    controller->SwitchToLessonFinishCamera();
    EXPECT_TRUE(controller->autoAnimPlaying());
    struct Offset {
        float from, by, to;
    };
    // The sums wrap into one lap: 0.9 + 0.3 = 1.2 becomes 0.2, and 0.1 - 0.3 = -0.2 becomes 0.8.
    // Turning by hand also ends the automatic orbit, as the check after the loop shows.
    for (Offset o : {Offset{0.9f, 0.3f, 0.2f}, Offset{0.1f, -0.3f, 0.8f}, Offset{0.4f, 0.2f, 0.6f}}) {
        finish.pathPosition = o.from;
        controller->OffsetRotation(o.by);
        EXPECT_NEAR(finish.pathPosition, o.to, 1e-5f);
    }
    EXPECT_FALSE(controller->autoAnimPlaying());

    // A position past the end, as a long orbit leaves it, still starts a lap of positive length.
    finish.pathPosition = 1.75f;
    controller->SetAutoAnimPaused(false);
    EXPECT_NEAR(finish.pathPosition, 0.75f, 1e-5f);
    // Twenty-five seconds are half a lap, so 0.75 grows to 1.25. The position is wrapped when the
    // orbit starts, not while it runs, so a value above 1 is expected here.
    frames(60 * 25);
    EXPECT_NEAR(finish.pathPosition, 1.25f, 0.01f);
    controller->SetAutoAnimPaused(true);
    frames(60);
    EXPECT_NEAR(finish.pathPosition, 1.25f, 0.01f);
    controller->SwitchTo(CameraType::OutVehicle);  // leaving the finish view ends the orbit
    EXPECT_FALSE(controller->autoAnimPlaying());
}

TEST_F(CameraRig, TheDrawnViewSitsAtTheEyeAndTurnsWithIt) {
    auto& view = world.activeScene().addRoot("View");
    auto& brain = view.addComponent<CameraBrainView>();
    // Without a blend time the view cuts to the live camera, so two frames after a switch it is
    // not caught between two cameras.
    brain.brain.defaultBlend.time = 0;
    brain.brain.add(in);
    brain.brain.add(out);
    car->setPose({3, 0, 5}, quatFromEuler({0, 90, 0}));  // facing +x
    setup();
    controller->SwitchTo(CameraType::InVehicle);
    frames(2);
    EXPECT_NEAR(glm::distance(view.position(), eye->position()), 0, 1e-3f);
    EXPECT_GT(view.forward().x, 0.9f);
    controller->Move({1200, 0, 0});  // look 60 degrees to the left of the car
    frames(40);
    Vec3 f = view.forward();
    // The angle is measured from +z towards +x. The car faces 90 degrees and the view looks 60 to
    // the left of it, which leaves 30.
    EXPECT_NEAR(glm::degrees(std::atan2(f.x, f.z)), 30, 2);

    controller->SwitchTo(CameraType::OutVehicle);
    frames(2);
    Vec3 back = view.position() - body->position();
    EXPECT_NEAR(glm::length(back), 6, 0.05f);
    // At 6 m and 45 degrees the camera is 4.24 m behind and 4.24 m above the body. As the car
    // faces +x, behind means negative x.
    EXPECT_LT(back.x, -4);  // behind the car
    EXPECT_GT(back.y, 4);
}

TEST_F(CameraRig, ResetBeforeSetupIsReportedAndChangesNothing) {
    std::vector<std::string> errors;
    auto sink = log::addErrorSink([&](std::string_view line) { errors.emplace_back(line); });
    controller->SwitchTo(CameraType::InVehicle);
    controller->Move({-400, 0, 0});
    controller->Reset();
    // The sink writes into the local vector by reference, so it must be removed before the vector
    // goes out of scope.
    log::removeErrorSink(sink);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Reset but not inited."), std::string::npos);
    // The drag made before setup still stands at -400 * -0.05 = 20 degrees, which shows that the
    // refused Reset left the view alone.
    EXPECT_FLOAT_EQ(controller->InVehicleRotation(), 20);

    setup();
    controller->ReStart();
    EXPECT_FLOAT_EQ(controller->InVehicleRotation(), 0);
    EXPECT_EQ(controller->OrbitRotation(), VehicleCameraController::kStartOrbit);
}

}  // namespace
}  // namespace vesk
