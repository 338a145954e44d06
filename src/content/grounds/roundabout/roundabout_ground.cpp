/*
 * Lays a roundabout's meshes, colliders, markers, guide ribbons and traffic lanes into a scene,
 * with every position worked out from one RoundaboutLayout. Builder::build makes the "Environment"
 * root and hands it to the steps that fill it, while the guides and the traffic get roots of their
 * own. Each step gathers its shapes in MeshBuilders, one for each material, and shows each as one
 * object. The vehicle pool at the end stands apart: it only describes how a car is put together
 * from boxes and cylinders.
 */
#include "content/grounds/roundabout/roundabout_ground.h"

#include <cmath>

#include <fmt/format.h>

#include "content/grounds/ground_collider.h"
#include "content/grounds/ground_materials.h"
#include "content/grounds/ground_pieces.h"
#include "engine/physics/scene/rigidbody.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/scene/lights.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/render/texture.h"
#include "lessons/practice/roundabout/round_about.h"

namespace vesk::content {

namespace {

using render::Material;
using render::MeshBuilder;
using scene::SceneObject;

constexpr float kGroundSize = 1200;  // m of lawn a side
// The flat layers are stacked a little apart, asphalt at 0.015, paint at 0.03 and guide marks at
// 0.04, so that they do not flicker through each other. Keep that order when changing one of them.
constexpr float kAsphaltLift = 0.015f;
constexpr float kPaintLift = 0.03f;
constexpr float kMarkLift = 0.04f;
constexpr float kLineWidth = 0.15f;  // m
constexpr float kMarkWidth = 1.2f;   // m of a task's guide ribbon
constexpr float kIslandKerb = 0.2f;  // m high
constexpr float kZoneDepth = 2;      // m of a finish zone along the way out
constexpr float kZoneHeight = 3;     // m
// The guide ribbons run out to this same distance, so each one ends inside its task's finish zone.
constexpr float kFinishOut = 32;     // m from the centre of the finish zones
constexpr int kCircleSegments = 96;
constexpr float kTreeSpacing = 14;  // m along the arms' verges

// The ring's surfaces lie flat and catch shadows only.
std::shared_ptr<Material> surface(render::Surface kind, Vec4 colour, std::uint32_t seed, float tile) {
    auto m = ground::surface(kind, colour, seed, tile);
    m->castsShadow = false;
    return m;
}

using ground::plain;
using ground::show;
std::shared_ptr<Material> paint(Vec4 colour, float bias = 2) {
    return ground::paint(colour, bias);
}

/// A flat ring (or disc, with `inner` 0) on the ground.
void ringMesh(MeshBuilder& b, Vec3 centre, float inner, float outer, float y) {
    render::MeshData d;
    // Both ends of the circle get their own pair of vertices, 97 pairs for 96 segments, so the
    // index loop never has to wrap: its last segment has k = 190 and reaches vertex 193, the last
    // one.
    for (int i = 0; i <= kCircleSegments; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / kCircleSegments;
        Vec3 dir{std::cos(a), 0, std::sin(a)};
        d.positions.push_back(centre + dir * inner + Vec3(0, y, 0));
        d.positions.push_back(centre + dir * outer + Vec3(0, y, 0));
        d.normals.push_back(kUp);
        d.normals.push_back(kUp);
        // Texture coordinates are the ground's x and z in metres, so the pattern lies straight
        // across the ring and is not bent round it.
        d.uvs.push_back(Vec2(d.positions[d.positions.size() - 2].x, d.positions[d.positions.size() - 2].z));
        d.uvs.push_back(Vec2(d.positions.back().x, d.positions.back().z));
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(kCircleSegments); ++i) {
        std::uint32_t k = 2 * i;
        // Anticlockwise seen from above is clockwise in these axes: wind so that the faces look up.
        d.indices.insert(d.indices.end(), {k, k + 2, k + 1, k + 1, k + 2, k + 3});
    }
    b.add(d);
}

/// A painted line along a spline, dashed when `dash` > 0.
void paintAlong(MeshBuilder& b, const animation::Spline& path, float dash = 0, float gap = 0) {
    float length = path.length();
    auto run = [&](float from, float to) {
        std::vector<Vec3> points;
        // The loop stops short of `to` and the end point is added after it, so a run ends exactly
        // there: 2 to 4 gives points at 2, 2.5, 3, 3.5 and 4.
        for (float s = from; s < to; s += 0.5f) points.push_back(path.positionAtDistance(s) + Vec3(0, kPaintLift, 0));
        points.push_back(path.positionAtDistance(to) + Vec3(0, kPaintLift, 0));
        if (points.size() >= 2) b.ribbon(points, kLineWidth);
    };
    if (dash <= 0) return run(0, length);
    // The last dash is cut at the path's end. On the ring's middle circle of 15 m radius, about
    // 94.2 m long, dashes of 2 with gaps of 3 start every 5 m; the last runs from 90 to 92 and
    // leaves a gap of some 2.2 m at the join.
    for (float s = 0; s < length; s += dash + gap) run(s, std::min(length, s + dash));
}

// Keeps references to the scene and the layout, not copies, so both must outlive it; it is meant
// to live for one build() call.
class Builder {
public:
    Builder(scene::Scene& scene, const RoundaboutLayout& layout) : scene_(scene), l_(layout) {}

    void build() {
        auto& light = scene_.addRoot("Lighting").addComponent<render::SceneLighting>();
        light.environment.fog.start = 90;
        light.environment.fog.end = 600;
        auto& env = scene_.addRoot("Environment");
        ground::lawn(env, kGroundSize, ground::lawnGrass());
        roads(env);
        paintLines(env);
        island(env);
        scenery(env);
        spawnPoint(env);
        finishZones(env);
        guides();
        traffic();
    }

private:
    void roads(SceneObject& env) {
        auto& o = env.addChild("Asphalt");
        MeshBuilder b;
        // The ring and a flare round it, where the arms' curves run.
        ringMesh(b, l_.centre, l_.islandRadius - 0.5f, l_.ringOuter() + l_.flare, kAsphaltLift);
        for (int arm = 0; arm < 4; ++arm) {
            Vec3 d = RoundaboutLayout::outwards(arm);
            float from = l_.ringOuter(), to = l_.armLength + 20;
            // The arms start at the ring's outer edge and so overlap the flare, from 19 to 28 m by
            // default. The extra millimetre keeps the two asphalt faces from lying in one plane.
            Vec3 mid = l_.centre + d * ((from + to) / 2) + Vec3(0, kAsphaltLift + 0.001f, 0);
            b.place(Transform{mid, lookRotation(d)});
            // The second size runs along the arm, because the grid is placed looking outwards. The
            // width is both lanes and 0.75 m of shoulder on each side, 9 m in all.
            b.planeGrid({2 * l_.laneWidth + 1.5f, to - from}, 10.0f);
        }
        show(o, b, surface(render::Surface::Asphalt, {0.86f, 0.87f, 0.9f, 1}, 5, 2.5f));
    }

    void paintLines(SceneObject& env) {
        auto& o = env.addChild("Lines");
        MeshBuilder white, yellow;
        // The ring's edges, and the dashed line between its two lanes.
        auto circle = [&](float r, float from, float to) {
            RoundaboutLayout at = l_;
            // ring() takes no radius, so a copy of the layout gets the island that puts ringLane()
            // on `r`: for r = 15 and a ring 8 wide, 15 - 5.6 = 9.4, and ringLane() then gives 9.4
            // + 5.6 = 15. The 0.7 must stay the same as the one in ringLane().
            at.islandRadius = r - at.ringWidth * 0.7f;  // ring() follows ringLane()
            return at.ring(from, to);
        };
        paintAlong(white, circle(l_.islandRadius + 0.3f, 0, 360));
        paintAlong(white, circle(l_.islandRadius + l_.ringWidth / 2, 0, 360), 2, 3);
        for (int arm = 0; arm < 4; ++arm) {
            // The edge line keeps 8 degrees clear of the points where ways in and out meet the
            // ring. After the east arm, at 0 degrees, it runs from 38 to 52 with the default
            // angles.
            const float theta = RoundaboutLayout::armAngle(arm);
            // The outer edge between the arms.
            paintAlong(white, circle(l_.ringOuter(), theta + l_.joinAngle + 8, theta + 90 - l_.leaveAngle - 8));
            // The double yellow line down each arm's middle, and its edges.
            Vec3 d = RoundaboutLayout::outwards(arm), side{-d.z, 0, d.x};
            for (float off : {-0.12f, 0.12f}) {
                std::vector<Vec3> pts{l_.centre + d * (l_.ringOuter() + 3) + side * off + Vec3(0, kPaintLift, 0),
                                      l_.centre + d * l_.armLength + side * off + Vec3(0, kPaintLift, 0)};
                yellow.ribbon(pts, kLineWidth);
            }
            // The edge lines begin only where the flare ends, since nearer the ring the cars'
            // curves swing out over them.
            for (float off : {-l_.laneWidth, l_.laneWidth}) {
                std::vector<Vec3> pts{l_.centre + d * (l_.ringOuter() + l_.flare) + side * off + Vec3(0, kPaintLift, 0),
                                      l_.centre + d * l_.armLength + side * off + Vec3(0, kPaintLift, 0)};
                white.ribbon(pts, kLineWidth);
            }
            // The give-way line across the way in, where it meets the ring.
            Vec3 in{-std::sin(theta * kDegToRad), 0, std::cos(theta * kDegToRad)};
            // This is paint only; the place where the traffic's cars wait is worked out on its own
            // in trafficNetwork().
            Vec3 at = l_.centre + d * (l_.ringOuter() + 1.5f);
            // Strokes of 0.5 m start at 0.3, 1.2, 2.1 and 3.0 from the arm's middle, so the last
            // ends at 3.5, inside the 3.75 m lane on the side of the way in.
            for (float s = 0.3f; s < l_.laneWidth; s += 0.9f) {
                std::vector<Vec3> pts{at + in * s + Vec3(0, kPaintLift, 0),
                                      at + in * (s + 0.5f) + Vec3(0, kPaintLift, 0)};
                white.ribbon(pts, 0.3f);
            }
        }
        show(o, white, paint({0.96f, 0.96f, 0.94f, 1}));
        show(o.addChild("Yellow"), yellow, paint({0.98f, 0.78f, 0.16f, 1}));
    }

    void island(SceneObject& env) {
        auto& o = env.addChild("Island");
        MeshBuilder kerb, lawn, flowers;
        kerb.place(Transform{l_.centre + Vec3(0, kIslandKerb / 2, 0)});
        kerb.cylinder(l_.islandRadius, kIslandKerb, kCircleSegments);
        // Cylinders are placed by their middle. The lawn thus spans 0.20 to 0.22 m, just on top of
        // the kerb, and its smaller radius leaves a 0.4 m rim of concrete showing; the flower bed
        // stands from 0.2 to 1.0 m.
        lawn.place(Transform{l_.centre + Vec3(0, kIslandKerb + 0.01f, 0)});
        lawn.cylinder(l_.islandRadius - 0.4f, 0.02f, kCircleSegments);
        flowers.place(Transform{l_.centre + Vec3(0, kIslandKerb + 0.4f, 0)});
        flowers.cylinder(l_.islandRadius * 0.45f, 0.8f, 48);
        show(o, kerb, surface(render::Surface::Concrete, {1.1f, 1.1f, 1.08f, 1}, 11, 1));
        show(o.addChild("Lawn"), lawn, surface(render::Surface::Grass, {0.8f, 1.0f, 0.8f, 1}, 8, 3));
        show(o.addChild("Bed"), flowers, plain({0.85f, 0.36f, 0.42f, 1}));
        auto& solid = o.addChild("Collider");
        solid.setLocalPosition(l_.centre + Vec3(0, 0.5f, 0));
        // The sizes are half extents. With 0.7 of the radius the square's corners reach 0.99 of
        // it, 10.9 m of 11, so the box never sticks out past the round kerb.
        addGroundCollider(solid, physics::Box{{l_.islandRadius * 0.7f, 0.5f, l_.islandRadius * 0.7f}});
    }

    void scenery(SceneObject& env) {
        auto& trees = env.addChild("Trees");
        MeshBuilder trunks, crowns;
        for (int arm = 0; arm < 4; ++arm) {
            Vec3 d = RoundaboutLayout::outwards(arm), side{-d.z, 0, d.x};
            // By default the trees stand at 34, 48, 62, 76, 90 and 104 m along each verge, 5 m
            // outside the lane's edge: 12 for each arm, 48 in all.
            for (float s = l_.ringOuter() + l_.flare + 6; s < l_.armLength; s += kTreeSpacing)
                for (float off : {-l_.laneWidth - 5, l_.laneWidth + 5}) {
                    Vec3 p = l_.centre + d * s + side * off;
                    trunks.place(Transform{p + Vec3(0, 1.3f, 0)});
                    trunks.cylinder(0.16f, 2.6f, 6, false);
                    // The stretched crown reaches about 2.2 m down from its middle, to 1.4 m, and
                    // so hides the top of the 2.6 m trunk.
                    crowns.place(Transform{p + Vec3(0, 3.6f, 0), identityQuat(), Vec3(1, 1.15f, 1)});
                    crowns.sphere(1.9f, 8, 5);
                }
        }
        show(trees, trunks, plain({0.42f, 0.30f, 0.20f, 1}));
        show(trees.addChild("Crowns"), crowns, plain({0.30f, 0.58f, 0.28f, 1}));
    }

    void spawnPoint(SceneObject& env) {
        auto& point = env.addChild("SpawnPoints").addChild("RoundAbout").addChild("SpawnPoint");
        point.setPose(l_.learnerStartPosition(),
                      lookRotation(-RoundaboutLayout::outwards(RoundaboutLayout::kStartArm)));
    }

    void finishZones(SceneObject& env) {
        auto& zones = env.addChild("FinishZones");
        for (int task = 0; task < 4; ++task) {
            // Tasks count from 0 and exits from 1: task 0 leaves by the east arm, (3 + 1) % 4 = 0,
            // and task 3 goes all the way round and back out by the south arm.
            int arm = RoundaboutLayout::exitArm(task + 1);
            Vec3 d = RoundaboutLayout::outwards(arm);
            auto& zone = zones.addChild(fmt::format("TaskFinish{}", task));
            zone.setPose(l_.centre + d * kFinishOut + Vec3(0, kZoneHeight / 2, 0), lookRotation(d));
            // Half extents again: the zone is 8.5 m wide across both lanes, 3 m high from the
            // ground and 2 m deep along the arm.
            zone.addComponent<physics::BoxCollider>(Vec3(l_.laneWidth + 0.5f, kZoneHeight / 2, kZoneDepth / 2), true);
        }
    }

    void guides() {
        auto& root = scene_.addRoot(std::string(RoundAboutGuidersManager::kObjectName));
        auto& manager = root.addComponent<RoundAboutGuidersManager>();
        // Indexed by task, so the order here must follow the manager's task numbers.
        std::vector<Handle<SceneObject>>* lists[] = {&manager.task0, &manager.task1, &manager.task2, &manager.task3};
        for (int task = 0; task < 4; ++task) {
            auto& mark = root.addChild(fmt::format("Task{}", task));
            MeshBuilder b;
            // The route comes as three splines, way in, ring and way out. Each gets a ribbon of
            // its own, and they meet because the splines share their end points.
            for (const auto& part : l_.route(task + 1, kFinishOut)) {
                std::vector<Vec3> points;
                for (float s = 0; s < part.length(); s += 0.5f)
                    points.push_back(part.positionAtDistance(s) + Vec3(0, kMarkLift, 0));
                points.push_back(part.positionAtDistance(part.length()) + Vec3(0, kMarkLift, 0));
                b.ribbon(points, kMarkWidth);
            }
            auto look = paint({0.16f, 0.51f, 0.89f, 0.55f}, 4);
            look->transparent = true;
            look->shading = render::Shading::Unlit;
            show(mark, b, look, false);
            // The marks start hidden; the manager gets a handle to each, filed under its task.
            mark.setActive(false);
            lists[task]->push_back(Handle<SceneObject>(&mark));
        }
    }

    void traffic() {
        scene_.addRoot(std::string(TrafficRoads::kObjectName)).addComponent<TrafficRoads>().network =
            l_.trafficNetwork();
        scene_.addRoot(std::string(TrafficManager::kHolderName));
    }

    scene::Scene& scene_;
    const RoundaboutLayout& l_;
};

// One entry for each look of a car; the pool takes its count from this table, so a new colour
// needs no other change.
constexpr Vec4 kTrafficColours[] = {
    {0.80f, 0.12f, 0.14f, 1}, {0.95f, 0.95f, 0.96f, 1}, {0.14f, 0.16f, 0.2f, 1},
    {0.2f, 0.36f, 0.66f, 1},  {0.62f, 0.64f, 0.67f, 1}, {0.9f, 0.62f, 0.16f, 1},
};

}  // namespace

void buildRoundaboutGround(scene::Scene& scene, const RoundaboutLayout& layout) {
    Builder(scene, layout).build();
}

std::shared_ptr<const TrafficVehiclePool> roundaboutVehiclePool() {
    auto pool = std::make_shared<TrafficVehiclePool>();
    pool->looks = static_cast<int>(std::size(kTrafficColours));
    pool->build = [](SceneObject& parent, int look) {
        // The remainder keeps any look from 0 up inside the table: look 7 of 6 takes entry 1.
        Vec4 colour = kTrafficColours[static_cast<std::size_t>(look) % std::size(kTrafficColours)];
        MeshBuilder body, glass, tyres;
        // The car's origin lies on the ground under its middle. The body spans 0.31 to 0.93 m, and
        // the glass starts at 0.89, sunk 4 cm into it so that no gap shows.
        body.place(Transform{{0, 0.62f, 0}});
        body.roundedBox({1.76f, 0.62f, 4.4f}, 0.12f);
        glass.place(Transform{{0, 1.12f, -0.25f}});
        glass.roundedBox({1.5f, 0.46f, 2.2f}, 0.1f);
        for (float x : {-0.78f, 0.78f})
            for (float z : {-1.31f, 1.31f}) {
                // Cylinders stand upright, so a quarter turn about z lays the wheel's axle across
                // the car. Its centre is one radius up, so the tyre just touches the ground.
                tyres.place(Transform{{x, 0.33f, z}, quatFromEuler({0, 0, 90})});
                tyres.cylinder(0.33f, 0.22f, 12);
            }
        show(parent.addChild("Body"), body, plain(colour), false);
        show(parent.addChild("Glass"), glass, plain({0.16f, 0.22f, 0.30f, 1}), false);
        show(parent.addChild("Wheels"), tyres, plain({0.09f, 0.09f, 0.10f, 1}), false);
    };
    return pool;
}

}  // namespace vesk::content
