#include "content/lessons/road_lesson_scene.h"

#include "content/cars/car_model.h"
#include "content/cars/car_rig.h"
#include "content/grounds/town/road_demonstrations.h"
#include "content/grounds/town/road_item_areas.h"
#include "content/grounds/town/town.h"
#include "content/grounds/town/town_scene.h"
#include "content/lessons/lesson_camera_rig.h"
#include "content/lessons/lesson_stage.h"
#include "content/lessons/road_marks.h"
#include "content/lessons/yard_lesson_scene.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "foundation/audio/audio_clips.h"
#include "foundation/audio/edu_audio.h"
#include "foundation/data/data_asset_loaders.h"
#include "foundation/data/kou_fen_tables.h"
#include "lessons/road/base/k3_mode_parts.h"
#include "lessons/road/network/edu_path.h"
#include "vehicle/physics/vehicle_controller.h"

namespace vesk::content {

namespace {
constexpr const char* kDeductionsKey = "k3examtextaudio";
constexpr float kSlowCarAhead = 65;      // m past the overtaking's start, in its outer lane
constexpr float kOncomingCarAhead = 55;  // m past the meeting's start, in the other carriageway's inner lane

/// A parked saloon as scenery: held still, its body a kerb to the others.
void sceneryCar(scene::SceneObject& parent, const char* name, SpawnPoint at, Vec4 paint) {
    auto& car = buildCar(parent, name, CarDimensions::saloon(), Transform{at.position, quatFromEuler(at.rotation)});
    try {
        addSaloonLooks(car, {.paint = paint, .sign = ""});
    } catch (const std::exception& e) {
        log::error("The scenery car has no looks: {}", e.what());
    }
    if (auto* controller = car.getComponent<VehicleController>()) controller->Paused(true);
}

/// The car the learner overtakes, and the one it meets coming the other way; no code moves them.
void sceneryCars(scene::Scene& scene, const RoadData& map) {
    auto& root = scene.addRoot("SceneryCars");
    sceneryCar(root, "SlowCar", map.GetSpawnPoint(LessonType::Overtake, InnerOrOuterLane::Outer, -kSlowCarAhead),
               {0.86f, 0.24f, 0.22f, 1});
    // The meeting's own inner lane mirrored across the centre line, facing the other way.
    SpawnPoint own = map.GetSpawnPoint(LessonType::MeetingCar, InnerOrOuterLane::Inner, -kOncomingCarAhead);
    const auto* item = map.getStartEnd(LessonType::MeetingCar);
    if (!item || item->startSpline < 0 || item->startSpline >= static_cast<int>(map.worldSplines().size())) return;
    const Vec3 centre = map.worldSplines()[static_cast<std::size_t>(item->startSpline)].nearest(own.position).position;
    SpawnPoint oncoming{2.0f * centre - own.position, own.rotation + Vec3(0, 180, 0)};
    oncoming.position.y = own.position.y;
    sceneryCar(root, "OncomingCar", oncoming, {0.22f, 0.42f, 0.78f, 1});
}
}  // namespace

void installRoadNarration() {
    K3AudioTextPlayHelper::loadList = [](const AssetRef& ref) {
        Operation<std::shared_ptr<const K3EduData>> list;
        if (auto read = K3Narration::Read(ref.key)) list.complete(std::move(read));
        return list;
    };
    K3AudioTextPlayHelper::playClip = [](const AssetRef& line, float speed) {
        auto* player = EduAudio::Instance();
        if (!player || !line.isSet()) return;
        player->SetPlaySpeed(speed);
        player->Play(AudioClips::Spoken(line));
    };
}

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
    sceneryCars(scene, map);
    buildRoadMarkTemplates(scene);
    if (auto* world = scene::World::current()) ensureLessonCar(*world);

    auto [rig, brain] = buildLessonCameraRig(scene, CameraType::InVehicle);
    (void)brain;

    // Everything a demonstration drives; the driven modes switch it off.
    auto& launcher = buildLessonStage(scene, rig).launcher;
    launcher.envData = areas;
    try {
        auto deductions = std::make_shared<const K3ExamTextAudio>(readRecord<K3ExamTextAudio>(store, kDeductionsKey));
        // The examiner's lines are made ahead, so that the frame that deducts does not wait for the voice.
        AudioClips::Prepare(deductions->SpokenLines());
        launcher.miscData = deductions;
    } catch (const std::exception& e) {
        log::error("The road has no deduction table: {}", e.what());
    }
}

}  // namespace vesk::content
