/*
 * Reads the area record, builds the car park from it, makes sure of a learner's car, and then adds
 * the camera rig and the lesson stage. The stage needs the rig's controller, and the launcher is
 * filled last with the areas and the park's lesson-only data.
 */
#include "content/lessons/practice/basic_practice_scene.h"

#include <cmath>
#include <memory>

#include "content/grounds/carpark/car_park.h"
#include "content/lessons/lesson_camera_rig.h"
#include "content/lessons/lesson_stage.h"
#include "content/lessons/yard_lesson_scene.h"
#include "engine/core/log.h"
#include "engine/render/scene/camera_view.h"
#include "engine/scene/world.h"
#include "foundation/data/context.h"
#include "foundation/data/data_asset_loaders.h"
#include "vehicle/cameras/camera_brain_view.h"
#include "vehicle/cameras/vehicle_camera_controller.h"
#include "vehicle/car/vesk_vehicle.h"

namespace vesk::content {

namespace {

constexpr const char* kAreasKey = "basicpracticeenvdata";

}  // namespace

void buildBasicPracticeScene(scene::Scene& scene, assets::AssetStore& store) {
    auto areas = std::make_shared<const BasicPracticeEnvData>(readRecord<BasicPracticeEnvData>(store, kAreasKey));
    CarPark park = buildCarPark(scene, *areas);
    // With no current world no car is ensured, but the rest of the scene is still built.
    if (auto* world = scene::World::current()) ensureLessonCar(*world);
    // Basic practice is watched from outside, where the view can be pinched.
    auto& rig = buildLessonCameraRig(scene, CameraType::OutVehicle).controller;

    // Everything a demonstration drives; the practice run switches it off.
    auto& launcher = buildLessonStage(scene, rig).launcher;
    launcher.envData = areas;
    // Copied into shared storage, because `park` is a local that ends with this function.
    launcher.miscData = std::make_shared<const BasicPracticeLessonOnlyData>(park.lessonOnly);
}

}  // namespace vesk::content
