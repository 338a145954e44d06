#include "content/lightsim/night_scene.h"

#include <memory>
#include <random>
#include <vector>

#include <fmt/format.h>

#include "content/cars/car_model.h"
#include "content/cars/car_rig.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/scene/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/scene/camera_view.h"
#include "engine/render/scene/lights.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/runtime/display.h"
#include "engine/runtime/ui_document_view.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "lightsim/bo_gan.h"
#include "lightsim/light_simulation.h"
#include "lightsim/light_simulation_audio.h"
#include "lightsim/light_simulation_audio_data.h"
#include "lightsim/light_simulation_sounds.h"

namespace vesk::content {

namespace {

using render::Material;
using render::MeshBuilder;

constexpr float kRoadWidth = 7.5f;              // m, two lanes
constexpr float kRoadLength = 400.0f;           // m ahead of the car
constexpr float kLineWidth = 0.15f;             // m
constexpr float kDash = 6.0f, kDashGap = 9.0f;  // m, the centre line
constexpr float kLaneOffset = 1.9f;             // m the car sits right of the centre line
constexpr float kPaintHeight = 0.01f;           // m
constexpr std::uint32_t kSceneSeed = 251;
constexpr float kEyeLift = 0.05f;  // m above the seat's eye point, to see more of the lit road over the bonnet
constexpr float kLookDown = 2.0f;  // degrees more than the seat's aim

// The car's lamps, from the front of the car.
constexpr float kLampHeight = 0.68f;  // m
constexpr float kLampSpread = 0.62f;  // m either side of the middle
struct Beam {
    float pitch;  ///< degrees down from level
    float range, outer, inner, intensity;
    Vec3 colour;
};
constexpr Beam kLowBeam{3.0f, 55.0f, 38.0f, 22.0f, 11.0f, {1.0f, 0.96f, 0.86f}};
constexpr Beam kHighBeam{0.3f, 150.0f, 18.0f, 7.0f, 14.0f, {0.95f, 0.97f, 1.0f}};
constexpr Beam kWidthLamp{6.0f, 18.0f, 75.0f, 55.0f, 2.2f, {1.0f, 0.76f, 0.42f}};

// The stalk's view: a picture 1024 pixels square of the stalk alone, hinge on the right, tip on the left.
constexpr float kStalkCameraFov = 30.0f;                       // degrees
constexpr Vec3 kStalkCameraOffset{-0.323f, -0.177f, -1.592f};  // m from the hinge
constexpr float kStalkLampIntensity = 2.4f;

// The instruments' glow and the street's spill inside the cabin: enough to read dashboard, pillars and wheel at night.
constexpr Vec3 kCabinLampOffset{0.35f, 0.1f, -0.25f};  // m from the driver's eye: above, right and behind the head
constexpr Vec3 kCabinLampAim{-0.2f, -0.8f, 1.0f};      // down onto the dashboard and the wheel
constexpr float kCabinLampIntensity = 4.0f;
constexpr float kCabinLampRange = 1.4f;  // m: the dashboard and the wheel, not the bonnet beyond the glass
constexpr Vec3 kCabinLampColour{0.62f, 0.74f, 1.0f};

/// Each car of the drill: its stalk's key and its cabin's looks.
struct Cabin {
    const char* stalk;
    SaloonLooks looks;
};
const Cabin kCabins[] = {
    {kStalkKnobCar, {.gate = ManualGearType::H}},
    {kStalkOneFog, {.paint = {0.72f, 0.14f, 0.12f, 1}, .stripe = {0.95f, 0.95f, 0.95f, 1}}},
    {kStalkFrontBackFog,
     {.gate = ManualGearType::T, .paint = {0.10f, 0.34f, 0.24f, 1}, .stripe = {0.96f, 0.65f, 0.14f, 1}}},
};

std::shared_ptr<Material> surface(render::Surface kind, Vec4 colour, std::uint32_t seed, float tile) {
    auto m = std::make_shared<Material>();
    if (Display::main()) m->texture = std::make_shared<render::Texture>(render::surfaceImage(kind, 256, seed));
    m->colour = colour;
    m->setVector("uvScale", {1 / tile, 1 / tile, 0, 0});
    return m;
}

std::shared_ptr<Material> plain(Vec4 colour, Vec3 glow = Vec3(0)) {
    auto m = std::make_shared<Material>();
    m->colour = colour;
    m->emission = glow;
    return m;
}

void add(scene::Scene& scene, const char* name, MeshBuilder& b, std::shared_ptr<Material> m) {
    scene.addRoot(name).addComponent<render::MeshRenderer>(std::make_shared<render::Mesh>(b.take()), std::move(m),
                                                           true);
}

void night(scene::Scene& scene) {
    auto& lighting = scene.addRoot("Night").addComponent<render::SceneLighting>();
    auto& env = lighting.environment;
    env.sun.direction = glm::normalize(Vec3(0.3f, -0.9f, 0.2f));
    env.sun.colour = {0.55f, 0.62f, 0.85f};  // moonlight
    env.sun.intensity = 0.05f;
    env.sun.shadows = false;
    env.sky.zenith = {0.01f, 0.015f, 0.04f};
    env.sky.horizon = {0.05f, 0.06f, 0.10f};
    env.sky.ground = {0.01f, 0.01f, 0.015f};
    env.sky.skyLight = {0.05f, 0.06f, 0.09f};
    env.sky.groundLight = {0.01f, 0.01f, 0.01f};
    env.sky.sunDisc = false;
    env.fog.colour = {0.04f, 0.05f, 0.08f};
    env.fog.start = 60;
    env.fog.end = 350;
    env.fog.maximum = 0.9f;
}

/// The road ahead: asphalt, a dashed centre line and solid edges, grass verges, reflector posts, trees, a bend sign
/// and far houses with lit windows.
void road(scene::Scene& scene) {
    MeshBuilder b;
    b.place(Transform{Vec3(0, 0, kRoadLength / 2 - 20)});
    b.planeGrid({kRoadWidth, kRoadLength}, 10);
    add(scene, "Road", b, surface(render::Surface::Asphalt, {0.55f, 0.55f, 0.57f, 1}, kSceneSeed, 4));
    for (float side : {-1.0f, 1.0f}) {
        b.place(Transform{Vec3(side * (kRoadWidth / 2 + 20), -0.02f, kRoadLength / 2 - 20)});
        b.planeGrid({40, kRoadLength}, 20);
    }
    add(scene, "Verges", b, surface(render::Surface::Grass, {0.5f, 0.62f, 0.45f, 1}, kSceneSeed + 1, 3));

    MeshBuilder paint;
    paint.colour({0.95f, 0.95f, 0.92f, 1});
    for (float z = -15; z < kRoadLength - 20; z += kDash + kDashGap) {
        paint.place(Transform{Vec3(0, kPaintHeight, z + kDash / 2)});
        paint.box({kLineWidth, 0.005f, kDash});
    }
    for (float side : {-1.0f, 1.0f}) {
        paint.place(Transform{Vec3(side * (kRoadWidth / 2 - 0.2f), kPaintHeight, kRoadLength / 2 - 20)});
        paint.box({kLineWidth, 0.005f, kRoadLength});
    }
    auto paintMaterial = plain({1, 1, 1, 1});
    paintMaterial->depthBias = 2;
    paintMaterial->castsShadow = false;
    add(scene, "RoadPaint", paint, paintMaterial);

    // White posts with a reflector every 25 m: headlights pick them out one after another.
    MeshBuilder posts, reflectors;
    posts.colour({0.9f, 0.9f, 0.88f, 1});
    reflectors.colour({1.0f, 0.55f, 0.1f, 1});
    for (float z = 5; z < 250; z += 25)
        for (float side : {-1.0f, 1.0f}) {
            const float x = side * (kRoadWidth / 2 + 0.8f);
            posts.place(Transform{Vec3(x, 0.5f, z)});
            posts.box({0.12f, 1.0f, 0.12f});
            reflectors.place(Transform{Vec3(x, 0.85f, z - 0.065f)});
            reflectors.box({0.08f, 0.12f, 0.01f});
        }
    add(scene, "Posts", posts, plain({1, 1, 1, 1}));
    auto shiny = plain({1, 1, 1, 1}, Vec3(0.12f, 0.06f, 0.01f));
    add(scene, "Reflectors", reflectors, shiny);

    // Trees along both verges, set once.
    std::mt19937 random(kSceneSeed);
    std::uniform_real_distribution<float> jitter(-3, 3), size(0.8f, 1.3f);
    MeshBuilder trunks, crowns;
    trunks.colour({0.35f, 0.25f, 0.18f, 1});
    crowns.colour({0.22f, 0.38f, 0.22f, 1});
    for (float z = 8; z < 300; z += 14)
        for (float side : {-1.0f, 1.0f}) {
            const float s = size(random);
            const Vec3 at{side * (kRoadWidth / 2 + 7 + jitter(random)), 0, z + jitter(random)};
            trunks.place(Transform{at + Vec3(0, 1.4f * s, 0)});
            trunks.cylinder(0.18f * s, 2.8f * s, 8);
            crowns.place(Transform{at + Vec3(0, 3.6f * s, 0)});
            crowns.sphere(1.7f * s, 10, 6);
        }
    add(scene, "Trunks", trunks, plain({1, 1, 1, 1}));
    add(scene, "Crowns", crowns, plain({1, 1, 1, 1}));

    // A bend warning 70 m ahead, at the low beam's end and well inside the high beam.
    MeshBuilder sign, board;
    sign.colour({0.6f, 0.6f, 0.62f, 1});
    sign.place(Transform{Vec3(kRoadWidth / 2 + 1.2f, 1.2f, 70)});
    sign.cylinder(0.05f, 2.4f, 8);
    board.colour({1.0f, 0.82f, 0.1f, 1});
    board.place(Transform{Vec3(kRoadWidth / 2 + 1.2f, 2.6f, 69.95f), angleAxis(45, Vec3(0, 0, 1))});
    board.box({0.8f, 0.8f, 0.04f});
    add(scene, "SignPost", sign, plain({1, 1, 1, 1}));
    add(scene, "SignBoard", board, plain({1, 1, 1, 1}, Vec3(0.05f, 0.04f, 0.0f)));

    // Houses far off with a few lit windows, so the dark has a horizon.
    MeshBuilder houses, windows;
    houses.colour({0.09f, 0.09f, 0.11f, 1});
    windows.colour({1.0f, 0.8f, 0.45f, 1});
    for (int i = 0; i < 9; ++i) {
        const float x = -120.0f + 30.0f * static_cast<float>(i) + jitter(random) * 3;
        const float z = 320.0f + jitter(random) * 10;
        const float h = 6 + size(random) * 6;
        houses.place(Transform{Vec3(x, h / 2, z)});
        houses.box({14, h, 10});
        if (std::abs(x) < 9) continue;  // the road runs through here
        for (int w = 0; w < 3; ++w) {
            windows.place(Transform{Vec3(x - 4 + 4 * static_cast<float>(w), h * 0.55f, z - 5.05f)});
            windows.box({1.4f, 1.2f, 0.05f});
        }
    }
    add(scene, "Houses", houses, plain({1, 1, 1, 1}));
    auto lit = plain({1, 1, 1, 1}, Vec3(1.0f, 0.75f, 0.4f));
    lit->shading = render::Shading::Unlit;
    add(scene, "Windows", windows, lit);
}

Handle<render::SpotLightView> lamp(scene::SceneObject& front, const char* name, Vec3 at, const Beam& beam) {
    auto& o = front.addChild(name);
    o.setLocalPosition(at);
    o.setLocalRotation(angleAxis(beam.pitch, Vec3(1, 0, 0)));
    auto& light = o.addComponent<render::SpotLightView>();
    light.light.range = beam.range;
    light.light.outerAngle = beam.outer;
    light.light.innerAngle = beam.inner;
    light.light.intensity = beam.intensity;
    light.light.colour = beam.colour;
    // Off until the learner switches them on: the drill's start does not.
    o.setActive(false);
    return Handle<render::SpotLightView>(&light);
}

/// Keeps the driver's view and the lamps with the cabin on show, wherever the car stands.
class SeatView : public scene::Component {
public:
    std::vector<Handle<scene::SceneObject>> cabins;
    Handle<scene::SceneObject> lamps;
    float frontZ = 0;  ///< m ahead of the car's origin

protected:
    void lateUpdate() override {
        for (auto& c : cabins) {
            auto* car = c.get();
            if (!car || !car->activeSelf()) continue;
            auto* eye = car->findPath("InVehicleCameraPos");
            if (!eye) return;
            const Vec3 aim = eye->child("Aim")->local().position;
            object().setPose(eye->position() + car->rotation() * Vec3(0, kEyeLift, 0),
                             car->rotation() * angleAxis(kLookDown, Vec3(1, 0, 0)) * lookRotation(aim));
            if (auto* l = lamps.get()) l->setPose(car->transformPoint({0, 0, frontZ}), car->rotation());
            return;
        }
    }
};

}  // namespace

void buildNightScene(scene::Scene& scene) {
    registerStalkModels();
    night(scene);
    road(scene);

    // The three training cars stand on one spot, in their lane; the chosen car's stalk shows its cabin alone.
    auto dims = CarDimensions::saloon();
    const Transform carPose{{kLaneOffset, 0.02f, 0}};
    std::vector<Handle<scene::SceneObject>> cabins;
    for (std::size_t i = 0; i < std::size(kCabins); ++i) {
        auto& car = buildCar(scene, fmt::format("NightCar{}", i), dims, carPose);
        addSaloonLooks(car, kCabins[i].looks);
        if (auto* body = physics::findRigidbody(car)) body->body().setKinematic(true);
        for (const char* mirror : {"RearMirrorLeft", "RearMirrorRight"})
            if (auto* m = car.child(mirror))
                if (auto* c = m->getComponent<render::CameraView>()) c->setEnabled(false);
        car.setActive(i == 0);
        cabins.emplace_back(&car);
    }
    auto& models = lightsim::BoGanModels::main();
    for (std::size_t i = 0; i < std::size(kCabins); ++i) {
        const auto* stalk = models.find(kCabins[i].stalk);
        if (!stalk) continue;
        models.add(kCabins[i].stalk, [make = *stalk, cabins, i](scene::Scene& s) -> scene::SceneObject& {
            for (std::size_t c = 0; c < cabins.size(); ++c)
                if (auto* car = cabins[c].get()) car->setActive(c == i);
            return make(s);
        });
    }

    auto& front = scene.addRoot("Lamps");
    auto& controllerObject = scene.addRoot("LightSimulation");
    auto& controller = controllerObject.addComponent<lightsim::LightSimulation>();
    controller.NearLight = lamp(front, "NearLight", {0, kLampHeight, 0}, kLowBeam);
    controller.FarLight = lamp(front, "FarLight", {0, kLampHeight + 0.02f, 0}, kHighBeam);
    controller.WidthLightLeft = lamp(front, "WidthLightLeft", {-kLampSpread, kLampHeight, 0}, kWidthLamp);
    controller.WidthLightRight = lamp(front, "WidthLightRight", {kLampSpread, kLampHeight, 0}, kWidthLamp);

    // The driver's view, which never sees the stalk model.
    auto& viewObject = scene.addRoot("MainCamera");
    auto& seat = viewObject.addComponent<SeatView>();
    seat.cabins = cabins;
    seat.lamps = Handle<scene::SceneObject>(&front);
    seat.frontZ = dims.frontZ();
    auto& view = viewObject.addComponent<render::CameraView>();
    view.settings.fieldOfView = 58;
    view.settings.nearPlane = 0.05f;
    view.settings.farPlane = 600;
    view.settings.layerMask = ~(1u << scene::Layers::Indicator);
    view.settings.shadows = false;

    // The cabin's fill light; every car stands on the same spot, so one serves them all.
    auto& cabinLamp = scene.addRoot("CabinLight");
    cabinLamp.setPose(carPose.position + dims.driverEye + kCabinLampOffset,
                      lookRotation(glm::normalize(kCabinLampAim)));
    auto& cabinLight = cabinLamp.addComponent<render::SpotLightView>();
    cabinLight.light.range = kCabinLampRange;
    cabinLight.light.outerAngle = 70;
    cabinLight.light.innerAngle = 45;
    cabinLight.light.intensity = kCabinLampIntensity;
    cabinLight.light.colour = kCabinLampColour;

    // The stalk's own camera and lamp; it draws once the drill gives it its picture.
    auto& stalkEye = scene.addRoot("BoGanCamera");
    stalkEye.setPosition(kStalkHinge + kStalkCameraOffset);
    auto& stalkCamera = stalkEye.addComponent<render::CameraView>();
    stalkCamera.settings.fieldOfView = kStalkCameraFov;
    stalkCamera.settings.nearPlane = 0.2f;
    stalkCamera.settings.farPlane = 5;
    stalkCamera.settings.layerMask = 1u << scene::Layers::Indicator;
    stalkCamera.settings.clear = render::ClearMode::Colour;
    stalkCamera.settings.clearColour = {0, 0, 0, 0};
    stalkCamera.settings.fog = false;
    stalkCamera.settings.shadows = false;
    stalkCamera.depth = -1;
    stalkCamera.setEnabled(false);
    controller.BoGanCamera = Handle<render::CameraView>(&stalkCamera);
    auto& stalkLamp = scene.addRoot("BoGanLight");
    stalkLamp.setPose(kStalkHinge + Vec3(0.25f, 0.6f, -1.0f), lookRotation(Vec3(-0.55f, -0.6f, 1.0f)));
    auto& stalkLight = stalkLamp.addComponent<render::SpotLightView>();
    stalkLight.light.range = 4;
    stalkLight.light.outerAngle = 50;
    stalkLight.light.innerAngle = 35;
    stalkLight.light.intensity = kStalkLampIntensity;

    // The screen, the four sound channels and the spoken lines.
    auto& screen = scene.addRoot("LightSimulationUI");
    controller.UiDocument = Handle<UiDocumentView>(
        &screen.addComponent<UiDocumentView>("ui/lightsim/lightsimulation.xml", "LightSimulation"));
    controller.UiDataRef = AssetRef{"lightsimulationdata"};
    auto& sounds = scene.addRoot("Audio");
    controller.questionAudio = &sounds.addChild("Question").addComponent<lightsim::LightSimulationAudio>();
    auto& check = sounds.addChild("CheckResult").addComponent<lightsim::LightSimulationCheckResultAudio>();
    check.correctClip = lightsim::LightSimulationSounds::Correct();
    check.wrongClip = lightsim::LightSimulationSounds::Wrong();
    controller.checkResultAudio = &check;
    auto& click = sounds.addChild("SoundEffect").addComponent<lightsim::LightSimulationSoundEffectAudio>();
    click.audioClip = lightsim::LightSimulationSounds::ControlClick();
    controller.soundEffectAudio = &click;
    auto& tick = sounds.addChild("TurnLight").addComponent<lightsim::LightSimulationTurnLightAudio>();
    tick.audioClip = lightsim::LightSimulationSounds::TurnTick();
    controller.turnLightAudio = &tick;
    auto& lines = sounds.addComponent<lightsim::LightSimulationAudioData>();
    lines.Load(assets::AssetStore::main());
    controller.audioData = &lines;
}

}  // namespace vesk::content
