#include "content/lessons/yard_lesson_scene.h"

#include <memory>

#include "content/cars/car_model.h"
#include "content/cars/car_rig.h"
#include "content/grounds/car_yard.h"
#include "content/lessons/lesson_camera_rig.h"
#include "content/lessons/lesson_stage.h"
#include "content/lessons/road_guiders.h"
#include "content/planner/principle.h"
#include "engine/core/log.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/scene/camera_view.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "foundation/audio/audio_clips.h"
#include "foundation/data/context.h"
#include "foundation/data/data_asset_loaders.h"
#include "foundation/data/pdata.h"
#include "foundation/scene/scene_misc_data.h"
#include "lessons/framework/effects/opening_flight.h"
#include "lessons/yard/principle/dao_che_principle.h"
#include "lessons/yard/wuxiang/wu_xiang.h"
#include "vehicle/cameras/camera_brain_view.h"
#include "vehicle/cameras/vehicle_camera_controller.h"
#include "vehicle/car/vesk_vehicle.h"

namespace vesk::content {

namespace {

constexpr const char* kAreasKey = "k2envdata";
constexpr const char* kLorryAreasKey = "k2envdata_b2";
constexpr const char* kDeductionsKey = "k2examtextaudio";
constexpr const char* kLessonCarName = "LessonCar";
constexpr float kMarkLift = 0.012f;   // m: ground marks lie just above the paint
constexpr float kCornerArm = 0.9f;    // m of each arm of a garage-corner mark
constexpr float kCornerWidth = 0.2f;  // m, as wide as the lines the corner marks assume
constexpr float kDotRadius = 0.04f;   // m

template <class T>
std::shared_ptr<const T> readData(assets::AssetStore& store, const char* key) {
    return std::make_shared<const T>(readRecord<T>(store, key));
}

std::shared_ptr<render::Material> markMaterial() {
    auto m = std::make_shared<render::Material>();
    m->shading = render::Shading::Unlit;
    m->colour = kGuideMarkRed;
    m->depthBias = 6;
    m->castsShadow = false;
    return m;
}

void markObject(scene::SceneObject& parent, const char* name, render::MeshBuilder& b,
                const std::shared_ptr<render::Material>& material, int layer = scene::Layers::Indicator) {
    auto& o = parent.addChild(name);
    o.addComponent<render::MeshRenderer>(std::make_shared<render::Mesh>(b.take()), material);
    o.setLayer(layer, true);
}

/// "VehicleAnimator": the three paths of the reverse-parking principle, which its demonstration moves the car
/// along; drawn on the ground, a colour each, only in that lesson.
void buildPrincipleAnimator(scene::Scene& scene, const DaoCheEnvData& garage) {
    constexpr float kPathWidth = 0.2f;   // m, wide enough to show in the top view
    constexpr float kPathLift = 0.045f;  // m: over the item's paving and its paint
    const Vec4 colours[] = {{0.96f, 0.65f, 0.14f, 1}, {0.16f, 0.51f, 0.89f, 1}, {0.20f, 0.78f, 0.48f, 1}};
    auto& o = scene.addRoot("VehicleAnimator");
    auto& animator = o.addComponent<DaoChePrincipleVehicle>();
    const auto paths = planner::principlePaths(garage, planner::CarShape::of(CarDimensions::saloon()));
    const bool shown = Context::selectedLesson.lesson == LessonType::DaoChePrinciple;
    std::optional<animation::Spline>* slots[] = {&animator.oneHandContainer, &animator.halfCircleContainer,
                                                 &animator.circleContainer};
    for (std::size_t i = 0; i < paths.size(); ++i) {
        std::vector<Vec3> points;
        for (Vec2 p : paths[i].rearAxle) points.push_back(garage.ToWorldPos({p.x, 0, p.y}));
        *slots[i] = animation::Spline::fromPoints(points, false);
        if (!shown) continue;
        std::vector<Vec3> lifted = points;
        for (auto& p : lifted) p.y += kPathLift;
        render::MeshBuilder b;
        b.ribbon(lifted, kPathWidth);
        auto material = markMaterial();
        material->colour = colours[i];
        auto& line = o.addChild(paths[i].name);
        line.addComponent<render::MeshRenderer>(std::make_shared<render::Mesh>(b.take()), material);
    }
}

void buildYard(scene::Scene& scene, assets::AssetStore& store, YardKind kind, const YardSite& site);

}  // namespace

void buildIndicatorTemplates(scene::Scene& scene) {
    auto& root = scene.addRoot("Indicators");
    root.setActive(false);
    auto red = markMaterial();
    {
        // A band round the lower quarter of the mirror housing, which the reference point lies 4 cm under; the
        // door hides the housing's very bottom from the seat.
        render::MeshBuilder b;
        b.place(Transform{{0, 0.065f, 0.03f}});
        b.box({0.125f, 0.035f, 0.215f});
        // It wraps the housing the mirror's own camera sits in.
        markObject(root, "LeftRealMirrorBottom", b, red, scene::Layers::NotSeeInRearMirror);
    }
    {
        render::MeshBuilder b;
        b.sphere(kDotRadius, 12, 6);
        markObject(root, "SteeringWheelZeroPoint", b, red);
    }
    {
        // Across the front of the bonnet.
        render::MeshBuilder b;
        b.box({1.6f, 0.02f, 0.03f});
        markObject(root, "CarFront", b, red);
    }
    {
        // A square on the ground under the rear left tyre.
        render::MeshBuilder b;
        b.place(Transform{{0, kMarkLift, 0}});
        b.box({0.3f, 0.004f, 0.3f});
        markObject(root, "Car_BackLeftWheel", b, red);
    }
    {
        // Back along the bonnet's left edge from its front corner.
        render::MeshBuilder b;
        b.place(Transform{{0, 0, -0.4f}});
        b.box({0.02f, 0.02f, 0.8f});
        markObject(root, "Car_EngineCoverLeftEdge", b, red);
    }
    for (const char* name : {"ParkConer", "CheFang_BackRightCorner"}) {
        // Two arms along the corner's own x and z, from where the lines cross.
        render::MeshBuilder b;
        b.place(Transform{{(kCornerArm - kCornerWidth) / 2, kMarkLift, 0}});
        b.box({kCornerArm, 0.004f, kCornerWidth});
        b.place(Transform{{0, kMarkLift, (kCornerArm - kCornerWidth) / 2}});
        b.box({kCornerWidth, 0.004f, kCornerArm});
        markObject(root, name, b, red);
    }
    {
        render::MeshBuilder b;
        b.place(Transform{{0, kMarkLift, 0}});
        b.box({0.3f, 0.004f, 3.0f});
        markObject(root, "QuXianEnter", b, red);
    }
}

void ensureLessonCar(scene::World& world, YardKind kind) {
    if (Context::vehicle) return;
    if (kind == YardKind::Lorry) {
        auto& lorry = buildCar(world.keptScene(), kLessonCarName, CarDimensions::lorry());
        try {
            addLorryLooks(lorry);
        } catch (const std::exception& e) {
            log::error("The lesson lorry has no looks: {}", e.what());
        }
        Context::vehicle = Handle<VeskVehicle>(lorry.getComponent<VeskVehicle>());
        return;
    }
    auto gate = ManualGearType::H;
    if (auto* vehicles = PData::vehicleData()) {
        auto id = Context::VehicleId();
        if (id >= 0 && static_cast<std::size_t>(id) < vehicles->vehicles.size())
            gate = vehicles->vehicles[static_cast<std::size_t>(id)].manualGearType;
    }
    auto& car = buildCar(world.keptScene(), kLessonCarName, CarDimensions::saloon());
    try {
        addSaloonLooks(car, {.gate = gate});
    } catch (const std::exception& e) {
        log::error("The lesson car has no looks: {}", e.what());
    }
    Context::vehicle = Handle<VeskVehicle>(car.getComponent<VeskVehicle>());
}

void buildYardLessonScene(scene::Scene& scene, assets::AssetStore& store, YardKind kind) {
    if (kind == YardKind::Lorry)
        buildYard(scene, store, kind, {kLorryYardLessonScene, kLorryAreasKey});
    else
        buildYard(scene, store, kind, {kYardLessonScene, kAreasKey});
}

void buildYardLessonScene(scene::Scene& scene, assets::AssetStore& store, const YardSite& site) {
    buildYard(scene, store, YardKind::Car, site);
}

namespace {
void buildYard(scene::Scene& scene, assets::AssetStore& store, YardKind kind, const YardSite& site) {
    auto areas = readData<K2EnvData>(store, site.areas);
    CarYard yard = buildCarYard(scene, *areas, kind, site.surroundings);
    buildIndicatorTemplates(scene);
    buildPrincipleAnimator(scene, areas->daochePrinciple);
    // The whole test's road guiders, made from a route's guider asset when the lesson asks.
    Handle<scene::SceneObject> guiders(&scene.addRoot("Guiders"));
    WuXiang::makeGuider = [guiders, areas, &store](const AssetRef& guider) -> scene::SceneObject* {
        auto* parent = guiders.get();
        if (!parent || !guider.isSet() || !store.hasKey(guider.key)) return nullptr;
        const auto& file = store.pathOf(guider.key);
        auto data = readRoadGuiderData(store.readJson(file), file);
        return &buildRoadGuiders(*parent, planYard(*areas), data);
    };
    if (auto* world = scene::World::current()) ensureLessonCar(*world, kind);

    // The view from the seat is what a learner lines the marks up from.
    auto [rig, brain] = buildLessonCameraRig(scene, CameraType::InVehicle);
    // The opening flight rides each item's track under "Environment/SpawnPoints", aimed at the item.
    auto& flight = OpeningFlight::Make(scene.addRoot("Opening"), brain);

    auto& misc = scene.addRoot("SceneMiscData").addComponent<K2SceneMiscData>();
    for (auto& curb : yard.curbColliders) misc.curbColliders.push_back(curb);

    // Everything a demonstration drives; the driven modes switch it off.
    auto& launcher = buildLessonStage(scene, rig).launcher;
    launcher.envData = std::shared_ptr<const K2EnvData>(areas);
    // Already loaded; the reference says which file the records come from.
    launcher.envDataRef = AssetRef{site.areas};
    try {
        auto deductions = readData<K2ExamTextAudio>(store, kDeductionsKey);
        // The examiner's lines are made ahead, so that the frame that deducts does not wait for the voice.
        AudioClips::Prepare(deductions->SpokenLines());
        launcher.miscData = deductions;
    } catch (const std::exception& e) {
        log::error("The yard has no deduction table: {}", e.what());
    }
    launcher.envIndicatorData = std::make_shared<const K2EnvIndicatorData>(yard.indicators);
    launcher.sceneMiscData = Handle<K2SceneMiscData>(&misc);
    launcher.openingAnimation = Handle<OpeningAnimation>(&flight);
}

}  // namespace

}  // namespace vesk::content
