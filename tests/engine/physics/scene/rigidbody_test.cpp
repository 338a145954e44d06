// Physics on scene objects: bodies write their objects' poses after each step and offer a pose between steps for
// drawing; a teleport moves the object and its children at once; colliders take their object's layer; a trigger
// zone carried by an object follows it.

#include "engine/physics/scene/rigidbody.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/physics/scene/physics_scene.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"

namespace vesk::physics {
namespace {

struct SceneFixture : ::testing::Test {
    SceneFixture() { Clock::main().reset(); }
    void frame(double dt = 1.0 / 60) {
        int steps = Clock::main().beginFrame(dt);
        for (int i = 0; i < steps; ++i) world.fixedStep();
        world.update();
        world.endFrame();
    }
    scene::World world;
};

TEST_F(SceneFixture, ABodyFallsWithItsObjectAndDrawsBetweenSteps) {
    auto& ball = world.activeScene().addRoot("Ball");
    ball.setPosition({0, 10, 0});
    BodySettings settings;
    settings.mass = 1;
    auto& rb = ball.addComponent<Rigidbody>(settings);
    ball.addComponent<BoxCollider>(Vec3(0.5f));
    auto& child = ball.addChild("Mark");
    child.setLocalPosition({0, 1, 0});
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_LT(ball.position().y, 9.0f);
    EXPECT_EQ(ball.position(), rb.steppedPose().position) << "the object stands where the body stepped to";
    frame(0.015);  // a step and a half
    float stepped = rb.steppedPose().position.y;
    float drawn = rb.drawnPose().position.y;
    EXPECT_GT(drawn, stepped) << "drawn between the last two steps, above the last one while falling";

    Transform there;
    there.position = {5, 2, 5};
    rb.teleport(there);
    EXPECT_EQ(ball.position(), there.position);
    EXPECT_EQ(child.position(), there.position + Vec3(0, 1, 0));
    EXPECT_EQ(rb.body().pose().position, there.position);
}

TEST_F(SceneFixture, CollidersTakeTheirObjectsLayerAndNamedLayersAgree) {
    auto& line = world.activeScene().addRoot("Line");
    line.setLayer(scene::Layers::K2Edge);
    auto& box = line.addComponent<BoxCollider>(Vec3(1, 0.01f, 1));
    frame();
    ASSERT_NE(box.collider(), nullptr);
    EXPECT_EQ(box.collider()->layer(), scene::Layers::K2Edge);
    EXPECT_EQ(box.collider()->owner().get(), &line);
    auto& physics = PhysicsScene::of(world).physics();
    for (auto& named : scene::Layers::kAll) EXPECT_EQ(physics.layerFromName(named.name), named.layer);
    EXPECT_EQ(scene::Layers::fromName("NoSuchLayer"), -1);
}

TEST_F(SceneFixture, ACarriedTriggerZoneFollowsItsObject) {
    auto& zone = world.activeScene().addRoot("Zone");
    auto& trigger = zone.addComponent<BoxCollider>(Vec3(1), true);
    frame();
    zone.setPosition({3, 0, 0});
    frame();
    EXPECT_EQ(trigger.collider()->pose().position, Vec3(3, 0, 0));
    EXPECT_TRUE(trigger.collider()->isTrigger());
}

}  // namespace
}  // namespace vesk::physics
