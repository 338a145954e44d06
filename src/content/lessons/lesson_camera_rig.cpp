/*
 * Builds two root objects: an eye that carries the drawn view and the brain, and "CameraRig",
 * whose controller is handed five virtual cameras hung below it. Those cameras are all constructed
 * with the same brain, so the eye and its brain have to be made first. The finish camera also gets
 * a closed ring of points and a track object to go with it.
 */
#include "content/lessons/lesson_camera_rig.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/spline.h"
#include "engine/core/math.h"
#include "engine/render/scene/camera_view.h"

namespace vesk::content {

namespace {
constexpr float kFieldOfView = 60;     // degrees
constexpr float kNearPlane = 0.05f;    // m: the bonnet and the mirrors are close
constexpr float kCameraBlend = 0.4f;   // s between rig cameras
constexpr float kFinishRadius = 7.5f;  // m round the car
constexpr float kFinishHeight = 2.4f;  // m above the car's origin
constexpr int kFinishLoopPoints = 8;
constexpr float kGodViewHeight = 35;  // m above the ground
}  // namespace

LessonCameraRig buildLessonCameraRig(scene::Scene& scene, CameraType defaultType, std::string_view eyeName) {
    auto& eye = scene.addRoot(std::string(eyeName));
    auto& drawn = eye.addComponent<render::CameraView>();
    drawn.settings.fieldOfView = kFieldOfView;
    drawn.settings.nearPlane = kNearPlane;
    auto& brain = eye.addComponent<CameraBrainView>();
    brain.brain.defaultBlend.time = kCameraBlend;
    auto& rig = scene.addRoot("CameraRig");
    auto& controller = rig.addComponent<VehicleCameraController>();
    controller.defaultCameraType = defaultType;
    auto camera = [&](const char* name) -> scene::SceneObject& {
        auto& o = rig.addChild(name);
        auto& v = o.addComponent<VirtualCameraObject>(brain);
        v.camera.fieldOfView = kFieldOfView;
        return o;
    };
    auto handle = [](scene::SceneObject& o) {
        // Points at the camera inside the component, not at the component or its object. The
        // lookup is not checked for null: camera() has just added the component.
        return Handle<animation::VirtualCamera>(&o.getComponent<VirtualCameraObject>()->camera);
    };
    controller.inCamera = handle(camera("InCamera"));
    controller.outCamera = handle(camera("OutCamera"));
    controller.lessonFinishCamera = handle(camera("LessonFinishCamera"));
    controller.sceneViewingCamera_FirstView = handle(camera("SceneViewingFirstView"));
    auto& god = camera("SceneViewingGodView");
    god.setLocalPosition({0, kGodViewHeight, 0});
    // The camera's pose is a value of its own beside the object's position, so the height is
    // written to both.
    god.getComponent<VirtualCameraObject>()->camera.pose.position = {0, kGodViewHeight, 0};
    controller.sceneViewingCamera_GodView = handle(god);
    std::vector<Vec3> loop;
    for (int i = 0; i < kFinishLoopPoints; ++i) {
        // Steps of 45 degrees: i = 0 gives (0, 2.4, -7.5) and i = 2 gives (7.5, 2.4, 0). The full
        // turn is left out because the closed spline joins the last point to the first.
        float a = 2 * kPi * static_cast<float>(i) / kFinishLoopPoints;
        loop.push_back({std::sin(a) * kFinishRadius, kFinishHeight, -std::cos(a) * kFinishRadius});
    }
    controller.lessonFinishPath = std::make_shared<animation::Spline>(animation::Spline::fromPoints(loop, true));
    controller.lessonFinishAnimTrack = Handle<scene::SceneObject>(&rig.addChild("FinishTrack"));
    return {controller, brain};
}

}  // namespace vesk::content
