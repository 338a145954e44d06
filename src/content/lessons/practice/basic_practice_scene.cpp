#include "content/lessons/practice/basic_practice_scene.h"

#include <cmath>
#include <memory>

#include "content/grounds/carpark/car_park.h"
#include "content/lessons/yard_lesson_scene.h"
#include "engine/core/log.h"
#include "engine/render/scene/camera_view.h"
#include "engine/scene/world.h"
#include "foundation/audio/edu_audio.h"
#include "foundation/data/context.h"
#include "foundation/data/data_loading.h"
#include "lessons/framework/launcher/launcher.h"
#include "lessons/framework/lesson/director_component.h"
#include "vehicle/cameras/camera_brain_view.h"
#include "vehicle/cameras/vehicle_camera_controller.h"
#include "vehicle/car/education_text.h"
#include "vehicle/car/vesk_vehicle.h"

namespace vesk::content {

namespace {

constexpr const char* kAreasKey = "basicpracticeenvdata";
constexpr float kFieldOfView = 60;     // degrees
constexpr float kNearPlane = 0.05f;    // m: the bonnet and the mirrors are close
constexpr float kCameraBlend = 0.4f;   // s between rig cameras
constexpr float kFinishRadius = 7.5f;  // m round the car
constexpr float kFinishHeight = 2.4f;  // m above the car's origin
constexpr int kFinishLoopPoints = 8;
constexpr float kGodViewHeight = 35;  // m above the ground

/// The rig's five cameras, drawn through one brain on "MainCamera"; the outside camera first.
VehicleCameraController& cameraRig(scene::Scene& scene) {
    auto& eye = scene.addRoot("MainCamera");
    auto& drawn = eye.addComponent<render::CameraView>();
    drawn.settings.fieldOfView = kFieldOfView;
    drawn.settings.nearPlane = kNearPlane;
    auto& brain = eye.addComponent<CameraBrainView>();
    brain.brain.defaultBlend.time = kCameraBlend;
    auto& rig = scene.addRoot("CameraRig");
    auto& controller = rig.addComponent<VehicleCameraController>();
    // Basic practice is watched from outside, where the view can be pinched.
    controller.defaultCameraType = CameraType::OutVehicle;
    auto camera = [&](const char* name) -> scene::SceneObject& {
        auto& o = rig.addChild(name);
        auto& v = o.addComponent<VirtualCameraObject>(brain);
        v.camera.fieldOfView = kFieldOfView;
        return o;
    };
    auto handle = [](scene::SceneObject& o) {
        return Handle<animation::VirtualCamera>(&o.getComponent<VirtualCameraObject>()->camera);
    };
    controller.inCamera = handle(camera("InCamera"));
    controller.outCamera = handle(camera("OutCamera"));
    controller.lessonFinishCamera = handle(camera("LessonFinishCamera"));
    controller.sceneViewingCamera_FirstView = handle(camera("SceneViewingFirstView"));
    auto& god = camera("SceneViewingGodView");
    god.setLocalPosition({0, kGodViewHeight, 0});
    god.getComponent<VirtualCameraObject>()->camera.pose.position = {0, kGodViewHeight, 0};
    controller.sceneViewingCamera_GodView = handle(god);
    std::vector<Vec3> loop;
    for (int i = 0; i < kFinishLoopPoints; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / kFinishLoopPoints;
        loop.push_back({std::sin(a) * kFinishRadius, kFinishHeight, -std::cos(a) * kFinishRadius});
    }
    controller.lessonFinishPath = std::make_shared<animation::Spline>(animation::Spline::fromPoints(loop, true));
    controller.lessonFinishAnimTrack = Handle<scene::SceneObject>(&rig.addChild("FinishTrack"));
    return controller;
}

}  // namespace

void buildBasicPracticeScene(scene::Scene& scene, assets::AssetStore& store) {
    auto areas = std::make_shared<const BasicPracticeEnvData>(
        data::parseData<BasicPracticeEnvData>(store.readText(store.pathOf(kAreasKey)), store.pathOf(kAreasKey)));
    CarPark park = buildCarPark(scene, *areas);
    if (auto* world = scene::World::current()) ensureLessonCar(*world);
    auto& rig = cameraRig(scene);

    // Everything a demonstration drives; the practice run switches it off.
    auto& edu = scene.addRoot("Education");
    edu.addComponent<DirectorComponent>();
    edu.addComponent<EducationText>();
    edu.addComponent<EduAudio>();

    auto& launcher = scene.addRoot(std::string(Launcher::kObjectName)).addComponent<Launcher>();
    launcher.eduRoot = Handle<scene::SceneObject>(&edu);
    launcher.cameraController = Handle<VehicleCameraController>(&rig);
    launcher.envData = areas;
    launcher.miscData = std::make_shared<const BasicPracticeLessonOnlyData>(park.lessonOnly);
}

}  // namespace vesk::content
