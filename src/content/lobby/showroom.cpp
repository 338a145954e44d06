#include "content/lobby/showroom.h"

#include "content/lobby/lobby_scene.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "content/cars/car_model.h"
#include "content/cars/car_rig.h"
#include "content/grounds/sign_text.h"
#include "engine/animation/spline.h"
#include "engine/core/log.h"
#include "engine/physics/scene/rigidbody.h"
#include "engine/render/image.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/scene/camera_view.h"
#include "engine/render/scene/lights.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "vehicle/cameras/camera_brain_view.h"

namespace vesk::content {

namespace {
using render::Material;
using render::Mesh;
using render::MeshBuilder;
using render::MeshRenderer;
using scene::SceneObject;

// The room, in metres, round the C1/C2 spot at the origin; cars face +z, towards the cameras.
constexpr float kHalfWidth = 15.0f;  // x from -15 to 15
constexpr float kBackZ = -13.0f;     // back wall
constexpr float kFrontZ = 16.0f;     // behind the cameras
constexpr float kCeiling = 6.0f;     // m above the floor
constexpr float kFloorTile = 1.2f;   // m a side of a floor tile
constexpr float kFloorThick = 1.0f;  // m of floor collider below y 0
constexpr float kWallThick = 0.2f;   // m
constexpr float kSkirting = 0.12f;   // m, the glowing strip along the foot of the walls

// The turntables are flush with the floor, so that the floor stays level under the wheels.
constexpr float kDiscRadius = 2.75f;      // m, under the saloon
constexpr float kRimWidth = 0.09f;        // m, the glowing ring round a stage
constexpr float kInlayTop = 0.004f;       // m above the floor, drawn with a depth bias
constexpr Vec2 kTruckStage{3.6f, 10.6f};  // m, under the lorry

constexpr float kTapMargin = 0.04f;  // m the tap collider stands out of the body collider

// The cameras: the overview flies an arc in front of the cars; both look at a point between car and truck.
constexpr Vec3 kLookAt{-4.4f, 1.2f, -2.6f};
constexpr float kOverallFieldOfView = 42.0f;  // degrees, vertical
constexpr float kCarFieldOfView = 46.0f;      // degrees, vertical
constexpr Vec3 kCarCameraAt{4.2f, 1.25f, 4.9f};
constexpr Vec3 kCarCameraLook{-3.5f, 1.0f, -0.6f};
constexpr float kBlendTime = 1.2f;  // s between the two

// The theme's colours.
constexpr Vec4 kBrandBlue{0x2A / 255.0f, 0x82 / 255.0f, 0xE4 / 255.0f, 1};
constexpr Vec4 kWallColour{0.93f, 0.95f, 0.98f, 1};
constexpr Vec4 kAccentWall{0.78f, 0.87f, 0.98f, 1};
constexpr Vec3 kWallGlow{0.30f, 0.31f, 0.33f};  // the walls' own light, as if lit evenly by the room

Vec4 unpack(std::uint32_t rgba) {
    return {static_cast<float>((rgba >> 24) & 0xFF) / 255, static_cast<float>((rgba >> 16) & 0xFF) / 255,
            static_cast<float>((rgba >> 8) & 0xFF) / 255, static_cast<float>(rgba & 0xFF) / 255};
}

std::shared_ptr<Material> lit(Vec4 colour, float specular = 0.1f, float glossiness = 8.0f) {
    auto m = std::make_shared<Material>();
    m->colour = colour;
    m->setFloat("specular", specular);
    m->setFloat("glossiness", glossiness);
    return m;
}

std::shared_ptr<Material> glow(Vec4 colour) {
    auto m = std::make_shared<Material>();
    m->shading = render::Shading::Unlit;
    m->colour = colour;
    m->castsShadow = false;
    return m;
}

void draw(SceneObject& o, MeshBuilder& b, std::shared_ptr<Material> m) {
    o.addComponent<MeshRenderer>(std::make_shared<Mesh>(b.take()), std::move(m), true);
}

/// Large light tiles with thin grout, one tile to the picture.
render::Image floorTile() {
    constexpr int kSize = 128;  // px
    constexpr int kGrout = 2;   // px
    render::Image image{kSize, kSize, std::vector<std::uint8_t>(kSize * kSize * 4)};
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            bool grout = x < kGrout || y < kGrout;
            // A faint diagonal sheen keeps a tile from reading as flat paint.
            float sheen = 0.03f * static_cast<float>((x + y) % kSize) / kSize;
            float v = grout ? 0.72f : 0.95f - sheen;
            auto* p = &image.pixels[static_cast<std::size_t>((y * kSize + x) * 4)];
            p[0] = p[1] = static_cast<std::uint8_t>(v * 255);
            p[2] = static_cast<std::uint8_t>(std::min(1.0f, v + 0.01f) * 255);
            p[3] = 255;
        }
    return image;
}

void lighting(scene::Scene& scene) {
    auto& env = scene.addRoot("Lighting").addComponent<render::SceneLighting>().environment;
    // A soft key from high up, for the cars' shadows; the room itself is lit by its sky light and the spots.
    env.sun.direction = glm::normalize(Vec3(0.25f, -1.0f, -0.35f));
    env.sun.intensity = 0.55f;
    env.sun.colour = {1.0f, 0.98f, 0.95f};
    env.sun.shadowDistance = 30.0f;
    env.sun.shadowStrength = 0.45f;
    env.sky.skyLight = {0.70f, 0.72f, 0.76f};
    env.sky.groundLight = {0.42f, 0.42f, 0.44f};
    env.sky.zenith = {0.92f, 0.95f, 0.99f};
    env.sky.horizon = {0.92f, 0.95f, 0.99f};
    env.sky.ground = {0.90f, 0.91f, 0.93f};
    env.sky.sunDisc = false;
    env.fog.enabled = false;
}

void floor(SceneObject& room) {
    auto& f = room.addChild("Floor");
    MeshBuilder b;
    b.place(Transform{{0, 0, (kBackZ + kFrontZ) / 2}});
    b.planeGrid({2 * kHalfWidth, kFrontZ - kBackZ}, 5.0f);
    auto m = lit({0.86f, 0.87f, 0.90f, 1}, 0.7f, 64.0f);
    m->texture = std::make_shared<render::Texture>(floorTile());
    m->setVector("uvScale", {1 / kFloorTile, 1 / kFloorTile, 0, 0});
    m->castsShadow = false;
    draw(f, b, m);
    auto& collider = f.addChild("Collider");
    collider.setLocalPosition({0, -kFloorThick / 2, (kBackZ + kFrontZ) / 2});
    collider.addComponent<physics::BoxCollider>(Vec3(kHalfWidth, kFloorThick / 2, (kFrontZ - kBackZ) / 2));
}

void walls(SceneObject& room) {
    auto& w = room.addChild("Walls");
    const float depth = kFrontZ - kBackZ, midZ = (kBackZ + kFrontZ) / 2;
    MeshBuilder b;
    b.colour(kWallColour);
    b.place(Transform{{0, kCeiling / 2, kBackZ - kWallThick / 2}});
    b.box({2 * kHalfWidth, kCeiling, kWallThick});
    for (float side : {-1.0f, 1.0f}) {
        b.place(Transform{{side * (kHalfWidth + kWallThick / 2), kCeiling / 2, midZ}});
        b.box({kWallThick, kCeiling, depth});
    }
    b.place(Transform{{0, kCeiling / 2, kFrontZ + kWallThick / 2}});
    b.box({2 * kHalfWidth, kCeiling, kWallThick});
    // A softly coloured bay behind the cars, standing out of the back wall.
    b.colour(kAccentWall);
    b.place(Transform{{-1.2f, kCeiling / 2, kBackZ + 0.1f}});
    b.box({17.0f, kCeiling, 0.2f});
    auto walls = lit({1, 1, 1, 1}, 0.05f, 4.0f);
    walls->emission = kWallGlow;
    walls->castsShadow = false;
    draw(w, b, walls);

    MeshBuilder ceiling;
    ceiling.colour({0.97f, 0.97f, 0.98f, 1});
    ceiling.place(Transform{{0, kCeiling + kWallThick / 2, midZ}});
    ceiling.box({2 * kHalfWidth, kWallThick, depth});
    draw(w.addChild("Ceiling"), ceiling, glow({0.86f, 0.88f, 0.92f, 1}));

    // Glowing strips along the foot of the walls and round the coloured bay.
    MeshBuilder strips;
    strips.place(Transform{{0, kSkirting / 2, kBackZ + 0.21f}});
    strips.box({2 * kHalfWidth, kSkirting, 0.02f});
    for (float side : {-1.0f, 1.0f}) {
        strips.place(Transform{{side * (kHalfWidth - 0.01f), kSkirting / 2, midZ}});
        strips.box({0.02f, kSkirting, depth});
        strips.place(Transform{{-1.2f + side * 8.5f, kCeiling / 2, kBackZ + 0.21f}});
        strips.box({0.08f, kCeiling, 0.02f});
    }
    draw(w.addChild("Skirting"), strips, glow(kBrandBlue));
}

/// A tall window on the left wall, with the day outside and white mullions.
void window(SceneObject& room) {
    auto& w = room.addChild("Window");
    constexpr float kBottom = 0.9f, kTop = 5.2f, kFromZ = -10.5f, kToZ = 9.0f;  // m
    constexpr int kPanes = 6;
    const float x = -kHalfWidth + 0.02f;
    MeshBuilder glass;
    glass.colour({0.72f, 0.86f, 1.0f, 1});
    glass.place(Transform{{x, (kBottom + kTop) / 2, (kFromZ + kToZ) / 2}});
    glass.box({0.01f, kTop - kBottom, kToZ - kFromZ});
    draw(w, glass, glow({1, 1, 1, 1}));
    MeshBuilder frame;
    frame.colour({1, 1, 1, 1});
    for (int i = 0; i <= kPanes; ++i) {
        float z = kFromZ + (kToZ - kFromZ) * static_cast<float>(i) / kPanes;
        frame.place(Transform{{x + 0.06f, (kBottom + kTop) / 2, z}});
        frame.box({0.1f, kTop - kBottom, 0.12f});
    }
    for (float y : {kBottom, kTop, 3.6f}) {
        frame.place(Transform{{x + 0.06f, y, (kFromZ + kToZ) / 2}});
        frame.box({0.1f, 0.12f, kToZ - kFromZ});
    }
    auto m = lit({1, 1, 1, 1}, 0.3f, 16.0f);
    m->castsShadow = false;
    draw(w.addChild("Frame"), frame, m);
}

/// Light strips across the ceiling, and the spot lights on the two cars.
void lights(SceneObject& room) {
    auto& l = room.addChild("Lights");
    MeshBuilder strips;
    for (float z = kBackZ + 2.0f; z < kFrontZ; z += 3.5f) {
        strips.place(Transform{{0, kCeiling - 0.03f, z}});
        strips.box({2 * kHalfWidth - 3.0f, 0.06f, 0.28f});
    }
    draw(l.addChild("CeilingStrips"), strips, glow({1, 1, 1, 1}));

    struct Spot {
        Vec3 at, aim;
        float intensity;
    };
    const Spot spots[] = {
        {{3.5f, 5.6f, 4.5f}, kCarSpotC1C2 + Vec3(0, 0.6f, 0), 1.3f},
        {{-4.0f, 5.6f, 3.5f}, kCarSpotC1C2 + Vec3(0, 0.6f, -0.5f), 0.7f},
        {{1.5f, 5.6f, -2.0f}, kCarSpotB2 + Vec3(0, 1.2f, -1.0f), 1.1f},
        {{-6.0f, 5.6f, -6.0f}, kCarSpotB2 + Vec3(0, 1.2f, -3.0f), 0.8f},
    };
    // White cans like the ceiling, each with a lit lens under it, so that they read as lamps from the floor.
    MeshBuilder cans, lenses;
    cans.colour({0.86f, 0.88f, 0.92f, 1});
    int n = 0;
    for (const Spot& s : spots) {
        auto& o = l.addChild("Spot" + std::to_string(++n));
        o.setPose(s.at, lookRotation(s.aim - s.at));
        auto& view = o.addComponent<render::SpotLightView>();
        view.light.colour = {1.0f, 0.97f, 0.92f};
        view.light.intensity = s.intensity;
        view.light.range = 16.0f;
        view.light.outerAngle = 34.0f;
        view.light.innerAngle = 18.0f;
        cans.place(Transform{{s.at.x, kCeiling - 0.15f, s.at.z}});
        cans.cylinder(0.16f, 0.3f, 12);
        lenses.place(Transform{{s.at.x, kCeiling - 0.305f, s.at.z}});
        lenses.cylinder(0.13f, 0.01f, 12);
    }
    auto m = lit({1, 1, 1, 1}, 0.5f, 24.0f);
    m->castsShadow = false;
    draw(l.addChild("Cans"), cans, m);
    draw(l.addChild("Lenses"), lenses, glow({1, 0.97f, 0.9f, 1}));
}

/// The stages, flush with the floor: a dark turntable disc under the saloon and a long plinth under the lorry, each
/// with a glowing rim.
void stages(SceneObject& room, const CarDimensions& truck) {
    auto& s = room.addChild("Stages");
    auto inlay = [](float bias) {
        auto m = lit({0.16f, 0.18f, 0.22f, 1}, 0.8f, 48.0f);
        m->depthBias = bias;
        m->castsShadow = false;
        return m;
    };
    auto rim = [](float bias) {
        auto m = glow(kBrandBlue);
        m->depthBias = bias;
        return m;
    };
    const Vec3 plinth{kCarSpotB2.x, 0, kCarSpotB2.z + (truck.frontZ() + truck.backZ()) / 2};
    {
        MeshBuilder b;
        b.place(Transform{plinth + Vec3(0, kInlayTop / 2, 0)});
        b.roundedBox({kTruckStage.x + 2 * kRimWidth, kInlayTop, kTruckStage.y + 2 * kRimWidth}, 0.002f, 1);
        draw(s.addChild("TruckRim"), b, rim(1));
        MeshBuilder top;
        top.place(Transform{plinth + Vec3(0, kInlayTop, 0)});
        top.box({kTruckStage.x, kInlayTop, kTruckStage.y});
        draw(s.addChild("TruckStage"), top, inlay(2));
    }
    {
        constexpr int kSegments = 48;
        MeshBuilder b;
        b.place(Transform{Vec3(kCarSpotC1C2.x, 2 * kInlayTop, kCarSpotC1C2.z)});
        b.cylinder(kDiscRadius + kRimWidth, kInlayTop, kSegments);
        draw(s.addChild("TurntableRim"), b, rim(3));
        MeshBuilder top;
        top.place(Transform{Vec3(kCarSpotC1C2.x, 2.5f * kInlayTop, kCarSpotC1C2.z)});
        top.cylinder(kDiscRadius, kInlayTop, kSegments);
        draw(s.addChild("Turntable"), top, inlay(4));
    }
}

/// The brand on a lit backdrop in the coloured bay, lettered with the UI's fonts.
void brand(SceneObject& room) {
    auto& o = room.addChild("Brand");
    constexpr float kHeight = 1.9f;               // m, the board
    constexpr float kCentreY = 3.9f;              // m
    constexpr float kFallbackWidth = 5.0f;        // m, when no font is found
    constexpr std::uint32_t kBoard = 0xFFFFFFFF;  // RGBA
    constexpr std::uint32_t kInk = 0x2A82E4FF;    // RGBA
    auto fonts = text::findFonts();
    std::shared_ptr<Material> face;
    float width = kFallbackWidth;
    if (fonts.fonts) {
        text::FontLibrary library(*fonts.fonts);
        render::Image image =
            drawSignText(library, "Vesk学车", {.pixelSize = 160, .padding = 48, .ink = kInk, .board = kBoard});
        width = kHeight * static_cast<float>(image.width) / static_cast<float>(image.height);
        face = glow({1, 1, 1, 1});
        face->texture = std::make_shared<render::Texture>(image, render::TextureSettings{.repeat = false});
    } else {
        log::warn("Showroom brand without lettering: {}", fonts.error);
        face = glow(unpack(kBoard));
    }
    // A quad facing the room (+z); seen from the cars' side, the picture's left edge is at +x.
    const Vec3 c{kLookAt.x, kCentreY, kBackZ + 0.25f};
    const float hw = width / 2, hh = kHeight / 2;
    render::MeshData quad;
    quad.positions = {c + Vec3(hw, hh, 0), c + Vec3(-hw, hh, 0), c + Vec3(-hw, -hh, 0), c + Vec3(hw, -hh, 0)};
    quad.normals.assign(4, kForward);
    quad.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    quad.indices = {0, 1, 2, 0, 2, 3};
    o.addComponent<MeshRenderer>(std::make_shared<Mesh>(std::move(quad)), face, true);
    MeshBuilder edge;
    edge.place(Transform{{kLookAt.x, kCentreY, kBackZ + 0.23f}});
    edge.box({width + 0.16f, kHeight + 0.16f, 0.02f});
    draw(o.addChild("Edge"), edge, glow(kBrandBlue));
}

/// Tall plants in white pots along the back wall, either side of the bay.
void plants(SceneObject& room) {
    auto& o = room.addChild("Plants");
    constexpr float kPotRadius = 0.32f, kPotHeight = 0.6f;  // m
    const Vec3 places[] = {{-11.5f, 0, -11.6f}, {-13.5f, 0, -9.0f}, {8.6f, 0, -11.6f}, {12.8f, 0, -11.4f}};
    MeshBuilder pots, leaves;
    pots.colour({0.96f, 0.96f, 0.97f, 1});
    leaves.colour({0.30f, 0.66f, 0.40f, 1});
    int n = 0;
    for (Vec3 p : places) {
        const float scale = 1.0f + 0.15f * static_cast<float>(n++ % 3);
        pots.place(Transform{p + Vec3(0, kPotHeight / 2, 0)});
        pots.cylinder(kPotRadius, kPotHeight, 16);
        leaves.place(
            Transform{p + Vec3(0, kPotHeight + 0.55f * scale, 0), identityQuat(), Vec3(0.55f, 1.0f, 0.55f) * scale});
        leaves.sphere(0.7f, 12, 8);
        leaves.place(Transform{p + Vec3(0.15f, kPotHeight + 1.25f * scale, -0.05f), identityQuat(),
                               Vec3(0.4f, 0.7f, 0.4f) * scale});
        leaves.sphere(0.7f, 12, 8);
    }
    draw(o.addChild("Pots"), pots, lit({1, 1, 1, 1}, 0.4f, 24.0f));
    draw(o.addChild("Leaves"), leaves, lit({1, 1, 1, 1}, 0.15f, 8.0f));
}

SceneObject& spot(scene::Scene& scene, const char* name, Vec3 at) {
    auto& o = scene.addRoot(name);
    o.setPose(at, identityQuat());
    return o;
}

animation::VirtualCamera& virtualCamera(SceneObject& rig, const char* name, CameraBrainView& brain, int priority,
                                        float fieldOfView) {
    auto& camera = rig.addChild(name).addComponent<VirtualCameraObject>(brain).camera;
    camera.priority = priority;
    camera.fieldOfView = fieldOfView;
    camera.lookAt([] { return std::optional<Transform>(Transform{kLookAt}); });
    camera.setEnabled(true);
    return camera;
}

/// The overview's dolly: an arc in front of the cars from the right to the left, rising a little.
std::shared_ptr<animation::Spline> overviewPath() {
    constexpr int kPoints = 5;
    constexpr float kRadius = 12.5f;              // m round the look-at point
    constexpr float kFrom = 38.0f, kTo = -30.0f;  // degrees right of straight ahead
    constexpr float kLow = 2.4f, kHigh = 3.4f;    // m above the floor at the ends
    std::vector<Vec3> points;
    for (int i = 0; i < kPoints; ++i) {
        float f = static_cast<float>(i) / (kPoints - 1);
        float a = glm::radians(kFrom + (kTo - kFrom) * f);
        points.push_back(
            {kLookAt.x + kRadius * std::sin(a), kLow + (kHigh - kLow) * f, kLookAt.z + kRadius * std::cos(a)});
    }
    return std::make_shared<animation::Spline>(animation::Spline::fromPoints(points, false));
}
}  // namespace

void addCarTapCollider(scene::SceneObject& car, const CarDimensions& dims) {
    const float bottom = dims.bodyBottom - kTapMargin;
    const float height = dims.height - dims.bodyBottom + 2 * kTapMargin;
    auto& tap = car.addChild(kCarTapName);
    tap.setLocalPosition({0, bottom + height / 2, (dims.frontZ() + dims.backZ()) / 2});
    tap.addComponent<physics::BoxCollider>(Vec3(dims.width / 2 + kTapMargin, height / 2, dims.length / 2 + kTapMargin));
}

Showroom buildShowroom(scene::Scene& scene) {
    lighting(scene);
    auto& room = scene.addRoot("Showroom");
    floor(room);
    walls(room);
    window(room);
    lights(room);
    stages(room, CarDimensions::lorry());
    brand(room);
    plants(room);

    Showroom out;
    out.carSpot = &spot(scene, "CarSpotC1C2", kCarSpotC1C2);
    out.truckSpot = &spot(scene, "CarSpotB2", kCarSpotB2);

    auto& eye = scene.addRoot("MainCamera");
    auto& view = eye.addComponent<render::CameraView>();
    view.settings.fieldOfView = kOverallFieldOfView;
    view.settings.nearPlane = 0.1f;
    view.settings.farPlane = 100.0f;
    out.brain = &eye.addComponent<CameraBrainView>();
    out.brain->brain.defaultBlend.time = kBlendTime;

    auto& rig = scene.addRoot("LobbyCameras");
    out.overallCamera = &virtualCamera(rig, "OverallCamera", *out.brain, kOverallCameraPriority, kOverallFieldOfView);
    out.overallCamera->setDolly(overviewPath());
    out.overallCamera->pathPosition = 0;
    rig.addChild("DollyTrack");
    out.carCamera = &virtualCamera(rig, "CarCamera", *out.brain, kCarCameraBehind, kCarFieldOfView);
    out.carCamera->pose.position = kCarCameraAt;
    out.carCamera->lookAt([] { return std::optional<Transform>(Transform{kCarCameraLook}); });
    return out;
}

Showroom buildShowroomScene(scene::Scene& scene, bool closeUp) {
    Showroom room = buildShowroom(scene);
    const CarDimensions saloon = CarDimensions::saloon(), lorry = CarDimensions::lorry();
    auto& car = buildCar(scene, "CarSaloonH", saloon, Transform{kCarSpotC1C2});
    addSaloonLooks(car, {.gate = ManualGearType::H});
    addCarTapCollider(car, saloon);
    auto& truck = buildCar(scene, "CarLorry", lorry, Transform{kCarSpotB2});
    addLorryLooks(truck);
    addCarTapCollider(truck, lorry);
    // Nobody looks from these cars here.
    for (auto* c : {&car, &truck})
        for (const char* mirror : {"RearMirrorLeft", "RearMirrorRight"})
            if (auto* m = c->child(mirror))
                if (auto* v = m->getComponent<render::CameraView>()) v->setEnabled(false);
    if (closeUp)
        room.carCamera->priority = kCarCameraAhead;
    else
        flyShowroomCamera(scene, room);
    return room;
}

}  // namespace vesk::content
