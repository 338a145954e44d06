#include "content/grounds/carpark/car_park.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/grounds/ground_collider.h"
#include "content/grounds/ground_materials.h"
#include "content/grounds/ground_pieces.h"
#include "engine/core/enum_names.h"
#include "engine/core/random.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/scene/lights.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/layers.h"

namespace vesk::content {

namespace {

using render::Material;
using render::MeshBuilder;
using render::MeshRenderer;
using scene::SceneObject;

constexpr float kGroundSize = 1600;          // m a side of lawn; the haze hides its edge
constexpr float kPavingLift = 0.015f;        // m of asphalt above the lawn
constexpr float kPaintLift = 0.03f;          // m of paint above the lawn
constexpr float kHighlightLift = 0.022f;     // m: the practised bay's fill lies under its lines
constexpr float kPaintBias = 2;              // depth steps
constexpr float kLineWidth = 0.15f;          // m
constexpr float kAisleHalfWidth = 3.5f;      // m from the aisle's middle to either row of bays
constexpr float kPavingBeyond = 3;           // m of paving past the deepest bay
constexpr float kPavingEnds = 14;            // m of paving before the first and after the last bay
constexpr float kKerbWidth = 0.3f;           // m
constexpr float kKerbHeight = 0.12f;         // m
constexpr int kBaysEachWay = 4;              // bays painted either side of a practised bay along its row
constexpr float kOccupiedShare = 0.8f;       // of the other bays that hold a parked car
constexpr float kTreeSpacing = 9;            // m along the lawns
constexpr float kTreeOut = 4;                // m from the paving's edge
constexpr float kLampSpacing = 24;           // m
constexpr float kLampHeight = 6;             // m
constexpr std::uint64_t kLayoutSeed = 2024;  // the same cars and trees on every visit

using ground::plain;
using ground::show;
using ground::surface;
std::shared_ptr<Material> paint(Vec4 colour, float bias = kPaintBias) {
    return ground::paint(colour, bias);
}

Vec3 flatLift(Vec3 p, float y) {
    return {p.x, y, p.z};
}

/// A painted line between two ground points.
void line(MeshBuilder& b, Vec3 from, Vec3 to) {
    std::vector<Vec3> pts{flatLift(from, kPaintLift), flatLift(to, kPaintLift)};
    b.ribbon(pts, kLineWidth);
}

/// A quadrilateral on the ground, as two triangles facing up.
void fill(MeshBuilder& b, const std::array<Vec3, 4>& c, float y) {
    render::MeshData d;
    for (Vec3 p : c) d.positions.push_back(flatLift(p, y));
    d.normals.assign(4, kUp);
    d.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Either winding: the face that points up is kept.
    Vec3 n = glm::cross(c[1] - c[0], c[2] - c[0]);
    if (n.y > 0)
        d.indices = {0, 1, 2, 0, 2, 3};
    else
        d.indices = {0, 2, 1, 0, 3, 2};
    b.add(d);
}

/// The bays of one row: the practised one and `kBaysEachWay` either side along the aisle.
std::vector<CarParkBay> row(const std::array<Vec3, 4>& practised, Vec3 pitch) {
    std::vector<CarParkBay> out;
    for (int i = -kBaysEachWay; i <= kBaysEachWay; ++i) {
        CarParkBay bay;
        for (std::size_t k = 0; k < 4; ++k) bay.corners[k] = practised[k] + pitch * static_cast<float>(i);
        bay.practised = i == 0;
        out.push_back(bay);
    }
    return out;
}

/// A parked saloon, nose along +z, origin on the ground between the axles: body, glass, wheels and lamps, in a few
/// meshes whose vertex colours give the paint.
struct ParkedCarMeshes {
    MeshBuilder body, glass, tyres, lamps;

    void add(const Transform& pose, Vec4 colour) {
        const Mat4 at = pose.matrix();
        auto side = [&](MeshBuilder& b, const std::vector<Vec2>& profile, float width, Vec4 c) {
            b.colour(c).place(at * Transform{{0, 0, 0}, quatFromEuler({0, -90, 0})}.matrix());
            b.extrude(profile, width);
        };
        // Profiles are (z, y), m.
        side(body,
             {{-2.24f, 0.32f},
              {2.26f, 0.32f},
              {2.26f, 0.62f},
              {2.05f, 0.80f},
              {0.85f, 0.90f},
              {-1.75f, 0.93f},
              {-2.24f, 0.84f}},
             1.74f, colour);
        side(glass, {{0.80f, 0.89f}, {-1.70f, 0.92f}, {-1.35f, 1.36f}, {-0.05f, 1.38f}}, 1.52f,
             {0.16f, 0.22f, 0.30f, 1});
        body.colour(colour).place(at * Transform{{0, 1.395f, -0.7f}}.matrix());
        body.box({1.36f, 0.05f, 1.2f});
        for (float x : {-0.76f, 0.76f})
            for (float z : {-1.31f, 1.31f}) {
                tyres.colour({0.09f, 0.09f, 0.10f, 1})
                    .place(at * Transform{{x, 0.33f, z}, quatFromEuler({0, 0, 90})}.matrix());
                tyres.cylinder(0.33f, 0.21f, 14);
                tyres.colour({0.72f, 0.74f, 0.77f, 1})
                    .place(at * Transform{{x * 1.01f, 0.33f, z}, quatFromEuler({0, 0, 90})}.matrix());
                tyres.cylinder(0.2f, 0.215f, 12);
            }
        for (float x : {-0.62f, 0.62f}) {
            lamps.colour({1, 0.97f, 0.86f, 1}).place(at * Transform{{x, 0.68f, 2.22f}}.matrix());
            lamps.box({0.34f, 0.1f, 0.1f});
            lamps.colour({0.85f, 0.08f, 0.08f, 1}).place(at * Transform{{x, 0.74f, -2.2f}}.matrix());
            lamps.box({0.32f, 0.1f, 0.1f});
        }
    }
};

constexpr Vec4 kCarColours[] = {
    {0.80f, 0.12f, 0.14f, 1}, {0.95f, 0.95f, 0.96f, 1}, {0.14f, 0.16f, 0.2f, 1},  {0.2f, 0.36f, 0.66f, 1},
    {0.62f, 0.64f, 0.67f, 1}, {0.9f, 0.62f, 0.16f, 1},  {0.18f, 0.44f, 0.36f, 1}, {0.96f, 0.95f, 0.9f, 1},
};

class Builder {
public:
    Builder(scene::Scene& scene, const BasicPracticeEnvData& areas) : scene_(scene), areas_(areas) {}

    CarPark build() {
        ground::openSky(scene_, 80, 520);
        auto& env = scene_.addRoot("Environment");
        ground::lawn(env, kGroundSize, ground::lawnGrass());
        layBays();
        paving(env);
        paintBays(env);
        parkedCars(env);
        scenery(env);
        spawnPoints(env);
        lessonOnlyObjects();
        return std::move(park_);
    }

private:
    struct Practised {
        LessonType lesson;
        const EnvData* area;
        std::array<Vec3, 4> corners;
        Vec3 pitch;  // to the next bay along the row
    };

    static std::array<Vec3, 4> worldBay(const EnvData& area, std::array<Vec3, 4> local) {
        for (auto& p : local) p = area.ToWorldPos(p);
        return local;
    }

    void layBays() {
        const auto& a = areas_;
        auto box = [](float x0, float x1, float z0, float z1) {
            return std::array<Vec3, 4>{Vec3{x0, 0, z0}, Vec3{x0, 0, z1}, Vec3{x1, 0, z1}, Vec3{x1, 0, z0}};
        };
        auto corners = [](const Xie60ParkingEnvData& x) {
            return std::array<Vec3, 4>{x.FrontLeft, x.FrontRight, x.BackRight, x.BackLeft};
        };
        auto along = [](const EnvData& area, float metres) { return area.ToWorldDir({0, 0, metres}); };
        const auto& br = a.backParkingRight;
        const auto& bl = a.backParkingLeft;
        const auto& sr = a.sideParkingRight;
        const auto& sl = a.sideParkingLeft;
        const auto& xr = a.xie60ParkingRight;
        const auto& xl = a.xie60ParkingLeft;
        practised_ = {
            {LessonType::BackParkingRight, &br,
             worldBay(br, box(0, br.parkLength, -br.parkWidth / 2, br.parkWidth / 2)), along(br, br.parkWidth)},
            {LessonType::BackParkingLeft, &bl,
             worldBay(bl, box(0, -bl.parkLength, bl.parkWidth / 2, -bl.parkWidth / 2)), along(bl, bl.parkWidth)},
            {LessonType::SideParkingRight, &sr,
             worldBay(sr, {Vec3{0, 0, sr.parkLength / 2}, Vec3{sr.parkWidth, 0, sr.parkLength / 2},
                           Vec3{sr.parkWidth, 0, -sr.parkLength / 2}, Vec3{0, 0, -sr.parkLength / 2}}),
             along(sr, sr.parkLength)},
            {LessonType::SideParkingLeft, &sl,
             worldBay(sl, {Vec3{-sl.parkWidth, 0, sl.parkLength / 2}, Vec3{0, 0, sl.parkLength / 2},
                           Vec3{0, 0, -sl.parkLength / 2}, Vec3{-sl.parkWidth, 0, -sl.parkLength / 2}}),
             along(sl, sl.parkLength)},
            {LessonType::Xie60ParkingRight, &xr, worldBay(xr, corners(xr)),
             along(xr, std::abs(xr.FrontRight.z - xr.FrontLeft.z))},
            {LessonType::Xie60ParkingLeft, &xl, worldBay(xl, corners(xl)),
             along(xl, std::abs(xl.FrontRight.z - xl.FrontLeft.z))},
        };
        Random chance;
        chance.seed(kLayoutSeed);
        for (const auto& p : practised_)
            for (auto bay : row(p.corners, p.pitch)) {
                bay.occupied = !bay.practised && chance.range(0.0f, 1.0f) < kOccupiedShare;
                park_.bays.push_back(bay);
            }
        // The bays right beside a practised one always hold a car: that is what the learner parks between.
        for (std::size_t i = 0; i < park_.bays.size(); ++i)
            if (park_.bays[i].practised) {
                for (std::size_t j : {i - 1, i + 1}) {
                    park_.bays[j].occupied = true;
                    square_.push_back(j);
                }
            }
    }

    void paving(SceneObject& env) {
        float minX = -kAisleHalfWidth, maxX = kAisleHalfWidth, minZ = 1e9f, maxZ = -1e9f;
        for (const auto& bay : park_.bays)
            for (Vec3 c : bay.corners) {
                minX = std::min(minX, c.x);
                maxX = std::max(maxX, c.x);
                minZ = std::min(minZ, c.z);
                maxZ = std::max(maxZ, c.z);
            }
        minX -= kPavingBeyond;
        maxX += kPavingBeyond;
        minZ -= kPavingEnds;
        maxZ += kPavingEnds;
        paved_ = {minX, maxX, minZ, maxZ};
        auto& o = env.addChild("Paving");
        MeshBuilder b;
        b.place(Transform{{(minX + maxX) / 2, kPavingLift, (minZ + maxZ) / 2}});
        b.planeGrid({maxX - minX, maxZ - minZ}, 10.0f);
        auto asphalt = surface(render::Surface::Asphalt, {0.86f, 0.87f, 0.9f, 1}, 5, 2.5f);
        asphalt->castsShadow = false;
        show(o, b, asphalt);
        // A low kerb round the paving; the car stops at it.
        auto& kerbs = o.addChild("Kerbs");
        MeshBuilder k;
        const Vec3 corners[] = {{minX, 0, minZ}, {maxX, 0, minZ}, {maxX, 0, maxZ}, {minX, 0, maxZ}};
        for (int side = 0; side < 4; ++side) {
            Vec3 a = corners[side], c = corners[(side + 1) % 4];
            Vec3 mid = (a + c) * 0.5f + Vec3(0, kKerbHeight / 2, 0);
            float len = glm::length(c - a) + kKerbWidth;
            Quat turn = lookRotation(c - a);
            k.place(Transform{mid, turn});
            k.box({kKerbWidth, kKerbHeight, len});
            auto& solid = kerbs.addChild("Kerb" + std::to_string(side));
            solid.setPose(mid, turn);
            addGroundCollider(solid, physics::Box{{kKerbWidth / 2, kKerbHeight / 2, len / 2}});
        }
        show(kerbs, k, surface(render::Surface::Concrete, {1.1f, 1.1f, 1.08f, 1}, 11, 1));
    }

    void paintBays(SceneObject& env) {
        auto& o = env.addChild("Lines");
        MeshBuilder white, yellow;
        for (const auto& bay : park_.bays) {
            const auto& c = bay.corners;
            // The sides and the back; the opening is left unpainted but for the parallel bays' kerb side.
            line(white, c[0], c[3]);
            line(white, c[1], c[2]);
            line(white, c[3], c[2]);
            line(white, c[0], c[1]);
        }
        // The aisle's middle, dashed.
        constexpr float kDash = 3, kGap = 3;  // m
        for (float z = paved_[2] + kGap; z + kDash < paved_[3] - kGap; z += kDash + kGap) {
            std::vector<Vec3> pts{{0, kPaintLift, z}, {0, kPaintLift, z + kDash}};
            yellow.ribbon(pts, kLineWidth);
        }
        show(o, white, paint({0.96f, 0.96f, 0.94f, 1}));
        show(o.addChild("AisleMiddle"), yellow, paint({0.98f, 0.78f, 0.16f, 1}));
    }

    void parkedCars(SceneObject& env) {
        auto& o = env.addChild("ParkedCars");
        ParkedCarMeshes meshes;
        Random chance;
        chance.seed(kLayoutSeed + 1);
        int n = 0;
        for (std::size_t i = 0; i < park_.bays.size(); ++i) {
            const auto& bay = park_.bays[i];
            if (!bay.occupied) continue;
            const auto& c = bay.corners;
            Vec3 centre = (c[0] + c[1] + c[2] + c[3]) * 0.25f;
            Vec3 front = glm::normalize(flatLift(c[0] + c[1] - c[2] - c[3], 0));
            // Parked cars stand a little off the middle and a little turned, as people park; those beside a practised
            // bay stand square in the middle, where the demonstrations keep clear of them.
            const bool square = std::find(square_.begin(), square_.end(), i) != square_.end();
            const float spread = square ? 0.0f : 1.0f;
            Vec3 offset = Vec3(chance.range(-0.15f, 0.15f), 0, chance.range(-0.15f, 0.15f)) * spread;
            Quat turn = lookRotation(front) * quatFromEuler({0, chance.range(-2.0f, 2.0f) * spread, 0});
            meshes.add(Transform{centre + offset, turn},
                       kCarColours[static_cast<std::size_t>(chance.range(0.0f, 7.99f))]);
            auto& solid = o.addChild("Car" + std::to_string(n++));
            solid.setPose(centre + offset + Vec3(0, 0.75f, 0), turn);
            addGroundCollider(solid, physics::Box{{0.87f, 0.45f, 2.25f}});
        }
        // The vertex colours are the paint.
        show(o.addChild("Bodies"), meshes.body, plain({1, 1, 1, 1}));
        show(o.addChild("Glass"), meshes.glass, plain({1, 1, 1, 1}));
        show(o.addChild("Wheels"), meshes.tyres, plain({1, 1, 1, 1}));
        auto lit = plain({1, 1, 1, 1});
        lit->emission = {0.25f, 0.22f, 0.2f};
        show(o.addChild("Lamps"), meshes.lamps, lit);
    }

    void scenery(SceneObject& env) {
        auto& trees = env.addChild("Trees");
        auto& crowns = trees.addChild("Crowns");
        crowns.setLayer(scene::Layers::NotSeeInPhotoCamera);
        MeshBuilder trunks, leaves, poles, heads;
        Random chance;
        chance.seed(kLayoutSeed + 2);
        const auto [minX, maxX, minZ, maxZ] = paved_;
        auto tree = [&](Vec3 p) {
            float size = 1 + chance.range(-0.2f, 0.2f);
            trunks.place(Transform{p + Vec3(0, 1.3f * size, 0)});
            trunks.cylinder(0.16f * size, 2.6f * size, 6, false);
            leaves.place(Transform{p + Vec3(0, 3.6f * size, 0), identityQuat(), Vec3(1, 1.15f, 1)});
            leaves.sphere(1.9f * size, 8, 5);
        };
        for (float z = minZ; z <= maxZ; z += kTreeSpacing) {
            tree({minX - kTreeOut + chance.range(-0.5f, 0.5f), 0, z});
            tree({maxX + kTreeOut + chance.range(-0.5f, 0.5f), 0, z});
        }
        for (float x = minX; x <= maxX; x += kTreeSpacing) {
            tree({x, 0, minZ - kTreeOut});
            tree({x, 0, maxZ + kTreeOut});
        }
        auto lamp = [&](Vec3 foot, Vec3 towards) {
            poles.place(Transform{foot + Vec3(0, kLampHeight / 2, 0)});
            poles.cylinder(0.09f, kLampHeight, 8);
            poles.place(Transform{foot + towards * 0.8f + Vec3(0, kLampHeight, 0), lookRotation(towards)});
            poles.box({0.09f, 0.09f, 1.6f});
            heads.place(Transform{foot + towards * 1.5f + Vec3(0, kLampHeight - 0.1f, 0)});
            heads.box({0.35f, 0.12f, 0.6f});
        };
        for (float z = minZ + kLampSpacing / 2; z < maxZ; z += kLampSpacing) {
            lamp({minX - 1.2f, 0, z}, {1, 0, 0});
            lamp({maxX + 1.2f, 0, z}, {-1, 0, 0});
        }
        show(trees, trunks, plain({0.42f, 0.30f, 0.20f, 1}));
        show(crowns, leaves, plain({0.30f, 0.58f, 0.28f, 1}));
        auto& lamps = env.addChild("Lamps");
        show(lamps, poles, plain({0.62f, 0.66f, 0.70f, 1}));
        auto glow = plain({1, 0.97f, 0.88f, 1});
        glow->emission = {0.9f, 0.85f, 0.7f};
        show(lamps.addChild("Heads"), heads, glow);
    }

    /// Where each lesson starts, for those who look it up by name.
    void spawnPoints(SceneObject& env) {
        auto& points = env.addChild("SpawnPoints");
        for (const auto& p : practised_) {
            auto& o = points.addChild(std::string(enumName(p.lesson)));
            SpawnPoint world = p.area->ToWorld(p.area->spawnPoint);
            o.setPose(world.position, quatFromEuler(world.rotation));
        }
    }

    /// Each practised bay's blue fill and its lines drawn again in blue over the white, shown by its lesson alone.
    void lessonOnlyObjects() {
        auto& root = scene_.addRoot("LessonOnlyObjects");
        auto& names = park_.lessonOnly;
        for (const auto& p : practised_) {
            std::string name = std::string(enumName(p.lesson)) + "Bay";
            switch (p.lesson) {
                case LessonType::BackParkingRight: names.backParkingRight = name; break;
                case LessonType::BackParkingLeft: names.backParkingLeft = name; break;
                case LessonType::SideParkingRight: names.sideParkingRight = name; break;
                case LessonType::SideParkingLeft: names.sideParkingLeft = name; break;
                case LessonType::Xie60ParkingRight: names.xie60ParkingRight = name; break;
                case LessonType::Xie60ParkingLeft: names.xie60ParkingLeft = name; break;
                default: break;
            }
            auto& o = root.addChild(name);
            MeshBuilder area, edges;
            fill(area, p.corners, kHighlightLift);
            const auto& c = p.corners;
            for (auto [a, b] : {std::pair{0, 3}, std::pair{1, 2}, std::pair{3, 2}, std::pair{0, 1}}) {
                std::vector<Vec3> pts{flatLift(c[static_cast<std::size_t>(a)], kPaintLift + 0.003f),
                                      flatLift(c[static_cast<std::size_t>(b)], kPaintLift + 0.003f)};
                edges.ribbon(pts, kLineWidth);
            }
            show(o, area, paint({0.55f, 0.75f, 0.98f, 1}, kPaintBias / 2));
            show(o.addChild("Lines"), edges, paint({0.16f, 0.51f, 0.89f, 1}, 2 * kPaintBias));
        }
    }

    scene::Scene& scene_;
    const BasicPracticeEnvData& areas_;
    std::vector<Practised> practised_;
    std::vector<std::size_t> square_;  // bays beside a practised one
    std::array<float, 4> paved_{};     // min x, max x, min z, max z
    CarPark park_;
};

}  // namespace

CarPark buildCarPark(scene::Scene& scene, const BasicPracticeEnvData& areas) {
    return Builder(scene, areas).build();
}

}  // namespace vesk::content
