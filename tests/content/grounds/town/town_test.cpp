// The town built from its own road network file: the road map it answers with, its lights and their zones, and
// what the file refuses.

#include "content/grounds/town/town.h"

#include <gtest/gtest.h>

#include "content/grounds/town/road_item_areas.h"
#include "content/grounds/town/town_scene.h"
#include "engine/assets/asset_store.h"
#include "engine/core/clock.h"
#include "engine/core/enum_names.h"
#include "engine/physics/scene/physics_scene.h"
#include "engine/physics/scene/rigidbody.h"
#include "engine/render/window.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "lessons/road/network/traffic_light_manager.h"
#include "source_assets.h"
#include "vehicle/car/traffic_light.h"

namespace vesk::content {
namespace {

// Reads and parses the shipped network afresh on each call, so every test owns its copy and can't
// be affected by another. Tests of the road map alone pass the result to `fillRoadData` on a bare
// scene object, with no window or physics; tests of lights, zones and signs go through
// `BuiltTown`, which builds the whole scene from it.
RoadNetworkFile townNetwork() {
    assets::AssetStore store(VESK_SOURCE_ASSETS);
    return parseRoadNetwork(store.readJson(kRoadNetworkPath));
}

/// The town in a running world, one frame on, so that its colliders stand in the physics. Textures want a GL
/// context.
struct BuiltTown {
    BuiltTown() : network(townNetwork()) {
        town = buildTown(world.activeScene(), network);
        // The main clock is shared by the whole process, so it is reset before the frame;
        // otherwise time left by an earlier test could change how many fixed steps this one gets.
        // The fixed steps run before `update`, and `endFrame` closes the frame.
        Clock::main().reset();
        int steps = Clock::main().beginFrame(1.0 / 60);
        for (int i = 0; i < steps; ++i) world.fixedStep();
        world.update();
        world.endFrame();
    }
    // Declared first because members are initialised in declaration order: the GL context is then
    // open before the constructor's body calls `buildTown`. Destruction runs in reverse, so the
    // context also outlives the world and the town.
    std::unique_ptr<render::Window> window = render::Window::open({.title = "town", .width = 64, .height = 64});
    RoadNetworkFile network;
    scene::World world;
    Town town;
};

// Stop lines are held as spline parameters, 0 at the street's `from` end and 1 at its `to` end. A
// negative junction index means an open end, and a negative parameter means no stop line there.
TEST(TownNetwork, StopLinesLieBetweenTheEndsOfEveryStreetIntoAJunction) {
    RoadNetworkFile net = townNetwork();
    scene::SceneObject o{"RoadData"};
    auto& map = o.addComponent<RoadData>();
    fillRoadData(net, map);
    ASSERT_EQ(map.splineCount(), static_cast<int>(net.streets.size()));
    // Streets, segment data and splines are matched by index alone, so `fillRoadData` has to keep
    // the network's order and leave no street out.
    for (std::size_t i = 0; i < net.streets.size(); ++i) {
        const auto& s = net.streets[i];
        const auto& seg = map.segmentData[i];
        const auto& spline = map.splineContainer->splines[i];
        EXPECT_EQ(seg.uplaneStopline >= 0, s.to >= 0) << s.name;
        EXPECT_EQ(seg.downlaneStopline >= 0, s.from >= 0) << s.name;
        if (s.to >= 0) {
            EXPECT_LT(seg.uplaneStopline, 1) << s.name;
            EXPECT_NEAR(glm::length(spline.position(seg.uplaneStopline) - net.junctions[s.to].centre),
                        net.stopLineFromCentre, 0.01f)
                << s.name;
        }
        if (s.from >= 0) {
            EXPECT_GT(seg.downlaneStopline, 0) << s.name;
            // With no stop line at the far end the limit becomes 1, the end of the street.
            // Comparing with the negative marker itself would fail every street that has a
            // junction only at its start.
            EXPECT_LT(seg.downlaneStopline, seg.uplaneStopline < 0 ? 1 : seg.uplaneStopline) << s.name;
        }
    }
}

TEST(TownNetwork, StartingOffSpawnsInTheOuterLaneFacingAlongTheRoad) {
    RoadNetworkFile net = townNetwork();
    scene::SceneObject o{"RoadData"};
    auto& map = o.addComponent<RoadData>();
    fillRoadData(net, map);
    const StartEnd* item = map.getStartEnd(LessonType::StartToGo);
    ASSERT_TRUE(item);
    ASSERT_TRUE(item->IsStartDataValid() && item->IsEndDataValid());
    constexpr float kBack = 2;  // m
    // The spawn lies `kBack` behind the item's start, so distances from it are 2 m longer than
    // from the start: 20 m on is 18 m into the item, short of its end, and 33 m on is 31 m, just
    // past it.
    SpawnPoint spawn = map.GetSpawnPoint(LessonType::StartToGo, InnerOrOuterLane::Outer, kBack);
    EXPECT_EQ(map.GetLane(spawn.position, LessonType::StartToGo), 1);
    const Vec3 heading = quatFromEuler(spawn.rotation) * kForward;
    EXPECT_GT(glm::dot(heading, kForward), 0.99f);
    // Not yet in the start zone; a little further on it is, and the end is passed 30 m on.
    EXPECT_FALSE(map.PointIn(spawn.position, LessonType::StartToGo));
    EXPECT_TRUE(map.PointIn(spawn.position + heading * (kBack + 0.5f), LessonType::StartToGo));
    EXPECT_FALSE(map.IsOutEnd(spawn.position + heading * 20.0f, LessonType::StartToGo));
    EXPECT_TRUE(map.IsOutEnd(spawn.position + heading * 33.0f, LessonType::StartToGo));
}

TEST(TownNetwork, EachItemsAreaIsItsCarriagewayFromItsStart) {
    RoadNetworkFile net = townNetwork();
    scene::SceneObject o{"RoadData"};
    auto& map = o.addComponent<RoadData>();
    fillRoadData(net, map);
    const K3EnvData areas = roadItemAreas(map);
    const LessonType items[] = {LessonType::StartToGo,       LessonType::StraightDriving,
                                LessonType::CrossWalk,       LessonType::BusStation,
                                LessonType::SchoolArea,      LessonType::ChangeLanes,
                                LessonType::MeetingCar,      LessonType::TurnAround,
                                LessonType::StreetTurnRight, LessonType::Overtake,
                                LessonType::PullOver,        LessonType::StreetTurnLeft,
                                LessonType::GearUpDown,      LessonType::IntersectionStraight};
    for (LessonType lesson : items) {
        // The cast is unchecked, so `items` may list only lessons whose record is a
        // `RoadSectionEnvData`.
        const auto& area = static_cast<const RoadSectionEnvData&>(*areas.GetEnvData(lesson));
        ASSERT_GT(area.length, 0) << enumName(lesson);
        // The spawn lies in the outer lane, behind the start, facing along the road.
        const Vec3 spawn = area.ToWorldPos(area.spawnPoint.position);
        EXPECT_EQ(map.GetLane(spawn, lesson), 1) << enumName(lesson);
        EXPECT_FALSE(area.PointIn(spawn)) << enumName(lesson);
        // Just past the start, in either lane, the car is in both the road map's zone and the area.
        for (float x : {-1.75f, -5.4f}) {
            // In the area's own frame x is 0 at the carriageway's outer edge and falls towards the
            // centre line, so -1.75 is in the outer lane and -5.4 in the inner. z is 1 m past the
            // start.
            const Vec3 p = area.ToWorldPos({x, 0, 1});
            EXPECT_TRUE(area.PointIn(p)) << enumName(lesson) << " " << x;
            EXPECT_TRUE(map.PointIn(p, lesson)) << enumName(lesson) << " " << x;
        }
        // Over the centre line is out.
        EXPECT_FALSE(area.PointIn(area.ToWorldPos({-7.4f, 0, 1}))) << enumName(lesson);
    }
    // The expected 43 m comes from two points written out here, not read from the network, so
    // moving the crossing or its start in the data means changing them too.
    EXPECT_NEAR(areas.crossWalk.stopLine, glm::length(Vec3(0, 0, -352) - Vec3(0, 0, -395)), 0.05f);
}

TEST(TownNetwork, RefusesWhatItCannotPlace) {
    // Each text breaks one thing: a junction that isn't declared, a street of a single point, an
    // item on a street that doesn't exist, and an unknown lane name.
    const char* broken[] = {
        R"({"junctions": [], "streets": [{"name": "A", "to": "J9", "points": [[0,0,0],[0,0,9]]}], "items": {}})",
        R"({"junctions": [], "streets": [{"name": "A", "points": [[0,0,0]]}], "items": {}})",
        R"({"junctions": [], "streets": [], "items": {"startToGo": {"start": ["A", "Uplane", [0,0,0]],
            "end": ["A", "Uplane", [0,0,9]]}}})",
        R"({"junctions": [], "streets": [{"name": "A", "points": [[0,0,0],[0,0,9]]}],
            "items": {"startToGo": {"start": ["A", "Sideways", [0,0,0]], "end": ["A", "Uplane", [0,0,9]]}}})",
    };
    for (const char* text : broken) EXPECT_ANY_THROW(parseRoadNetwork(nlohmann::json::parse(text))) << text;
    // An unknown item name gets through parsing, which knows nothing of lessons, and is refused
    // only when the road map is filled. The parse therefore stands outside the expectation.
    auto unknownItem = parseRoadNetwork(nlohmann::json::parse(
        R"({"junctions": [], "streets": [{"name": "A", "points": [[0,0,0],[0,0,9]]}],
            "items": {"noSuchItem": {"start": ["A", "Uplane", [0,0,0]], "end": ["A", "Uplane", [0,0,9]]}}})"));
    scene::SceneObject o{"RoadData"};
    EXPECT_ANY_THROW(fillRoadData(unknownItem, o.addComponent<RoadData>()));
}

TEST(Town, EveryJunctionHasFourHeadsEachFacingTheTrafficItServes) {
    BuiltTown built;
    ASSERT_TRUE(built.town.lights);
    ASSERT_EQ(built.town.lights->groups.size(), built.network.junctions.size());
    // The order matters: `lights[i]` serves the traffic moving along `travels[i]`, and so faces
    // the opposite way.
    const Vec3 travels[] = {kForward, -kForward, kRight, -kRight};
    for (const auto& group : built.town.lights->groups) {
        ASSERT_EQ(group.lights.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(group.lights[i]);
            EXPECT_GT(glm::dot(group.lights[i]->Root().forward(), -travels[i]), 0.99f) << i;
            EXPECT_TRUE(group.lights[i]->Red && group.lights[i]->Yellow && group.lights[i]->Green);
        }
    }
}

TEST(Town, EachApproachHasAZoneAgainstItsTrafficCoveringItsStopLine) {
    BuiltTown built;
    const RoadData& map = *built.town.roadData;
    auto zones = built.world.activeScene().findComponents<DataToTrafficLight>();
    int approaches = 0;
    for (std::size_t i = 0; i < built.network.streets.size(); ++i) {
        const auto& s = built.network.streets[i];
        const auto& spline = map.splineContainer->splines[i];
        const auto& seg = map.segmentData[i];
        // Each street gives up to two approaches. Traffic towards `to` follows the spline; traffic
        // towards `from` runs against it, hence the negated tangent.
        for (auto [junction, t, travel] : {std::tuple{s.to, seg.uplaneStopline, spline.tangent(1)},
                                           std::tuple{s.from, seg.downlaneStopline, -spline.tangent(0)}}) {
            if (junction < 0) continue;
            ++approaches;
            // The outer lane's centre at the stop line, and 25 m before it.
            const Vec3 right = getNormal(travel, kUp);
            // 5.65 m right of the centre line is the middle of the outer lane; the half metre up
            // lifts the point off the ground and into the zone's box.
            const Vec3 atLine = spline.position(t) + right * 5.65f + Vec3(0, 0.5f, 0);
            int covering = 0;
            for (auto* z : zones) {
                const auto& o = z->object();
                EXPECT_EQ(o.layer(), scene::Layers::TrafficLightCollider);
                // The zones are turned with their streets, so the points are brought into each
                // zone's frame, where the box can be compared by its half extents about the
                // object's origin.
                const Vec3 local = glm::inverse(o.worldMatrix()) * Vec4(atLine, 1);
                const Vec3 localBack = glm::inverse(o.worldMatrix()) * Vec4(atLine - travel * 25.0f, 1);
                auto* box = o.getComponent<physics::BoxCollider>();
                ASSERT_TRUE(box);
                auto inside = [&](Vec3 p) {
                    const Vec3 h = std::get<physics::Box>(box->shape()).halfExtents;
                    return std::abs(p.x) <= h.x && std::abs(p.y) <= h.y && std::abs(p.z) <= h.z;
                };
                if (!inside(local) || !inside(localBack)) continue;
                ++covering;
                EXPECT_LT(glm::dot(o.forward(), travel), std::cos(glm::radians(145.0f))) << s.name;
                EXPECT_TRUE(z->trafficLight) << s.name;
            }
            // Exactly one: 0 would be an approach with no zone, 2 would be zones that overlap and
            // give a car two lights.
            EXPECT_EQ(covering, 1) << s.name;
        }
    }
    // Catches stray zones that cover no approach, which the loop above passes over.
    EXPECT_EQ(static_cast<int>(zones.size()), approaches);
}

TEST(Town, TheItemsSignsStandAheadOfACarPlacedAtTheirItemFacingIt) {
    BuiltTown built;
    const RoadData& map = *built.town.roadData;
    struct Signs {
        LessonType item;
        const char* where;
        int count;
    };
    const Signs cases[] = {{LessonType::SchoolArea, "Environment/School", 2},
                           {LessonType::TurnAround, "Environment/TurnAroundSign", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const auto lane = c.item == LessonType::TurnAround ? InnerOrOuterLane::Inner : InnerOrOuterLane::Outer;
        // The turn starts from the inner lane, so its car is placed there; both spawn 3 m behind
        // the item's start.
        const SpawnPoint spawn = map.GetSpawnPoint(c.item, lane, 3);
        const Vec3 heading = quatFromEuler(spawn.rotation) * kForward;
        auto* signs = built.world.activeScene().find(c.where);
        ASSERT_TRUE(signs);
        int ahead = 0;
        for (auto& child : signs->children()) {
            if (child->name() != "Sign") continue;
            if (glm::dot(child->forward(), -heading) < 0.99f) continue;  // the school's name, facing across
            ++ahead;
            // Far enough ahead to be seen through the windscreen, near enough to be read.
            const float along = glm::dot(child->position() - spawn.position, heading);
            EXPECT_GT(along, 6.0f);
            EXPECT_LT(along, 40.0f);
        }
        EXPECT_EQ(ahead, c.count);
    }
}

}  // namespace
}  // namespace vesk::content
