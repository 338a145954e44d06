#include "content/lessons/road_lesson_scene.h"

#include "content/grounds/town/road_demonstrations.h"
#include "content/grounds/town/road_item_areas.h"
#include "content/grounds/town/town.h"
#include "content/grounds/town/town_scene.h"
#include "content/lessons/lesson_camera_rig.h"
#include "content/lessons/yard_lesson_scene.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "foundation/audio/edu_audio.h"
#include "foundation/data/data_loading.h"
#include "foundation/data/kou_fen_tables.h"
#include "lessons/framework/launcher/launcher.h"
#include "lessons/framework/lesson/director_component.h"
#include "lessons/road/base/k3_mode_parts.h"
#include "vehicle/car/education_text.h"

namespace vesk::content {

namespace {
constexpr const char* kDeductionsKey = "k3examtextaudio";
}  // namespace

void buildRoadLessonScene(scene::Scene& scene, assets::AssetStore& store) {
    const RoadNetworkFile network = parseRoadNetwork(store.readJson(kRoadNetworkPath));
    Town town = buildTown(scene, network);
    auto& map = *town.roadData;
    auto areas = std::make_shared<const K3EnvData>(roadItemAreas(map));
    try {
        buildRoadDemonstrations(scene, map, store.readJson(kRoadDemosPath));
    } catch (const std::exception& e) {
        log::error("The road has no demonstrations: {}", e.what());
    }
    if (auto* world = scene::World::current()) ensureLessonCar(*world);

    auto [rig, brain] = buildLessonCameraRig(scene, CameraType::InVehicle);
    (void)brain;

    // Everything a demonstration drives; the driven modes switch it off.
    auto& edu = scene.addRoot("Education");
    edu.addComponent<DirectorComponent>();
    edu.addComponent<EducationText>();
    edu.addComponent<EduAudio>();

    auto& launcher = scene.addRoot(std::string(Launcher::kObjectName)).addComponent<Launcher>();
    launcher.eduRoot = Handle<scene::SceneObject>(&edu);
    launcher.cameraController = Handle<VehicleCameraController>(&rig);
    launcher.envData = areas;
    try {
        const std::string path = store.pathOf(kDeductionsKey);
        launcher.miscData =
            std::make_shared<const K3ExamTextAudio>(data::parseData<K3ExamTextAudio>(store.readText(path), path));
    } catch (const std::exception& e) {
        log::error("The road has no deduction table: {}", e.what());
    }
}

}  // namespace vesk::content
