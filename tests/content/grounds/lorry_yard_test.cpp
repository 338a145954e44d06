// The lorry's yard built from its own data file: zones apart from each other and from the lanes, start places short
// of their items, and the real things the lorry drives against: solid raised decks and striped posts that tell a
// touch of the body.

#include <gtest/gtest.h>

#include "content/cars/car_rig.h"
#include "content/grounds/car_yard.h"
#include "content/grounds/lorry_yard_scene.h"
#include "engine/assets/asset_store.h"
#include "engine/core/clock.h"
#include "engine/physics/scene/physics_scene.h"
#include "engine/physics/scene/rigidbody.h"
#include "engine/render/window.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "foundation/data/data_asset_loaders.h"
#include "source_assets.h"
#include "yard_layout_checks.h"

namespace vesk::content {
namespace {

// Reads the record from the source assets afresh on each call and returns it by value, so every
// test works on its own copy.
K2EnvData lorryData() {
    return readRecord<K2EnvData>(assets::AssetStore(VESK_SOURCE_ASSETS), kLorryYardAreas);
}

/// Every record the lorry's whole test looks for, and the lorry's lists of the shared items.
std::vector<const EnvData*> lorryRecords(const K2EnvData& d) {
    // The pointers are borrowed from the lists inside d. The caller must keep that record in a
    // named variable and leave its lists alone for as long as the result is used; passing the
    // temporary from lorryData() would leave them dangling.
    std::vector<const EnvData*> out;
    // The lists hold different record types, so the lambda is generic, and each element's address
    // converts to a pointer to the common EnvData base.
    auto add = [&](const auto& list) {
        for (auto& r : list) out.push_back(&r);
    };
    add(d.cheFangB2), add(d.poDaoB2), add(d.quXianB2), add(d.zhiJiaoB2), add(d.narrowRoadB2), add(d.tunnelDrivingB2);
    add(d.emergencyStopB2), add(d.sharpBendB2), add(d.singleSideBridgeB2), add(d.highwayB2), add(d.rainFogB2);
    add(d.poleTestB2), add(d.narrowGateB2);
    return out;
}

TEST(LorryYardLayout, HoldsEveryItemOnceWithTheSharedItemsInTheFirstLists) {
    const K2EnvData data = lorryData();
    EXPECT_EQ(lorryRecords(data).size(), 14u) << "thirteen items, the curve both ways";
    // Look-ups by lesson read the first lists.
    EXPECT_EQ(data.cheFang.size(), data.cheFangB2.size());
    EXPECT_EQ(data.poDao.size(), data.poDaoB2.size());
    // Checked against a literal because the curve is the one item with two records, one for each
    // direction: twelve lists of one and this list of two make the fourteen above.
    EXPECT_EQ(data.quXian.size(), 2u);
    EXPECT_EQ(data.zhiJiao.size(), data.zhiJiaoB2.size());
    EXPECT_EQ(data.narrowRoad.size(), data.narrowRoadB2.size());
    EXPECT_EQ(data.tunnelDriving.size(), data.tunnelDrivingB2.size());
    EXPECT_TRUE(data.daoChe.empty()) << "the lorry has no reverse parking";
    // An item laid from both its first list and its lorry list would push this count above
    // fourteen.
    EXPECT_EQ(planYard(data).items.size(), 14u) << "each laid once, from the first lists and the lorry's own";
}

TEST(LorryYardLayout, ZonesNeitherOverlapEachOtherNorTheTransitLanesNorTheWorldOrigin) {
    const K2EnvData data = lorryData();
    const YardLayout layout = planYard(data);
    const auto records = lorryRecords(data);
    int sampled = 0;
    // A fatal assertion inside a helper only returns from that helper, so the wrapper is what
    // stops this test as well. The helper reports through sampled how many points it looked at,
    // and the floor on the next line keeps the check from passing on next to none.
    ASSERT_NO_FATAL_FAILURE(checkZonesApart(layout, records, sampled));
    EXPECT_GT(sampled, 10000);
    expectBoundsHoldTheRing(data, layout);
    // Stops are told by the front-left wheel: none may be asked for near the world's origin.
    constexpr float kClear = 1.5f;  // m
    for (auto& item : layout.items) EXPECT_FALSE(item.footprint.contains(Vec3(0), kClear)) << item.name;
    for (auto& lane : layout.transit) EXPECT_FALSE(lane.contains(Vec3(0), kClear));
    ASSERT_EQ(data.wuxiangB2.size(), 1u);
    bool onLane = false;
    // Lying on any one lane is enough, so the results are joined with "or" over the whole ring.
    for (auto& lane : layout.transit) onLane = onLane || lane.contains(data.wuxiangB2[0].position);
    EXPECT_TRUE(onLane) << "the whole test starts on the ring road";
    for (auto* r : records) EXPECT_FALSE(r->PointIn(data.wuxiangB2[0].position));
}

TEST(LorryYardLayout, EveryStartPlacePutsTheLorryShortOfWhereItsItemBegins) {
    const K2EnvData data = lorryData();
    const CarDimensions lorry = CarDimensions::lorry();
    struct Case {
        const char* item;
        const EnvData* record;
        Vec3 along;   // the way in, in the area frame
        float limit;  // m along it where the item begins
    };
    // The pole test is entered towards -x, so its limit is negated to match. With a start distance
    // of 6 and a garage width of 4, the line lies at x = 8 and the limit is -8: a nose at x = 9
    // measures -9 and passes, while one at x = 7 measures -7 and fails.
    const auto& pole = data.poleTestB2.at(0);
    std::vector<Case> cases{
        {"EmergencyStop", &data.emergencyStopB2.at(0), kForward, 0},
        {"Highway", &data.highwayB2.at(0), kForward, 0},
        {"RainFog", &data.rainFogB2.at(0), kForward, 0},
        {"NarrowGate", &data.narrowGateB2.at(0), kForward, 0},
        {"SingleSideBridge", &data.singleSideBridgeB2.at(0), kForward, 0},
        {"SharpBend", &data.sharpBendB2.at(0), kRight, 0},
        // Along -x: past the start line is below it.
        {"PoleTest", &pole, -kRight, -(pole.garageStartEndDistance + pole.garageWidth / 2)},
        {"CheFang", &data.cheFangB2.at(0), kForward, data.cheFangB2.at(0).startLline},
        {"TunnelDriving", &data.tunnelDrivingB2.at(0), kForward, 0},
        {"NarrowRoad", &data.narrowRoadB2.at(0), kForward, 0},
    };
    for (auto& c : cases) {
        const SpawnPoint& s = c.record->spawnPoint;
        Vec3 heading = quatFromEuler(s.rotation) * kForward;
        // Both are unit vectors, so the dot product is the cosine of the angle between them; the
        // tolerance allows a little under one degree.
        EXPECT_NEAR(glm::dot(heading, c.along), 1.0f, 1e-4f) << c.item << " starts facing its way in";
        // Measures the lorry's nose, not its origin, by moving the start position forward by
        // frontZ. With a limit of 0, a start at z = -10 and a front 4 m ahead gives -6, which is
        // short of the item. A nose exactly on the limit fails.
        EXPECT_LT(glm::dot(s.position + heading * lorry.frontZ(), c.along), c.limit) << c.item;
    }
}

/// The lorry's yard built into a running world, one frame on, so that its colliders stand in the physics.
struct BuiltLorryYard {
    BuiltLorryYard() : data(lorryData()) {
        yard = buildCarYard(world.activeScene(), data, YardKind::Lorry);
        // The main clock is shared by the whole process, so it is reset before use and no time
        // left by an earlier test affects the number of fixed steps. The yard is already built by
        // then, so this frame includes it.
        Clock::main().reset();
        int steps = Clock::main().beginFrame(1.0 / 60);
        for (int i = 0; i < steps; ++i) world.fixedStep();
        world.update();
        world.endFrame();
    }
    // Members are constructed in the order declared and destroyed in reverse, so the window is
    // open before the world exists and closes only after the yard and the world are gone. Keep it
    // first.
    std::unique_ptr<render::Window> window = render::Window::open({.title = "yard", .width = 64, .height = 64});
    K2EnvData data;
    scene::World world;
    CarYard yard;

    // Casts from 1 m above p to 1 m below it and gives an empty result when nothing is hit there.
    // Surfaces outside that band are not seen.
    std::optional<physics::RaycastHit> groundAt(Vec3 p) {
        constexpr float kAbove = 1.0f;  // m
        return physics::PhysicsScene::of(world).physics().raycast(p + Vec3(0, kAbove, 0), -kUp, 2 * kAbove);
    }
};

TEST(LorryYard, DecksAreSolidGroundAtTheirHeightExactlyOverTheirSpans) {
    BuiltLorryYard built;
    const auto& b = built.data.singleSideBridgeB2.at(0);
    // Level ground on the centre line between the two decks, used as the reference so that deck
    // heights are compared as differences and not as world heights.
    const float ground = built.groundAt(b.ToWorldPos({0, 0, 1}))->point.y;
    struct Deck {
        float x, start, end;
    };
    for (Deck d : {Deck{-b.horizontalSpacing / 2, b.firstBridgeStartZ(), b.firstBridgeEndZ()},
                   Deck{b.horizontalSpacing / 2, b.secondBridgeStartZ(), b.secondBridgeEndZ()}}) {
        SCOPED_TRACE(d.x);
        // The end samples sit 1 cm inside the span, so the ray meets the flat top and not the seam
        // where the ramp begins.
        for (float z : {d.start + 0.01f, (d.start + d.end) / 2, d.end - 0.01f}) {
            auto top = built.groundAt(b.ToWorldPos({d.x, 0, z}));
            ASSERT_TRUE(top);
            EXPECT_NEAR(top->point.y - ground, b.bridgeHeight, 2e-3f) << "flat on top at " << z;
            EXPECT_NE(top->layer, scene::Layers::K2Edge) << "a deck is no boundary";
        }
        // Up and down the ramps outside the span, level ground beside it.
        auto ramp = built.groundAt(b.ToWorldPos({d.x, 0, d.start - b.slopLength / 2}));
        // Halfway along an even ramp the surface must be at half the deck's height, which ties
        // both the ramp's length and its slope to the record.
        EXPECT_NEAR(ramp->point.y - ground, b.bridgeHeight / 2, 1e-2f);
        // A full bridge width from the deck's centre is half a width past its edge: for a deck 0.6
        // wide, the edge is at 0.3 and the sample at 0.6.
        auto beside = built.groundAt(b.ToWorldPos({d.x + b.bridgeWidth, 0, (d.start + d.end) / 2}));
        EXPECT_NEAR(beside->point.y, ground, 1e-3f);
    }
}

TEST(LorryYard, PostsAreTriggersOnThePoleLayerWhereTheRecordsPutThem) {
    BuiltLorryYard built;
    // Collects the children that carry a box collider, in child order, which the gate checks below
    // rely on. A missing group gives an empty list, so the count assertion fails and nothing is
    // dereferenced. The pointers belong to the scene and last as long as built.
    auto posts = [&](const std::string& item) {
        std::vector<scene::SceneObject*> out;
        auto* poles = built.world.activeScene().find("Environment/Items/" + item + "/Route0/Poles");
        if (!poles) return out;
        for (const auto& child : poles->children())
            if (child->getComponent<physics::BoxCollider>()) out.push_back(child.get());
        return out;
    };
    const auto& pole = built.data.poleTestB2.at(0);
    auto garage = posts("PoleTest");
    ASSERT_EQ(garage.size(), 6u);
    for (auto* p : garage) {
        EXPECT_EQ(p->layer(), scene::Layers::PoleCollider) << p->name();
        // The layer and trigger flag are checked on the physics collider as well as on the scene
        // object, since the collider is what takes part in contacts. A trigger reports an overlap
        // without pushing back.
        auto* c = p->getComponent<physics::BoxCollider>()->collider();
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->isTrigger()) << p->name();
        EXPECT_EQ(c->layer(), scene::Layers::PoleCollider);
        Vec3 local = pole.ToLocalPos(p->position());
        // Two garages side by side share their middle line, so posts stand at x = -width, 0 or
        // +width, on the front line z = 0 or the back line z = length. With a width of 4 and a
        // length of 12, (-4, 0) and (0, 12) fit, but (2, 0) does not.
        bool onCorner = (std::abs(local.z) < 1e-3f || std::abs(local.z - pole.garageLength) < 1e-3f) &&
                        (std::abs(std::abs(local.x) - pole.garageWidth) < 1e-3f || std::abs(local.x) < 1e-3f);
        EXPECT_TRUE(onCorner) << p->name() << " at " << local.x << ", " << local.z;
    }
    const auto& gate = built.data.narrowGateB2.at(0);
    auto gates = posts("NarrowGate");
    ASSERT_EQ(gates.size(), 6u);
    for (int i = 0; i < 3; ++i) {
        // Posts come in pairs, left then right, so gate i owns entries 2i and 2i + 1: gate 1 reads
        // posts 2 and 3.
        Vec3 left = gate.ToLocalPos(gates[2 * i]->position()), right = gate.ToLocalPos(gates[2 * i + 1]->position());
        EXPECT_NEAR(left.z, gate.gateStartEndDistance + i * gate.distanceBetweenGate, 1e-3f);
        EXPECT_GT(right.x - left.x, gate.gateWidth) << "the gate's opening is as wide as the record";
        // The sign of the pair's midpoint tells which side the gate is on. Posts at x = -0.5 and
        // 3.5 have their middle at 1.5, a right-hand gate, as expected for i = 0 and i = 2.
        EXPECT_EQ((left.x + right.x) / 2 > 0, i != 1) << "right, left, right";
    }
}

TEST(LorryYard, TheWholeTestSeesTheTunnelAndTheNarrowRoadsCones) {
    BuiltLorryYard built;
    auto& scene = built.world.activeScene();
    // The whole test hides these two; in the lorry's yard it drives both items.
    EXPECT_EQ(scene.find("Environment/TunnelDriving"), nullptr);
    EXPECT_EQ(scene.find("Environment/NarrowRoadTurnAround"), nullptr);
    // The tunnel's shell and the cones stand under paths of their own, apart from the two names
    // that must be absent.
    EXPECT_NE(scene.find("Environment/TunnelShell"), nullptr);
    EXPECT_NE(scene.find("Environment/NarrowRoadCones"), nullptr);
    for (const char* name : {"EmergencyStop", "Highway", "RainFog", "NarrowGate", "PoleTest", "SharpBend",
                             "SingleSideBridge", "WuXiang"}) {
        auto* spawn = scene.find(std::string("Environment/SpawnPoints/") + name);
        // Fatal, because the next line looks up the track through this pointer.
        ASSERT_NE(spawn, nullptr) << name;
        EXPECT_NE(spawn->findPath("AnimTrack"), nullptr) << name;
    }
    EXPECT_NE(scene.find("Environment/Items/RainFog/Route0/Rain/Sprays"), nullptr);
}

}  // namespace
}  // namespace vesk::content
