#include "content/cars/car_model.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "content/cars/sign_picture.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/scene/lights.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "foundation/data/context.h"
#include "vehicle/mirrors/rear_mirror_camera.h"
#include "vehicle/physics/vehicle_controller.h"

namespace vesk::content {

namespace {

using render::Material;
using render::Mesh;
using render::MeshBuilder;
using render::MeshData;
using render::MeshRenderer;

constexpr std::array<const char*, 4> kWheelObjects{"WheelFrontLeft", "WheelFrontRight", "WheelBackLeft",
                                                   "WheelBackRight"};
constexpr const char* kDefaultCarPrefix = "CarDefault";

// Colours of the parts that every car shares.
constexpr Vec4 kTrim{0.09f, 0.1f, 0.11f, 1};
constexpr Vec4 kRubber{0.07f, 0.07f, 0.075f, 1};
constexpr Vec4 kAlloy{0.74f, 0.76f, 0.79f, 1};
constexpr Vec4 kChrome{0.85f, 0.87f, 0.9f, 1};
constexpr Vec4 kHeadLens{0.9f, 0.93f, 0.97f, 1};
constexpr Vec4 kIndicatorLens{0.98f, 0.62f, 0.16f, 1};
constexpr Vec4 kPlate{0.97f, 0.8f, 0.12f, 1};
constexpr Vec4 kDash{0.16f, 0.17f, 0.19f, 1};
constexpr Vec4 kDashTop{0.1f, 0.105f, 0.115f, 1};
constexpr Vec4 kUpholstery{0.3f, 0.31f, 0.33f, 1};
constexpr Vec4 kHeadliner{0.78f, 0.77f, 0.74f, 1};
constexpr Vec4 kMirrorGlass{0.62f, 0.7f, 0.78f, 1};
constexpr Vec4 kMirrorSky{0.66f, 0.78f, 0.93f, 1};
constexpr Vec4 kMirrorGround{0.36f, 0.4f, 0.38f, 1};
constexpr float kMirrorSkyShare = 0.55f;  // of a door mirror's glass, above its reflected horizon
constexpr Vec4 kGaugeFace{0.03f, 0.03f, 0.04f, 1};
constexpr Vec4 kGaugeMark{0.93f, 0.95f, 0.97f, 1};
constexpr Vec4 kNeedle{0.95f, 0.3f, 0.2f, 1};
constexpr Vec4 kWheelMark{0.96f, 0.65f, 0.14f, 1};
// Glass seen from outside holds back the lit cabin as tinted glass does; from inside it stays nearly clear.
constexpr Vec4 kGlassOutside{0.24f, 0.32f, 0.4f, 0.6f};
constexpr Vec4 kGlassInside{0.5f, 0.62f, 0.72f, 0.08f};
constexpr Vec4 kTailLens{0.62f, 0.05f, 0.06f, 1};
constexpr Vec3 kBrakeGlow{1.4f, 0.08f, 0.06f};
constexpr Vec4 kLampGlow{1.0f, 0.98f, 0.9f, 1};

constexpr float kHeadLampRange = 45.0f;     // m
constexpr float kHeadLampIntensity = 2.5f;  // of the sun's 1
constexpr float kHeadLampDip = 4.0f;        // degrees the beams point down
constexpr float kTyreWidth = 0.205f;        // m
constexpr float kRimShare = 0.62f;          // of the wheel radius
// m: further off, the cabin behind the tinted glass is a few pixels, and it is not drawn
constexpr float kCabinSeenWithin = 50.0f;
constexpr int kTyreSegments = 18;
constexpr int kRimSegments = 12;
constexpr int kRimSpokes = 5;
constexpr float kWheelMarkWidth = 0.022f;  // m along the steering wheel's rim
constexpr float kPanelGap = 0.006f;        // m, door shut lines
constexpr float kProud = 0.004f;           // m that trim stands off the panel it sits on

struct Materials {
    std::shared_ptr<Material> body;  // vertex colours on white: paint, trim, chrome, lenses
    std::shared_ptr<Material> cabin;
    std::shared_ptr<Material> glass;
    std::shared_ptr<Material> brakeLamp;
    std::shared_ptr<Material> glow;
    std::shared_ptr<Material> sign;
};

Materials makeMaterials(const std::string& signText) {
    Materials m;
    m.body = std::make_shared<Material>();
    m.body->setFloat("specular", 0.6f);
    m.body->setFloat("glossiness", 48.0f);
    m.cabin = std::make_shared<Material>();
    m.cabin->setFloat("specular", 0.1f);
    m.cabin->doubleSided = true;
    m.glass = std::make_shared<Material>();
    m.glass->transparent = true;
    m.glass->castsShadow = false;
    m.glass->setFloat("specular", 1.0f);
    m.glass->setFloat("glossiness", 96.0f);
    m.brakeLamp = std::make_shared<Material>();
    m.brakeLamp->colour = kTailLens;
    m.brakeLamp->setFloat("specular", 0.8f);
    m.glow = std::make_shared<Material>();
    m.glow->shading = render::Shading::Unlit;
    m.glow->colour = kLampGlow;
    m.glow->castsShadow = false;
    m.sign = std::make_shared<Material>();
    m.sign->texture = signTexture(signText);
    m.sign->castsShadow = false;
    return m;
}

/// The rig's measurements, read from its points.
struct RigPoints {
    float frontZ = 0, backZ = 0, halfWidth = 0;
    std::array<Vec3, 4> hubs{};
    float wheelRadius = 0;
    Vec3 eye{0};
    Vec3 mirrorLeft{0}, mirrorRight{0};
    Vec3 headLightLeft{0}, headLightRight{0};
    Vec3 bonnetEdge{0};
    Vec3 wiperRoot{0};
};

scene::SceneObject& need(scene::SceneObject& parent, const char* name) {
    auto* o = parent.child(name);
    if (!o) throw std::runtime_error(std::string("the car has no \"") + name + "\" under \"" + parent.name() + "\"");
    return *o;
}

/// A point of the tree in the root's frame.
Vec3 inRoot(scene::SceneObject& root, scene::SceneObject& o) {
    return root.inverseTransformPoint(o.position());
}

RigPoints readRig(scene::SceneObject& root) {
    RigPoints p;
    auto& pivots = need(root, "Pivots");
    auto at = [&](const char* name) { return inRoot(root, need(pivots, name)); };
    p.frontZ = at("PivotFront").z;
    p.backZ = at("PivotBack").z;
    p.halfWidth = (at("PivotRight").x - at("PivotLeft").x) / 2;
    for (std::size_t i = 0; i < kWheelObjects.size(); ++i) p.hubs[i] = inRoot(root, need(root, kWheelObjects[i]));
    p.wheelRadius = p.hubs[0].y;
    p.eye = inRoot(root, need(root, "InVehicleCameraPos"));
    need(need(root, "InVehicleCameraPos"), "Aim");
    p.mirrorLeft = inRoot(root, need(root, "RearMirrorLeft"));
    p.mirrorRight = inRoot(root, need(root, "RearMirrorRight"));
    p.headLightLeft = at("HeadLightLeft");
    p.headLightRight = at("HeadLightRight");
    p.bonnetEdge = at("EngineCoverLeftEdge");
    p.wiperRoot = at("RightWiperRoot");
    need(root, "Body");
    return p;
}

// --- Geometry helpers ---------------------------------------------------------------------------------------------

/// A flat quad a-b-c-d (in order round its edge) whose front faces `towards`.
void quad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 towards, Vec4 colour) {
    Vec3 n = glm::cross(b - a, c - a);
    if (glm::length(n) < 1e-9f) n = glm::cross(c - a, d - a);
    n = glm::normalize(n);
    bool flip = glm::dot(n, towards) < 0;
    if (flip) n = -n;
    auto base = static_cast<std::uint32_t>(m.positions.size());
    for (Vec3 p : {a, b, c, d}) {
        m.positions.push_back(p);
        m.normals.push_back(n);
        m.uvs.push_back(Vec2(p.x + p.z, p.y));
        m.colours.push_back(colour);
    }
    if (flip)
        m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    else
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

/// A box `thickness` square in section running from `a` to `b`.
void beam(MeshBuilder& b, Vec3 from, Vec3 to, Vec2 thickness, Vec4 colour, Vec3 up = kUp) {
    Vec3 dir = to - from;
    float length = glm::length(dir);
    if (length < 1e-5f) return;
    Vec3 side = glm::cross(up, dir);
    Vec3 useUp = glm::length(side) < 1e-5f ? kForward : up;
    b.colour(colour).place(Transform{(from + to) * 0.5f, lookRotation(dir / length, useUp)});
    b.box({thickness.x, thickness.y, length});
}

void box(MeshBuilder& b, Vec3 centre, Vec3 size, Vec4 colour, Vec3 eulerDegrees = Vec3(0)) {
    b.colour(colour).place(Transform{centre, quatFromEuler(eulerDegrees)});
    b.box(size);
}

void roundedBox(MeshBuilder& b, Vec3 centre, Vec3 size, float radius, Vec4 colour, Vec3 eulerDegrees = Vec3(0),
                int segments = 1) {
    b.colour(colour).place(Transform{centre, quatFromEuler(eulerDegrees)});
    b.roundedBox(size, radius, segments);
}

/// A side profile (z along, y up) pushed across the car, `width` wide, centred on x = `centreX`.
void sideExtrusion(MeshBuilder& b, const std::vector<Vec2>& profile, float width, Vec4 colour, float centreX = 0) {
    b.colour(colour).place(Transform{{centreX, 0, 0}, quatFromEuler({0, -90, 0})});
    b.extrude(profile, width);
}

/// The part of a simple polygon on one side of the line z = `cut` (x of the outline is z): z >= cut when `ahead`.
std::vector<Vec2> clipAlong(const std::vector<Vec2>& outline, float cut, bool ahead) {
    auto inside = [&](Vec2 p) { return ahead ? p.x >= cut : p.x <= cut; };
    std::vector<Vec2> out;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        if (inside(a)) out.push_back(a);
        if (inside(a) != inside(b)) {
            float t = (cut - a.x) / (b.x - a.x);
            out.push_back(a + (b - a) * t);
        }
    }
    return out;
}

/// A body made from its side profile, hollow between `cabinBack` and `cabinFront`: solid ahead and behind, two
/// door-thick walls along the cabin, so that the driver sits in it rather than on it.
void hollowBody(MeshBuilder& b, const std::vector<Vec2>& profile, float halfWidth, float cabinBack, float cabinFront,
                Vec4 colour) {
    constexpr float kWall = 0.06f;  // m, door skin to trim
    sideExtrusion(b, clipAlong(profile, cabinFront, true), 2 * halfWidth, colour);
    sideExtrusion(b, clipAlong(profile, cabinBack, false), 2 * halfWidth, colour);
    for (float side : {-1.0f, 1.0f}) sideExtrusion(b, profile, kWall, colour, side * (halfWidth - kWall / 2));
}

/// Points of a wheel arch in the side profile: the circle of `radius` about the hub (z, y) above `bottom`, from
/// the rear end to the front end of the notch.
void archPoints(std::vector<Vec2>& out, float hubZ, float hubY, float radius, float bottom, int steps, bool frontward) {
    float s = std::clamp((bottom - hubY) / radius, -1.0f, 1.0f);
    float low = std::asin(s);  // angle where the circle meets the bottom line, below the hub
    float start = kPi - low, end = low;
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(frontward ? i : steps - i) / static_cast<float>(steps);
        float a = start + (end - start) * t;
        out.push_back({hubZ + radius * std::cos(a), hubY + radius * std::sin(a)});
    }
}

/// The dark inside of an arch, seen through the notch: a curved strip across the body facing the hub.
void archLiner(MeshData& m, float hubZ, float hubY, float radius, float bottom, float halfWidth, int steps) {
    float low = std::asin(std::clamp((bottom - hubY) / radius, -1.0f, 1.0f));
    float start = kPi - low, end = low;
    for (int i = 0; i < steps; ++i) {
        float a0 = start + (end - start) * static_cast<float>(i) / static_cast<float>(steps);
        float a1 = start + (end - start) * static_cast<float>(i + 1) / static_cast<float>(steps);
        Vec3 p0{0, hubY + radius * std::sin(a0), hubZ + radius * std::cos(a0)};
        Vec3 p1{0, hubY + radius * std::sin(a1), hubZ + radius * std::cos(a1)};
        Vec3 hub{0, hubY, hubZ};
        Vec3 inward = hub - (p0 + p1) * 0.5f;
        Vec3 x{halfWidth, 0, 0};
        quad(m, p0 - x, p0 + x, p1 + x, p1 - x, inward, kTrim);
    }
}

/// A station of a glasshouse: at `z`, the belt at `belt` (half-width `beltHalf`), the roof edge at `top`
/// (half-width `topHalf`).
struct Station {
    float z;
    float belt;
    float top;
    float beltHalf;
    float topHalf;
    Vec3 beltPoint(float side) const { return {side * beltHalf, belt, z}; }
    Vec3 topPoint(float side) const { return {side * topHalf, top, z}; }
};

/// The glass of a glasshouse with four stations: windscreen (0 to 1), side windows (all), back window (2 to 3).
void glasshouseGlass(MeshData& glass, const std::array<Station, 4>& s, bool backWindow) {
    Vec3 inside{0, (s[1].belt + s[1].top) / 2, (s[1].z + s[2].z) / 2};
    auto face = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
        const Vec3 out = (a + c) * 0.5f - inside;
        quad(glass, a, b, c, d, out, kGlassOutside);
        quad(glass, a, b, c, d, -out, kGlassInside);
    };
    face(s[0].topPoint(-1), s[0].topPoint(1), s[1].topPoint(1), s[1].topPoint(-1));
    if (backWindow) face(s[2].topPoint(-1), s[2].topPoint(1), s[3].topPoint(1), s[3].topPoint(-1));
    for (float side : {-1.0f, 1.0f})
        for (int i = 0; i < 3; ++i)
            face(s[i].beltPoint(side), s[i + 1].beltPoint(side), s[i + 1].topPoint(side), s[i].topPoint(side));
}

/// A roof between two stations, crowned across the car, painted outside and lined inside.
void crownedRoof(MeshData& outside, MeshData& lining, const Station& front, const Station& back, float crown,
                 Vec4 paint) {
    constexpr int kAcross = 6;
    auto at = [&](const Station& s, int i) {
        float u = -1 + 2 * static_cast<float>(i) / kAcross;
        return Vec3{u * s.topHalf, s.top + crown * (1 - u * u), s.z};
    };
    for (int i = 0; i < kAcross; ++i) {
        Vec3 a = at(front, i), b = at(front, i + 1), c = at(back, i + 1), d = at(back, i);
        quad(outside, a, b, c, d, kUp, paint);
        Vec3 drop{0, -0.03f, 0};
        quad(lining, a + drop, b + drop, c + drop, d + drop, -kUp, kHeadliner);
    }
}

/// A road wheel about its hub, axle along x: tyre, rim with spokes on the side `outward` faces, hub cap.
MeshData roadWheel(float radius, float width, float outward, bool dual) {
    MeshBuilder b;
    const float rim = radius * kRimShare;
    Quat axleX = quatFromEuler({0, 0, 90});
    std::vector<float> offsets = dual ? std::vector<float>{-width * 0.52f, width * 0.52f} : std::vector<float>{0};
    for (float off : offsets) {
        b.colour(kRubber).place(Transform{{off, 0, 0}, axleX});
        b.cylinder(radius, width, kTyreSegments);
        b.colour(kAlloy).place(Transform{{off, 0, 0}, axleX});
        b.cylinder(rim, width + 0.01f, kRimSegments);
    }
    const float face = outward * ((dual ? width * 0.52f : 0.0f) + width / 2 + 0.012f);
    for (int i = 0; i < kRimSpokes; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / kRimSpokes;
        Vec3 dir{0, std::sin(a), std::cos(a)};
        beam(b, Vec3(face, 0, 0) + dir * (rim * 0.2f), Vec3(face, 0, 0) + dir * (rim * 0.95f), {0.02f, 0.055f}, kChrome,
             Vec3(1, 0, 0));
    }
    b.colour(kChrome).place(Transform{{face, 0, 0}, axleX});
    b.cylinder(rim * 0.22f, 0.03f, 10);
    b.colour(kTrim).place(Transform{{face * 0.98f, 0, 0}, axleX});
    b.cylinder(rim * 0.97f, 0.012f, kRimSegments, true);
    return b.take();
}

/// Shades curves as curves: the normals of vertices at one place are averaged where their faces meet at less than
/// `creaseDegrees`, so that a profile's facets and a box's roundings read as one surface while edges stay sharp.
void smoothNormals(MeshData& m, float creaseDegrees) {
    if (m.normals.size() != m.positions.size()) return;
    constexpr float kWeld = 1e-4f;  // m: positions closer than this are one place
    const float cosCrease = std::cos(glm::radians(creaseDegrees));
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> places;
    auto key = [&](Vec3 p) {
        auto q = [&](float v) {
            return static_cast<std::uint64_t>(static_cast<std::int64_t>(std::lround(v / kWeld)) & 0x1FFFFF);
        };
        return q(p.x) | (q(p.y) << 21) | (q(p.z) << 42);
    };
    for (std::uint32_t i = 0; i < m.positions.size(); ++i) places[key(m.positions[i])].push_back(i);
    std::vector<Vec3> out = m.normals;
    for (auto& [k, group] : places) {
        if (group.size() < 2) continue;
        for (std::uint32_t i : group) {
            Vec3 sum{0};
            for (std::uint32_t j : group)
                if (glm::dot(m.normals[i], m.normals[j]) >= cosCrease) sum += m.normals[j];
            if (glm::length(sum) > 0) out[i] = glm::normalize(sum);
        }
    }
    m.normals = std::move(out);
}

MeshRenderer& addRenderer(scene::SceneObject& parent, const char* name, MeshData data,
                          std::shared_ptr<Material> material, std::size_t& count, int layer = -1) {
    smoothNormals(data, 35.0f);
    count += data.triangleCount();
    auto& o = parent.addChild(name);
    if (layer >= 0) o.setLayer(layer);
    return o.addComponent<MeshRenderer>(std::make_shared<Mesh>(std::move(data)), std::move(material));
}

/// A part of the cabin: drawn only from near the car.
void addCabinRenderer(scene::SceneObject& parent, const char* name, MeshData data, std::shared_ptr<Material> material,
                      std::size_t& count) {
    auto& r = addRenderer(parent, name, std::move(data), std::move(material), count);
    r.farMesh = std::make_shared<Mesh>(MeshData{});
    r.farDistance = kCabinSeenWithin;
}

/// The four wheel models, left ones with their rims facing left.
void addWheels(scene::SceneObject& root, const Materials& m, float radius, float width, bool dualRear,
               std::size_t& count) {
    for (std::size_t i = 0; i < kWheelObjects.size(); ++i) {
        bool left = i % 2 == 0;
        bool rear = i >= 2;
        MeshData data = roadWheel(radius, width, left ? -1.0f : 1.0f, rear && dualRear);
        addRenderer(need(root, kWheelObjects[i]), "Tyre", std::move(data), m.body, count);
    }
}

/// The door mirror: an arm from the door, a housing and its glass facing back. The mirror cameras do not see it.
void doorMirror(MeshBuilder& b, Vec3 at, float side, float bodyHalf, Vec4 paint, Vec3 size) {
    Vec3 arm{side * (bodyHalf + 0.01f), at.y - size.y * 0.3f, at.z + size.z * 0.2f};
    beam(b, arm, at + Vec3(-side * size.x * 0.3f, -size.y * 0.2f, 0.02f), {0.035f, 0.035f}, kTrim);
    roundedBox(b, at + Vec3(0, 0, size.z * 0.15f), size, std::min(size.x, size.y) * 0.35f, paint);
    // The glass holds a reflection as the driver glimpses it: sky over the ground behind, split at a horizon.
    const Vec2 glass{size.x * 0.86f, size.y * 0.8f};
    const float sky = glass.y * kMirrorSkyShare, ground = glass.y - sky;
    const Vec3 face = at + Vec3(0, 0, -size.z * 0.36f);
    box(b, face + Vec3(0, glass.y / 2 - sky / 2, 0), {glass.x, sky, 0.01f}, kMirrorSky);
    box(b, face + Vec3(0, -glass.y / 2 + ground / 2, 0), {glass.x, ground, 0.01f}, kMirrorGround);
}

/// A small round gauge facing the driver at `centre`, looking along -z.
void gauge(MeshBuilder& b, Vec3 centre, float radius, float needleTurn) {
    Quat faceBack = quatFromEuler({90, 0, 0});
    b.colour(kGaugeFace).place(Transform{centre, faceBack});
    b.cylinder(radius, 0.01f, 16);
    b.colour(kGaugeMark).place(Transform{centre + Vec3(0, 0, 0.002f), faceBack});
    b.cylinder(radius * 1.08f, 0.008f, 16, false);
    Vec3 tip = centre + Vec3(std::sin(needleTurn), std::cos(needleTurn), 0) * (radius * 0.8f) - Vec3(0, 0, 0.008f);
    beam(b, centre - Vec3(0, 0, 0.008f), tip, {0.006f, 0.004f}, kNeedle, Vec3(0, 0, 1));
}

/// A steering wheel in the plane of its object's x and y, turning about z: rim, three spokes, hub and a band at
/// the top so that a turn shows.
MeshData steeringWheel(float rimRadius, float tube) {
    MeshBuilder b;
    std::vector<Vec2> ring;
    constexpr int kTube = 8;
    for (int i = 0; i <= kTube; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / kTube;
        ring.push_back({rimRadius + tube * std::cos(a), tube * std::sin(a)});
    }
    b.colour(kTrim).place(Transform{Vec3(0), quatFromEuler({90, 0, 0})});
    b.lathe(ring, 28);
    for (float a : {90.0f, -90.0f, 180.0f}) {
        float r = glm::radians(a);
        Vec3 dir{std::sin(r), std::cos(r), 0};
        beam(b, dir * 0.04f, dir * (rimRadius - tube * 0.5f), {0.05f, 0.018f}, kDash, Vec3(0, 0, -1));
    }
    b.colour(kDash).place(Transform{Vec3(0, 0, 0.01f), quatFromEuler({90, 0, 0})});
    b.cylinder(rimRadius * 0.3f, 0.06f, 12);
    b.colour(kChrome).place(Transform{Vec3(0, 0, -0.022f), quatFromEuler({90, 0, 0})});
    b.cylinder(rimRadius * 0.1f, 0.01f, 8);
    // The mark is a band wrapped round the rim at the top, as a school car's wheel has, not a block on it.
    b.colour(kWheelMark).place(Transform{Vec3(0, rimRadius, 0), quatFromEuler({0, 0, 90})});
    b.cylinder(tube * 1.15f, kWheelMarkWidth, kTube * 2);
    return b.take();
}

/// Poses the steering-wheel object in front of the driver and hangs the wheel on it. The car turns the object
/// about its local z; the tilt of the column is its local x.
void addSteeringWheel(scene::SceneObject& root, const Materials& m, Vec3 at, float tiltDegrees, float rimRadius,
                      std::size_t& count) {
    auto* wheel = root.child(kSteeringWheelObject);
    if (!wheel) wheel = &root.addChild(kSteeringWheelObject);
    wheel->setLocalPosition(at);
    wheel->setLocalRotation(quatFromEuler({tiltDegrees, 0, 0}));
    addCabinRenderer(*wheel, "Wheel", steeringWheel(rimRadius, 0.018f), m.cabin, count);
}

/// The roof sign: a lit box on two feet with the words on its front and back.
void roofSign(MeshBuilder& dark, MeshData& faces, Vec3 base, Vec3 size) {
    for (float side : {-1.0f, 1.0f})
        box(dark, base + Vec3(side * size.x * 0.35f, 0.02f, 0), {0.05f, 0.04f, 0.2f}, kTrim);
    Vec3 c = base + Vec3(0, 0.04f + size.y / 2, 0);
    box(dark, c, size - Vec3(0.004f), kTrim);
    Vec3 h = size * 0.5f;
    for (float side : {1.0f, -1.0f}) {
        // Read from ahead on the front face and from behind on the back face.
        float z = c.z + side * (h.z + kProud);
        float x0 = -side * h.x, x1 = side * h.x;
        auto base0 = static_cast<std::uint32_t>(faces.positions.size());
        Vec3 corners[4] = {
            {c.x + x0, c.y - h.y, z}, {c.x + x1, c.y - h.y, z}, {c.x + x1, c.y + h.y, z}, {c.x + x0, c.y + h.y, z}};
        Vec2 uv[4] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
        for (int i = 0; i < 4; ++i) {
            faces.positions.push_back(corners[i]);
            faces.normals.push_back({0, 0, side});
            faces.uvs.push_back(uv[i]);
            faces.colours.push_back(Vec4(1));
        }
        // Front towards +z for the front face, -z for the back.
        Vec3 n = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
        if (n.z * side > 0)
            faces.indices.insert(faces.indices.end(), {base0, base0 + 1, base0 + 2, base0, base0 + 2, base0 + 3});
        else
            faces.indices.insert(faces.indices.end(), {base0, base0 + 2, base0 + 1, base0, base0 + 3, base0 + 2});
    }
}

/// Lamp glow and the beams, on the object the car shows when the headlights are on.
void headLamps(scene::SceneObject& root, const Materials& m, Vec3 left, Vec3 right, Vec3 lensSize, std::size_t& count) {
    auto* lamp = root.child("HeadLight");
    if (!lamp) return;
    MeshBuilder b;
    for (Vec3 p : {left, right}) {
        Vec3 local = lamp->inverseTransformPoint(root.transformPoint(p));
        roundedBox(b, local + Vec3(0, 0, 0.004f), lensSize * 0.92f, 0.02f, kLampGlow);
    }
    addRenderer(*lamp, "Glow", b.take(), m.glow, count);
    for (auto [name, p] : {std::pair{"BeamLeft", left}, std::pair{"BeamRight", right}}) {
        auto& beamObject = lamp->addChild(name);
        beamObject.setLocalPosition(lamp->inverseTransformPoint(root.transformPoint(p)));
        beamObject.setLocalRotation(quatFromEuler({kHeadLampDip, 0, 0}));
        auto& spot = beamObject.addComponent<render::SpotLightView>().light;
        spot.colour = Vec3(1.0f, 0.96f, 0.86f);
        spot.intensity = kHeadLampIntensity;
        spot.range = kHeadLampRange;
        spot.outerAngle = 32;
        spot.innerAngle = 18;
    }
}

/// The brake lamps: glass whose glow `CarLamps` switches, or, on a "CarDefault..." car, a glow on the object the car
/// shows and hides.
void brakeLamps(scene::SceneObject& root, scene::SceneObject& body, const Materials& m, std::span<const Vec3> at,
                Vec3 size, CarLooks& out) {
    MeshBuilder lens;
    for (Vec3 p : at) roundedBox(lens, p, size, 0.02f, Vec4(1));
    addRenderer(body, "BrakeLamps", lens.take(), m.brakeLamp, out.exteriorTriangles);
    out.brakeLamp = m.brakeLamp;
    auto* light = root.child("BreakLight");
    if (root.name().starts_with(kDefaultCarPrefix) && light) {
        MeshBuilder glow;
        for (Vec3 p : at) {
            Vec3 local = light->inverseTransformPoint(root.transformPoint(p));
            roundedBox(glow, local - Vec3(0, 0, 0.004f), size * 0.94f, 0.02f, Vec4(1.0f, 0.15f, 0.1f, 1));
        }
        addRenderer(*light, "Glow", glow.take(), m.glow, out.exteriorTriangles);
    } else {
        root.addComponent<CarLamps>(m.brakeLamp);
    }
}

}  // namespace

void addMirrorCameras(scene::SceneObject& rigRoot) {
    if (auto* left = rigRoot.child("RearMirrorLeft")) RearMirrorCamera(*left, Context::LeftMirror());
    if (auto* right = rigRoot.child("RearMirrorRight")) RearMirrorCamera(*right, Context::RightMirror());
}

void CarLamps::lateUpdate() {
    if (auto* car = object().getComponent<VehicleController>())
        if (car->breakLightEmission() != lit_) setBrakeLit(car->breakLightEmission());
}

void CarLamps::setBrakeLit(bool lit) {
    lit_ = lit;
    if (brakeLamp_) brakeLamp_->emission = lit ? kBrakeGlow : Vec3(0);
}

// --- The saloon -----------------------------------------------------------------------------------------------------

CarLooks addSaloonLooks(scene::SceneObject& root, const SaloonLooks& looks) {
    const RigPoints p = readRig(root);
    auto& body = need(root, "Body");
    Materials m = makeMaterials(looks.sign);
    CarLooks out;

    const float f = p.frontZ, r = p.backZ, hw = p.halfWidth;
    const float rad = p.wheelRadius;
    const float zf = p.hubs[0].z, zr = p.hubs[2].z;
    const float bottom = 0.27f;            // m, sill height
    const float arch = rad + 0.075f;       // m, arch radius
    const float bonnetY = p.bonnetEdge.y;  // the bonnet's height at its edge mark
    const float bonnetZ = p.bonnetEdge.z;
    const float screenZ = p.wiperRoot.z;  // the windscreen meets the bonnet at the wiper roots
    const float screenY = p.wiperRoot.y - 0.03f;
    const float bootZ = r + 0.62f;  // where the back window meets the boot
    const float bootY = 0.97f;
    const float roofY = looks.height - 0.03f;
    const float roofFront = p.eye.z + 0.15f;  // the top of the windscreen, just ahead of the driver's head
    const float roofBack = r + 1.15f;

    // The side profile, round from the rear bumper over the roofline's lower body and down the nose, then along the
    // sills with a notch for each wheel.
    std::vector<Vec2> profile{{r + 0.05f, bottom + 0.07f},
                              {r - 0.005f, bottom + 0.22f},
                              {r - 0.012f, 0.56f},
                              {r, 0.76f},
                              {r + 0.05f, 0.87f},
                              {r + 0.16f, 0.935f},
                              {r + 0.36f, 0.96f},
                              {bootZ, bootY},
                              {screenZ, screenY},
                              {(screenZ + bonnetZ) / 2, (screenY + bonnetY) / 2 + 0.012f},
                              {bonnetZ, bonnetY},
                              {f - 0.32f, bonnetY - 0.05f},
                              {f - 0.12f, bonnetY - 0.12f},
                              {f - 0.03f, bonnetY - 0.2f},
                              {f, 0.62f},
                              {f + 0.005f, 0.45f},
                              {f - 0.04f, bottom + 0.07f},
                              {f - 0.12f, bottom}};
    archPoints(profile, zf, rad, arch, bottom, 10, false);
    archPoints(profile, zr, rad, arch, bottom, 10, false);
    profile.push_back({r + 0.14f, bottom});

    MeshBuilder shell;
    hollowBody(shell, profile, hw, bootZ + 0.05f, screenZ - 0.05f, looks.paint);
    MeshData liners;
    for (float hz : {zf, zr}) archLiner(liners, hz, rad, arch - 0.004f, bottom, hw - 0.01f, 10);
    shell.place(Mat4(1)).add(liners);

    // Bumpers round the corners; dark lips, grille and plates.
    roundedBox(shell, {0, bottom + 0.17f, f - 0.13f}, {2 * hw + 0.02f, 0.3f, 0.3f}, 0.1f, looks.paint, Vec3(0), 2);
    roundedBox(shell, {0, bottom + 0.17f, r + 0.13f}, {2 * hw + 0.02f, 0.3f, 0.3f}, 0.1f, looks.paint, Vec3(0), 2);
    box(shell, {0, bottom + 0.05f, f - 0.08f}, {2 * hw - 0.2f, 0.07f, 0.25f}, kTrim);
    box(shell, {0, bottom + 0.05f, r + 0.08f}, {2 * hw - 0.2f, 0.07f, 0.25f}, kTrim);
    roundedBox(shell, {0, 0.6f, f + 0.004f}, {0.72f, 0.12f, 0.04f}, 0.02f, kTrim);
    box(shell, {0, bottom + 0.2f, f + 0.025f}, {0.44f, 0.14f, 0.01f}, kPlate);
    box(shell, {0, 0.62f, r - 0.014f}, {0.44f, 0.14f, 0.01f}, kPlate);

    // The stripe along each flank, above the arches, and the door shut lines with their handles.
    const float stripeY = rad + arch + 0.07f;
    for (float side : {-1.0f, 1.0f}) {
        box(shell, {side * (hw + kProud), stripeY, (f + r) / 2 - 0.05f}, {0.004f, 0.06f, f - r - 1.0f}, looks.stripe);
        for (float z : {screenZ - 0.05f, p.eye.z - 0.35f, roofBack - 0.2f})
            box(shell, {side * (hw + kProud), (bottom + bootY) / 2 + 0.02f, z},
                {0.004f, bootY - bottom - 0.1f, kPanelGap}, kTrim);
        for (float z : {p.eye.z - 0.5f, roofBack - 0.35f})
            box(shell, {side * (hw + 0.012f), 0.86f, z}, {0.02f, 0.03f, 0.14f}, kChrome);
    }

    // Lamps: head lamps on the nose, indicators beside them.
    const Vec3 headLens{0.36f, 0.11f, 0.12f};
    for (Vec3 h : {p.headLightLeft, p.headLightRight}) {
        Vec3 at{h.x, std::min(h.y, bonnetY - 0.16f), f - 0.06f};
        roundedBox(shell, at, headLens, 0.03f, kHeadLens, {-18, 0, 0});
        roundedBox(shell, at + Vec3(h.x > 0 ? 0.2f : -0.2f, -0.02f, -0.04f), {0.06f, 0.06f, 0.1f}, 0.02f,
                   kIndicatorLens, {-18, 0, 0});
    }

    // Wipers lie on the foot of the windscreen from their roots across to the left.
    for (float rootX : {p.wiperRoot.x, p.wiperRoot.x - 0.62f}) {
        Vec3 root0{rootX, p.wiperRoot.y - 0.02f, p.wiperRoot.z};
        Vec3 tip = root0 + Vec3(-0.55f, 0.03f, -0.06f);
        beam(shell, root0, tip, {0.018f, 0.014f}, kTrim);
        box(shell, root0, {0.05f, 0.03f, 0.05f}, kTrim);
    }

    // The glasshouse: windscreen, side windows and back window, pillars and a crowned roof.
    const float beltHalf = hw - 0.045f, topHalf = hw - 0.2f;
    std::array<Station, 4> st{{{screenZ, screenY, screenY, beltHalf, beltHalf},
                               {roofFront, screenY, roofY, beltHalf, topHalf},
                               {roofBack, bootY, roofY + 0.01f, beltHalf, topHalf},
                               {bootZ, bootY, bootY, beltHalf, beltHalf}}};
    MeshData glass;
    glasshouseGlass(glass, st, true);
    MeshData roof, lining;
    crownedRoof(roof, lining, st[1], st[2], 0.035f, looks.paint);
    shell.place(Mat4(1)).add(roof);
    for (float side : {-1.0f, 1.0f}) {
        Vec2 pillar{0.07f, 0.05f};
        beam(shell, st[0].beltPoint(side), st[1].topPoint(side), pillar, kTrim);  // A, dark as the driver sees it
        Vec3 bBottom{side * beltHalf, (screenY + bootY) / 2, p.eye.z - 0.38f};
        beam(shell, bBottom, Vec3(side * topHalf, roofY, p.eye.z - 0.34f), {0.05f, 0.1f}, kTrim);  // B
        beam(shell, st[2].topPoint(side), st[3].beltPoint(side), {0.16f, 0.05f}, looks.paint);     // C
        beam(shell, st[0].beltPoint(side), st[3].beltPoint(side), {0.03f, 0.03f}, kTrim);          // belt trim
        beam(shell, st[1].topPoint(side), st[2].topPoint(side), {0.04f, 0.04f}, looks.paint);      // roof rail
    }
    beam(shell, st[1].topPoint(-1), st[1].topPoint(1), {0.05f, 0.04f}, looks.paint, kForward);  // header rail

    MeshBuilder signBox;
    MeshData signFaces;
    roofSign(signBox, signFaces, {0, roofY + 0.035f, (roofFront + roofBack) / 2 - 0.1f}, {0.62f, 0.2f, 0.1f});
    shell.place(Mat4(1)).add(signBox.take());

    // The mirrors are drawn with the body but on a layer that the mirror cameras skip, so that a camera inside a
    // housing does not see the housing.
    MeshBuilder mirrors;
    for (float side : {-1.0f, 1.0f})
        doorMirror(mirrors, side < 0 ? p.mirrorLeft : p.mirrorRight, side, hw, looks.paint, {0.11f, 0.12f, 0.2f});
    addRenderer(body, "Shell", shell.take(), m.body, out.exteriorTriangles);
    addRenderer(body, "Glass", std::move(glass), m.glass, out.exteriorTriangles);
    addRenderer(body, "Sign", std::move(signFaces), m.sign, out.exteriorTriangles);
    addRenderer(body, "DoorMirrors", mirrors.take(), m.body, out.exteriorTriangles, scene::Layers::NotSeeInRearMirror);
    std::array<Vec3, 2> tail{Vec3(-hw + 0.2f, 0.8f, r + 0.02f), Vec3(hw - 0.2f, 0.8f, r + 0.02f)};
    brakeLamps(root, body, m, tail, {0.3f, 0.11f, 0.08f}, out);
    headLamps(root, m, {p.headLightLeft.x, std::min(p.headLightLeft.y, bonnetY - 0.16f), f - 0.06f},
              {p.headLightRight.x, std::min(p.headLightRight.y, bonnetY - 0.16f), f - 0.06f}, headLens,
              out.exteriorTriangles);
    addWheels(root, m, rad, kTyreWidth, false, out.exteriorTriangles);

    // The cabin, as the driver sees it: dashboard with its hood and gauges, the doors' inner panels and sills, the
    // console with the gear gate, the seats, the roof lining and the inside mirror.
    MeshBuilder cabin;
    cabin.place(Mat4(1)).add(lining);
    const float dashBack = screenZ - 0.52f;
    const float dashTop = screenY - 0.1f;
    roundedBox(cabin, {0, dashTop - 0.12f, (dashBack + screenZ) / 2}, {2 * beltHalf - 0.04f, 0.26f, screenZ - dashBack},
               0.06f, kDash);
    box(cabin, {0, dashTop + 0.005f, (dashBack + screenZ) / 2 + 0.04f},
        {2 * beltHalf - 0.06f, 0.01f, screenZ - dashBack - 0.1f}, kDashTop);
    const Vec3 hood{p.eye.x, dashTop + 0.03f, dashBack + 0.14f};
    roundedBox(cabin, hood, {0.42f, 0.09f, 0.2f}, 0.04f, kDashTop);
    for (float dx : {-0.09f, 0.09f})
        gauge(cabin, {p.eye.x + dx, dashTop - 0.04f, dashBack + 0.06f}, 0.065f, dx < 0 ? -0.6f : 0.9f);
    box(cabin, {0.05f, dashTop - 0.08f, dashBack + 0.02f}, {0.24f, 0.14f, 0.02f}, kGaugeFace, {-15, 0, 0});
    box(cabin, {0, 0.5f, dashBack - 0.25f}, {0.22f, 0.2f, 0.6f}, kDash);
    box(cabin, {0, 0.61f, dashBack - 0.3f}, {0.13f, 0.01f, 0.16f}, kGaugeFace);
    if (looks.automatic) {
        box(cabin, {0, 0.617f, dashBack - 0.3f}, {0.008f, 0.004f, 0.13f}, kGaugeMark);
    } else {
        const std::array<float, 3> columns{-0.04f, 0.0f, 0.04f};
        for (float x : columns) box(cabin, {x, 0.617f, dashBack - 0.3f}, {0.006f, 0.004f, 0.1f}, kGaugeMark);
        float barLength = looks.gate == ManualGearType::H ? 0.088f : 0.13f;
        box(cabin, {looks.gate == ManualGearType::H ? 0.0f : 0.02f, 0.617f, dashBack - 0.3f},
            {barLength, 0.004f, 0.006f}, kGaugeMark);
        if (looks.gate == ManualGearType::T)
            box(cabin, {0.084f, 0.617f, dashBack - 0.33f}, {0.006f, 0.004f, 0.06f}, kGaugeMark);
    }
    beam(cabin, {0, 0.61f, dashBack - 0.3f}, {0, 0.76f, dashBack - 0.33f}, {0.018f, 0.018f}, kTrim);
    cabin.colour(kTrim).place(Transform{{0, 0.78f, dashBack - 0.335f}});
    cabin.sphere(0.032f, 10, 6);
    for (float side : {-1.0f, 1.0f}) {
        float x = side * (beltHalf - 0.03f);
        box(cabin, {x, (bottom + screenY) / 2 + 0.08f, (screenZ + roofBack) / 2},
            {0.05f, screenY - bottom - 0.18f, screenZ - roofBack}, kUpholstery);
        box(cabin, {x - side * 0.02f, screenY - 0.02f, (screenZ + roofBack) / 2},
            {0.09f, 0.04f, screenZ - roofBack - 0.05f}, kDash);
        box(cabin, {x - side * 0.06f, 0.8f, p.eye.z + 0.25f}, {0.04f, 0.05f, 0.28f}, kDash);  // arm rest
    }
    for (float x : {p.eye.x, -p.eye.x}) {
        roundedBox(cabin, {x, 0.5f, p.eye.z + 0.05f}, {0.5f, 0.12f, 0.5f}, 0.05f, kUpholstery);
        roundedBox(cabin, {x, 0.9f, p.eye.z - 0.25f}, {0.5f, 0.7f, 0.12f}, 0.05f, kUpholstery, {-12, 0, 0});
    }
    roundedBox(cabin, {0, 0.9f, roofBack + 0.1f}, {2 * beltHalf - 0.1f, 0.55f, 0.35f}, 0.08f, kUpholstery);
    box(cabin, {0, bottom + 0.05f, (screenZ + roofBack) / 2}, {2 * hw - 0.1f, 0.04f, screenZ - roofBack}, kDashTop);
    roundedBox(cabin, {0, roofY - 0.12f, roofFront + 0.02f}, {0.24f, 0.07f, 0.03f}, 0.02f, kDash);
    box(cabin, {0, roofY - 0.12f, roofFront + 0.005f}, {0.22f, 0.055f, 0.004f}, kMirrorGlass);
    beam(cabin, {0, roofY - 0.03f, roofFront + 0.04f}, {0, roofY - 0.09f, roofFront + 0.03f}, {0.02f, 0.02f}, kDash);
    addCabinRenderer(body, "Cabin", cabin.take(), m.cabin, out.cabinTriangles);
    addSteeringWheel(root, m, p.eye + Vec3(0, -0.35f, 0.45f), 22.0f, 0.185f, out.cabinTriangles);
    addMirrorCameras(root);
    return out;
}

// --- The lorry ------------------------------------------------------------------------------------------------------

CarLooks addLorryLooks(scene::SceneObject& root, const LorryLooks& looks) {
    const RigPoints p = readRig(root);
    auto& body = need(root, "Body");
    Materials m = makeMaterials(looks.sign);
    CarLooks out;

    const float f = p.frontZ, r = p.backZ, hw = p.halfWidth;
    const float rad = p.wheelRadius;
    const float zf = p.hubs[0].z, zr = p.hubs[2].z;
    const float cabBack = f - looks.cabLength;
    const float belt = p.eye.y - 0.4f;  // the cab's window line
    const float cabBottom = rad * 2 + 0.1f;
    const float roofY = looks.height - 0.04f;
    const float cabHalf = hw - 0.04f;

    MeshBuilder shell, mirrors;
    // The lower cab: its front face and doors up to the window line, over the front wheels.
    std::vector<Vec2> cab{{cabBack, cabBottom}, {zf - rad - 0.12f, cabBottom}, {zf - rad - 0.12f, cabBottom - 0.15f}};
    archPoints(cab, zf, rad, rad + 0.12f, cabBottom - 0.15f, 8, false);
    cab.push_back({zf + rad + 0.12f, 0.55f});
    cab.push_back({f - 0.02f, 0.55f});
    cab.push_back({f, 0.62f});
    cab.push_back({f + 0.02f, belt - 0.2f});
    cab.push_back({f + 0.02f, belt});
    cab.push_back({cabBack, belt});
    hollowBody(shell, cab, cabHalf, cabBack + 0.05f, f - 0.1f, looks.cab);
    MeshData liner;
    archLiner(liner, zf, rad, rad + 0.116f, cabBottom - 0.15f, cabHalf - 0.01f, 8);
    shell.place(Mat4(1)).add(liner);

    // Bumper, grille, steps and the stripe.
    roundedBox(shell, {0, 0.62f, f - 0.05f}, {2 * hw, 0.3f, 0.2f}, 0.06f, kTrim);
    for (int i = 0; i < 4; ++i)
        box(shell, {0, belt - 0.45f + 0.08f * static_cast<float>(i), f + 0.025f}, {1.2f, 0.035f, 0.01f}, kTrim);
    box(shell, {0, 0.72f, f + 0.06f}, {0.44f, 0.14f, 0.01f}, kPlate);
    for (float side : {-1.0f, 1.0f}) {
        box(shell, {side * (cabHalf + kProud), belt - 0.55f, (cabBack + f) / 2}, {0.004f, 0.1f, f - cabBack - 0.05f},
            kGaugeMark);
        box(shell, {side * (cabHalf - 0.1f), 0.42f, zf + rad + 0.35f}, {0.25f, 0.04f, 0.35f}, kTrim);
        box(shell, {side * (cabHalf + kProud), (cabBottom + belt) / 2, f - 1.05f},
            {0.004f, belt - cabBottom, kPanelGap}, kTrim);
    }

    // The upper cab: a near-upright windscreen, door windows, a closed back wall with a small window.
    std::array<Station, 4> st{{{f + 0.02f, belt, belt, cabHalf, cabHalf},
                               {f - 0.08f, belt, roofY - 0.05f, cabHalf, cabHalf - 0.08f},
                               {cabBack + 0.04f, belt, roofY, cabHalf, cabHalf - 0.08f},
                               {cabBack, belt, belt, cabHalf, cabHalf}}};
    MeshData glass;
    glasshouseGlass(glass, st, false);
    MeshData roof, lining;
    crownedRoof(roof, lining, st[1], st[2], 0.05f, looks.cab);
    shell.place(Mat4(1)).add(roof);
    MeshData wall;
    Vec3 inside{0, (belt + roofY) / 2, (cabBack + f) / 2};
    quad(wall, st[2].topPoint(-1), st[2].topPoint(1), st[3].beltPoint(1), st[3].beltPoint(-1),
         Vec3(0, 0, cabBack) - inside, looks.cab);
    shell.place(Mat4(1)).add(wall);
    for (float side : {-1.0f, 1.0f}) {
        // The back of the cab's sides is panel, not glass.
        Vec3 out{side, 0, 0};
        float x = side * (cabHalf + kProud);
        float xt = side * (cabHalf - 0.08f + kProud);
        MeshData panel;
        quad(panel, {x, belt, cabBack}, {x, belt, f - 1.05f}, {xt, roofY - 0.02f, f - 1.05f}, {xt, roofY, cabBack}, out,
             looks.cab);
        shell.place(Mat4(1)).add(panel);
        beam(shell, st[0].beltPoint(side), st[1].topPoint(side), {0.08f, 0.06f}, looks.cab);
        beam(shell, st[2].topPoint(side), st[3].beltPoint(side), {0.08f, 0.06f}, looks.cab);
        beam(shell, {side * cabHalf, belt, f - 1.05f}, {side * (cabHalf - 0.08f), roofY - 0.02f, f - 1.05f},
             {0.06f, 0.06f}, looks.cab);
        beam(shell, st[0].beltPoint(side), st[3].beltPoint(side), {0.04f, 0.04f}, kTrim);
        doorMirror(mirrors, side < 0 ? p.mirrorLeft : p.mirrorRight, side, cabHalf, kTrim, {0.1f, 0.3f, 0.1f});
    }
    beam(shell, st[1].topPoint(-1), st[1].topPoint(1), {0.08f, 0.06f}, looks.cab, kForward);
    for (float rootX : {p.wiperRoot.x, p.wiperRoot.x - 0.9f}) {
        Vec3 root0{rootX, belt + 0.03f, f + 0.03f};
        beam(shell, root0, root0 + Vec3(-0.55f, 0.04f, 0.0f), {0.018f, 0.012f}, kTrim);
    }

    // Chassis, fuel tank, mudguards and the cargo bed with its drop sides, headboard and tail board.
    for (float side : {-1.0f, 1.0f}) {
        box(shell, {side * 0.45f, rad + 0.25f, (r + f) / 2 - 0.3f}, {0.12f, 0.25f, f - r - 0.8f}, kTrim);
        roundedBox(shell, {side * (hw - 0.25f), 2 * rad + 0.08f, zr}, {0.4f, 0.06f, 2.2f * rad + 0.3f}, 0.02f, kTrim);
        box(shell, {side * (hw - 0.1f), rad + 0.2f, (zr + zf) / 2}, {0.04f, 0.06f, zf - zr - 2.6f * rad}, kTrim);
    }
    roundedBox(shell, {-hw + 0.4f, rad + 0.35f, (zr + zf) / 2 + 0.4f}, {0.45f, 0.45f, 0.9f}, 0.1f, kAlloy);
    const float deckFront = cabBack - 0.12f;
    const float deckTop = looks.deckHeight;
    box(shell, {0, deckTop - 0.08f, (deckFront + r) / 2}, {2 * hw, 0.16f, deckFront - r}, kTrim);
    box(shell, {0, deckTop + 0.005f, (deckFront + r) / 2}, {2 * hw - 0.1f, 0.01f, deckFront - r - 0.1f},
        looks.bed * 0.8f);
    for (float side : {-1.0f, 1.0f}) {
        box(shell, {side * (hw - 0.03f), deckTop + looks.boardHeight / 2, (deckFront + r) / 2},
            {0.06f, looks.boardHeight, deckFront - r}, looks.bed);
        for (int i = 1; i < 4; ++i) {
            float z = r + (deckFront - r) * static_cast<float>(i) / 4;
            box(shell, {side * (hw + 0.005f), deckTop + looks.boardHeight / 2, z}, {0.02f, looks.boardHeight, 0.06f},
                kAlloy);
        }
    }
    box(shell, {0, deckTop + looks.boardHeight / 2, r + 0.03f}, {2 * hw, looks.boardHeight, 0.06f}, looks.bed);
    box(shell, {0, deckTop + 0.55f, deckFront - 0.03f}, {2 * hw, 1.1f, 0.06f}, looks.bed);
    box(shell, {0, 0.95f, r + 0.04f}, {0.44f, 0.22f, 0.01f}, kPlate, {0, 180, 0});
    box(shell, {0, deckTop - 0.08f, r - 0.01f}, {2 * hw, 0.05f, 0.02f}, kGaugeMark);

    const Vec3 headLens{0.26f, 0.14f, 0.08f};
    for (Vec3 h : {p.headLightLeft, p.headLightRight})
        roundedBox(shell, {h.x, 0.85f, f + 0.01f}, headLens, 0.03f, kHeadLens);

    MeshBuilder signBox;
    MeshData signFaces;
    roofSign(signBox, signFaces, {0, roofY + 0.05f, f - 0.5f}, {0.9f, 0.28f, 0.12f});
    shell.place(Mat4(1)).add(signBox.take());

    addRenderer(body, "Shell", shell.take(), m.body, out.exteriorTriangles);
    addRenderer(body, "Glass", std::move(glass), m.glass, out.exteriorTriangles);
    addRenderer(body, "Sign", std::move(signFaces), m.sign, out.exteriorTriangles);
    addRenderer(body, "DoorMirrors", mirrors.take(), m.body, out.exteriorTriangles, scene::Layers::NotSeeInRearMirror);
    std::array<Vec3, 2> tail{Vec3(-hw + 0.25f, 0.95f, r + 0.02f), Vec3(hw - 0.25f, 0.95f, r + 0.02f)};
    brakeLamps(root, body, m, tail, {0.3f, 0.12f, 0.06f}, out);
    headLamps(root, m, {p.headLightLeft.x, 0.85f, f + 0.01f}, {p.headLightRight.x, 0.85f, f + 0.01f}, headLens,
              out.exteriorTriangles);
    addWheels(root, m, rad, 0.28f, true, out.exteriorTriangles);

    // The cab inside: a broad dashboard under the windscreen, door panels, seats, the roof lining.
    MeshBuilder cabin;
    cabin.place(Mat4(1)).add(lining);
    const float dashBack = f - 0.55f;
    const float dashTop = belt - 0.08f;
    roundedBox(cabin, {0, dashTop - 0.18f, (dashBack + f) / 2}, {2 * cabHalf - 0.06f, 0.36f, f - dashBack}, 0.06f,
               kDash);
    box(cabin, {0, dashTop + 0.005f, (dashBack + f) / 2 + 0.05f}, {2 * cabHalf - 0.1f, 0.01f, f - dashBack - 0.15f},
        kDashTop);
    roundedBox(cabin, {p.eye.x, dashTop + 0.03f, dashBack + 0.12f}, {0.46f, 0.1f, 0.2f}, 0.04f, kDashTop);
    for (float dx : {-0.1f, 0.1f})
        gauge(cabin, {p.eye.x + dx, dashTop - 0.06f, dashBack + 0.02f}, 0.07f, dx < 0 ? -0.4f : 0.7f);
    for (float side : {-1.0f, 1.0f}) {
        float x = side * (cabHalf - 0.04f);
        box(cabin, {x, (cabBottom + belt) / 2 + 0.1f, (f + cabBack) / 2},
            {0.05f, belt - cabBottom - 0.2f, f - cabBack - 0.1f}, kUpholstery);
        box(cabin, {x - side * 0.02f, belt - 0.02f, (f + cabBack) / 2}, {0.09f, 0.04f, f - cabBack - 0.1f}, kDash);
    }
    for (float x : {p.eye.x, -p.eye.x}) {
        roundedBox(cabin, {x, belt - 0.55f, p.eye.z - 0.05f}, {0.55f, 0.14f, 0.55f}, 0.05f, kUpholstery);
        roundedBox(cabin, {x, belt - 0.05f, p.eye.z - 0.35f}, {0.55f, 0.8f, 0.14f}, 0.05f, kUpholstery, {-10, 0, 0});
    }
    box(cabin, {0, cabBottom + 0.02f, (f + cabBack) / 2}, {2 * cabHalf - 0.1f, 0.04f, f - cabBack - 0.1f}, kDashTop);
    addCabinRenderer(body, "Cabin", cabin.take(), m.cabin, out.cabinTriangles);
    addSteeringWheel(root, m, p.eye + Vec3(0, -0.4f, 0.4f), 40.0f, 0.22f, out.cabinTriangles);
    addMirrorCameras(root);
    return out;
}

}  // namespace vesk::content
