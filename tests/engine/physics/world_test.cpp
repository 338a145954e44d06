/*
 * Checks what the physics world answers and reports: ray hits with their filters, collider ids,
 * layer names and the collision matrix, and trigger events. The ray tests mostly run no steps, so
 * they also show that queries see colliders as soon as they are added, switched off or moved.
 * Trigger events come out of world.step(), and the fixture for them records each one in a log that
 * the tests read after stepping. Owners are declared before the colliders that refer to them, so
 * they are destroyed later.
 */
#include "engine/physics/world.h"

#include <gtest/gtest.h>

#include <vector>

#include "test_rig.h"

namespace vesk::physics {
namespace {

struct Owner : Trackable {};

TEST(PhysicsWorldTest, RaycastAnswersTheColliderAndItsOwner) {
    World world;
    world.setLayerName(3, "Pole");
    Owner groundOwner, poleOwner, zoneOwner, carOwner;
    auto ground = rig::addFlatGround(world);
    ground->setOwner(groundOwner);
    // Along the ray from (0, 1, 0) towards +z lie the zone's near face at 1.5, the pole's surface
    // at 4.9, the near part from 7 to 8 and the far part from 8 to 9. Each query below removes
    // some of these and expects the next one left.
    ColliderSettings pole;
    pole.pose.position = {0, 1, 5};
    pole.layer = world.layerFromName("Pole");
    pole.owner = poleOwner;
    auto poleCollider = world.addStatic(Capsule{0.1f, 2.0f}, pole);
    ColliderSettings zone;
    zone.pose.position = {0, 1, 2};
    zone.owner = zoneOwner;
    auto trigger = world.addTrigger(Box{{1, 1, 0.5f}}, zone);
    BodySettings body;
    body.pose.position = {0, 1, 8};
    body.mass = 10;
    body.owner = carOwner;
    auto car = world.addBody(body);
    ColliderSettings nearPart, farPart;
    nearPart.pose.position = {0, 0, -0.5f};
    nearPart.layer = 4;
    farPart.pose.position = {0, 0, 0.5f};
    farPart.layer = 5;
    auto nearShape = car->addCollider(Box{{0.5f, 0.5f, 0.5f}}, nearPart);
    auto farShape = car->addCollider(Box{{0.5f, 0.5f, 0.5f}}, farPart);

    Vec3 origin{0, 1, 0};
    auto hit = world.raycast(origin, kForward, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.get(), poleCollider.get()) << "trigger zones are skipped";
    EXPECT_EQ(hit->colliderId, poleCollider->id());
    EXPECT_EQ(hit->layer, 3);
    EXPECT_EQ(hit->owner.get(), &poleOwner);
    EXPECT_NEAR(hit->distance, 4.9f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1, 1e-3f);

    // The same ray with triggers included stops at the zone, which lies before the pole.
    hit = world.raycast(origin, kForward, 20, kAllLayers, nullptr, TriggerQuery::Collide);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->owner.get(), &zoneOwner);

    // The direction is three times unit length, yet the distance must come back in metres: 7.0,
    // not a third of it.
    hit = world.raycast(origin, kForward * 3.0f, 20, ~layerBit(3));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.get(), nearShape.get()) << "the part of the body that was hit";
    EXPECT_EQ(hit->body.get(), car.get());
    EXPECT_NEAR(hit->distance, 7.0f, 1e-3f);

    hit = world.raycast(origin, kForward, 20, layerBit(5));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.get(), farShape.get()) << "the near part is on a layer left out";

    nearShape->setEnabled(false);
    hit = world.raycast(origin, kForward, 20, ~layerBit(3));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.get(), farShape.get()) << "a switched-off part is not hit";
    // The pole's layer is masked out and the car ignored; the ray runs level 1 m above the ground,
    // so nothing is left to hit.
    EXPECT_FALSE(world.raycast(origin, kForward, 20, ~layerBit(3), car.get())) << "the ignored body";

    hit = world.raycast({0, 5, 0}, -kUp, kInfinity);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->owner.get(), &groundOwner);
    EXPECT_NEAR(hit->point.y, 0, 1e-3f);

    // The far part sits 0.5 m ahead of the body's centre with a half-length of 0.5, so its near
    // face lands at z = 12 + 0.5 - 0.5 = 12.
    car->teleport({{0, 1, 12}});
    hit = world.raycast(origin, kForward, 20, layerBit(5));
    ASSERT_TRUE(hit) << "a teleported body is found where it went, before any step";
    EXPECT_NEAR(hit->distance, 12.0f, 1e-3f);
    EXPECT_FALSE(world.raycast(origin, kForward, 20, 0));
}

TEST(PhysicsWorldTest, EveryShapeIsHitAtItsSurface) {
    ConvexHull cube;
    for (float x : {-0.5f, 0.5f}) {
        for (float y : {-0.5f, 0.5f}) {
            for (float z : {-0.5f, 0.5f}) cube.points.push_back({x, y, z});
        }
    }
    // Both triangles are wound so that their normals point to +x, towards the ray. The ray passes
    // through (0.5, 0, 0), a point on the diagonal they share, so a gap between triangles would
    // show as a miss.
    TriangleMesh wall{{{0.5f, -1, -1}, {0.5f, 1, -1}, {0.5f, -1, 1}, {0.5f, 1, 1}}, {0, 1, 2, 1, 3, 2}};
    // Every shape has its surface at x = 0.5 on the ray's path, so one expected distance, 5 - 0.5
    // = 4.5, serves them all.
    const Shape shapes[] = {Box{{0.5f, 0.5f, 0.5f}}, Sphere{0.5f}, Capsule{0.5f, 2.0f}, cube, wall};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.index());
        World world;
        auto collider = world.addStatic(shape, {});
        auto hit = world.raycast({5, 0, 0}, -kRight, 10);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->distance, 4.5f, 0.006f);
        EXPECT_NEAR(hit->normal.x, 1, 1e-3f);
    }
}

TEST(PhysicsWorldTest, ColliderIdsAreNeverReused) {
    World world;
    std::vector<std::uint64_t> seen;
    for (int i = 0; i < 3; ++i) {
        // The line is destroyed at the end of each pass. An id must stay unique beyond that, or
        // one kept from an old hit would match a later collider.
        auto line = rig::addLine(world, 0);  // built in the same place, likely at the same address
        auto hit = world.raycast({0, 1, 0}, -kUp, 2);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->colliderId, line->id());
        for (auto id : seen) EXPECT_NE(id, line->id());
        seen.push_back(line->id());
    }
}

TEST(PhysicsWorldTest, LayersHaveNamesAndAMatrix) {
    World world;
    world.setLayerName(8, "K2Edge");
    EXPECT_EQ(world.layerFromName("K2Edge"), 8);
    EXPECT_EQ(world.layerName(8), "K2Edge");
    EXPECT_EQ(world.layerFromName("Nothing"), -1);
    EXPECT_EQ(world.layerFromName(""), -1);
    // 32, -1 and 40 fall outside the layer range and must throw, whether they come from a name, a
    // matrix query or the settings of a new collider.
    EXPECT_THROW(world.setLayerName(32, "x"), std::out_of_range);
    EXPECT_THROW(world.layersCollide(0, -1), std::out_of_range);
    ColliderSettings badLayer;
    badLayer.layer = 40;
    EXPECT_THROW(world.addStatic(Sphere{}, badLayer), std::out_of_range);

    // A ball falls onto a floor of a layer it touches, and through one it does not.
    auto floor = rig::addFlatGround(world);
    floor->setLayer(8);
    BodySettings settings;
    settings.pose.position = {0, 1, 0};
    settings.mass = 1;
    for (bool collide : {true, false}) {
        // Set as (0, 8) and read back as (8, 0): the matrix is symmetric.
        world.setLayersCollide(0, 8, collide);
        EXPECT_EQ(world.layersCollide(8, 0), collide);
        // A new ball each pass, dropped from the same height; the old one is gone by then and
        // cannot get in the way.
        auto ball = world.addBody(settings);
        auto shape = ball->addCollider(Sphere{0.25f}, {});
        rig::run(world, 1.5f);
        if (collide) {
            EXPECT_NEAR(ball->pose().position.y, 0.25f, 0.02f);
        } else {
            // The floor is 1 m thick with its top at 0, so a centre below -1 has passed right
            // through it.
            EXPECT_LT(ball->pose().position.y, -1.0f);
        }
    }
}

// Holds a zone from z = 8 to 12 and a weightless car at the origin whose shell reaches 1 m forward
// and back, so they overlap while the car's centre is between 7 and 13. The world is the first
// member and therefore destroyed last, after the zone, the car, its shell and the connections.
class TriggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ColliderSettings settings;
        settings.pose.position = {0, 1, 10};
        zone = world.addTrigger(Box{{2, 1, 2}}, settings);
        BodySettings body;
        body.pose.position = {0, 1, 0};
        body.mass = 100;
        body.useGravity = false;
        car = world.addBody(body);
        shell = car->addCollider(Box{{0.5f, 0.5f, 1.0f}}, {});
        // The handlers store a copy of the contact, so the log can be read after the step that
        // raised it.
        entered = world.triggerEntered.connect([this](const TriggerContact& c) { log.push_back({true, c}); });
        exited = world.triggerExited.connect([this](const TriggerContact& c) { log.push_back({false, c}); });
    }
    struct Entry {
        bool entered;
        TriggerContact contact;
    };
    World world;
    std::unique_ptr<Collider> zone;
    std::unique_ptr<RigidBody> car;
    std::unique_ptr<Collider> shell;
    Connection entered, exited;
    std::vector<Entry> log;
};

TEST_F(TriggerTest, DrivingThroughEntersThenExitsOnce) {
    car->setVelocity({0, 0, 5});
    // 4 s at 5 m/s is 20 m: the shell enters after about 1.4 s and is clear of the zone after
    // about 2.6 s.
    rig::run(world, 4.0f);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_TRUE(log[0].entered);
    EXPECT_FALSE(log[1].entered);
    for (auto& e : log) {
        EXPECT_EQ(e.contact.trigger.get(), zone.get());
        EXPECT_EQ(e.contact.other.get(), shell.get());
        EXPECT_EQ(e.contact.body.get(), car.get());
    }
    EXPECT_NEAR(car->velocity().z, 5, 1e-4f) << "a trigger stops nothing";
}

TEST_F(TriggerTest, TeleportingInAndOutIsSeenAtTheNextStep) {
    // The first pass ends with the car outside at z = -10, so the second starts without an open
    // contact and the log can be cleared.
    for (bool kinematic : {false, true}) {
        SCOPED_TRACE(kinematic ? "kinematic" : "dynamic");
        car->setKinematic(kinematic);
        log.clear();
        car->teleport({{0, 1, 10}});
        world.step();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_TRUE(log[0].entered);
        world.step();
        EXPECT_EQ(log.size(), 1u) << "staying inside is no new entry";
        car->teleport({{0, 1, -10}});
        world.step();
        ASSERT_EQ(log.size(), 2u);
        EXPECT_FALSE(log[1].entered);
    }
}

TEST_F(TriggerTest, SwitchingOffLeavesAndDestroyingIsQuiet) {
    car->teleport({{0, 1, 10}});
    world.step();
    // Switching off acts like leaving: the pair is dropped at the next step and an exit is logged.
    // Switching on again with the car still inside must therefore count as a new entry.
    zone->setEnabled(false);
    world.step();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_FALSE(log[1].entered) << "a switched-off zone is left";
    zone->setEnabled(true);
    world.step();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_TRUE(log[2].entered);

    shell.reset();
    car.reset();
    world.step();
    EXPECT_EQ(log.size(), 3u) << "what is gone reports no exit";
}

TEST_F(TriggerTest, HandlersMayDestroyWhatTheyAreTold) {
    // The handler destroys both colliders and the body while the world is still reporting, so the
    // step may not rely on them once handlers have run.
    auto clear = world.triggerEntered.connect([this](const TriggerContact&) {
        shell.reset();
        car.reset();
        zone.reset();
    });
    car->teleport({{0, 1, 10}});
    world.step();
    // A second step shows that the destroyed pair leaves nothing behind: the log still holds just
    // the entry, with no exit after it.
    world.step();
    EXPECT_FALSE(car);
    ASSERT_EQ(log.size(), 1u);
}

}  // namespace
}  // namespace vesk::physics
