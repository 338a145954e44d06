/*
 * Checks a rigid body's contract by stepping a small world: when forces, teleports and rotations
 * take effect, how poses between steps are drawn, and what a kinematic body ignores. Each test
 * starts with a 2 kg box at (1, 2, 3) without gravity, so it moves only through what the test does
 * to it. The last tests cover refused shapes and the order of destruction.
 */
#include "engine/physics/rigid_body.h"

#include <gtest/gtest.h>

#include "engine/physics/world.h"
#include "test_rig.h"

namespace vesk::physics {
namespace {

class RigidBodyTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.setGravity(Vec3(0.0f));
        BodySettings settings;
        settings.pose.position = {1, 2, 3};
        settings.mass = 2;
        body = world.addBody(settings);
        shape = body->addCollider(Box{{0.5f, 0.5f, 0.5f}}, {});
    }
    // Members are destroyed in reverse, so the collider normally goes before its body and the body
    // before the world.
    World world;
    std::unique_ptr<RigidBody> body;
    std::unique_ptr<Collider> shape;
};

TEST_F(RigidBodyTest, ForcesActOverOneStep) {
    // 4 N / 2 kg = 2 m/s², so one step adds 2 * kStep to the velocity. The second step adds
    // nothing.
    body->addForce({4, 0, 0});  // N on 2 kg
    world.step();
    EXPECT_NEAR(body->velocity().x, 2 * kStep, 1e-6f);
    world.step();
    EXPECT_NEAR(body->velocity().x, 2 * kStep, 1e-6f) << "a force lasts one step";

    body->setVelocity(Vec3(0.0f));
    // The arm is (1, 0, 0) and the force (0, 0, 1), so the torque is their cross product (0, -1,
    // 0): a negative turn about y.
    body->addForceAtPosition({0, 0, 1}, body->pose().position + Vec3(1, 0, 0));
    world.step();
    EXPECT_GT(body->velocity().z, 0);
    EXPECT_LT(body->angularVelocity().y, 0) << "pushed forward on its right, it turns left";
    body->setAngularVelocity({0, 1, 0});
    // Angular velocity (0, 1, 0) crossed with the arm (0, 0, 1) gives (1, 0, 0). The body's own
    // velocity has no x part.
    EXPECT_NEAR(body->pointVelocity(body->pose().position + Vec3(0, 0, 1)).x, 1, 1e-5f);
}

TEST_F(RigidBodyTest, TeleportMovesEverythingAtOnceAndIsNotInterpolated) {
    body->setVelocity({0, 0, 1});
    world.step();
    Transform to{{10, 0, 0}, vesk::angleAxis(90, kUp)};
    body->teleport(to);
    EXPECT_NEAR(glm::distance(shape->pose().position, to.position), 0, 1e-5f) << "its collider went with it";
    // A teleport sets both poses that drawing blends, so halfway between them is the target and
    // not a point on the way.
    EXPECT_NEAR(glm::distance(body->interpolatedPose(0.5f).position, to.position), 0, 1e-5f);
    EXPECT_NEAR(body->velocity().z, 1, 1e-6f) << "velocity is kept";
    world.step();
    Vec3 half = body->interpolatedPose(0.5f).position;
    // The step moved z from 0 to 1 * kStep, so the halfway pose is at half of that.
    EXPECT_NEAR(half.z, 0.5f * kStep, 1e-5f) << "a step is drawn between its two poses";
}

TEST_F(RigidBodyTest, RotationIsAppliedAtTheNextStepAndDrawnAsAMove) {
    Quat turned = vesk::angleAxis(30, kUp);
    body->setRotationNextStep(turned);
    EXPECT_NEAR(angleBetween(body->pose().rotation, identityQuat()), 0, 1e-3f);
    world.step();
    EXPECT_NEAR(angleBetween(body->pose().rotation, turned), 0, 1e-2f);
    // The step went from 0 to 30 degrees, so halfway is 15.
    EXPECT_NEAR(angleBetween(body->interpolatedPose(0.5f).rotation, vesk::angleAxis(15, kUp)), 0, 1e-2f);
    EXPECT_NEAR(glm::distance(body->pose().position, Vec3(1, 2, 3)), 0, 1e-5f) << "it turns in place";
}

TEST_F(RigidBodyTest, CentreOfMassMovesWithoutMovingTheBody) {
    body->setCenterOfMass({0, -0.4f, 0});
    EXPECT_NEAR(glm::distance(body->pose().position, Vec3(1, 2, 3)), 0, 1e-5f);
    // The offset is in the body's own space: 2 - 0.4 = 1.6.
    EXPECT_NEAR(glm::distance(body->worldCenterOfMass(), Vec3(1, 1.6f, 3)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(shape->pose().position, Vec3(1, 2, 3)), 0, 1e-5f);
    auto hit = world.raycast({1, 5, 3}, -kUp, 10);
    ASSERT_TRUE(hit);
    // The box reaches 0.5 above its centre at y = 2. A shape that had moved with the centre of
    // mass would be hit lower.
    EXPECT_NEAR(hit->point.y, 2.5f, 1e-3f) << "the shape stays where it was";
    body->addForceAtPosition({1, 0, 0}, body->worldCenterOfMass());
    world.step();
    EXPECT_NEAR(glm::length(body->angularVelocity()), 0, 1e-6f) << "a push through the centre of mass turns nothing";
}

TEST_F(RigidBodyTest, KinematicBodyIsMovedOnlyByTeleports) {
    world.setGravity(kEarthGravity);
    body->setKinematic(true);
    body->addForce({100, 0, 0});
    rig::run(world, 1.0f);
    // Neither a second of gravity nor the force may move it.
    EXPECT_NEAR(glm::distance(body->pose().position, Vec3(1, 2, 3)), 0, 1e-5f);

    // It still pushes a dynamic body that it is teleported into.
    BodySettings ball;
    ball.pose.position = {3, 2, 3};
    ball.mass = 1;
    auto other = world.addBody(ball);
    auto sphere = other->addCollider(Sphere{0.5f}, {});
    body->setKinematic(false);
    world.setGravity(Vec3(0.0f));
    body->setKinematic(true);
    // The box's face starts at x = 1.5 and the ball's near side is at 2.5, so they touch at i =
    // 20. The last teleport, to x = 2.95, puts the face at 3.45, inside where the ball first
    // stood.
    for (int i = 0; i < 40; ++i) {
        body->teleport({{1 + 0.05f * i, 2, 3}});
        world.step();
    }
    EXPECT_GT(other->pose().position.x, 3.5f);
}

TEST_F(RigidBodyTest, PushesOnAHeldBodyAreForgottenWhenItIsLetGo) {
    // A car held while paused still hears its springs and downforce every step.
    body->setKinematic(true);
    for (int i = 0; i < 100; ++i) {
        body->addForce({0, 500, 0});
        world.step();
    }
    body->setKinematic(false);
    world.step();
    // Even a single remembered push would show: 500 N / 2 kg = 250 m/s² over the step.
    EXPECT_NEAR(glm::length(body->velocity()), 0, 1e-3f);
}

TEST_F(RigidBodyTest, MeshesStandOnlyOnTheirOwn) {
    TriangleMesh mesh{{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}};
    EXPECT_THROW(body->addCollider(mesh, {}), std::invalid_argument);
    // The indices name three vertices but the mesh has only one. The other cases are a mesh on a
    // body, a mesh as a trigger and a hull without points.
    EXPECT_THROW(world.addStatic(TriangleMesh{{{0, 0, 0}}, {0, 1, 2}}, {}), std::invalid_argument);
    EXPECT_THROW(world.addTrigger(mesh, {}), std::invalid_argument);
    EXPECT_THROW(world.addStatic(ConvexHull{}, {}), std::invalid_argument);
}

TEST_F(RigidBodyTest, EitherMayOutliveTheOther) {
    auto orphan = std::move(shape);
    // The collider was moved out of the fixture first, so it outlives its body and must then
    // report none.
    body.reset();
    EXPECT_EQ(orphan->body(), nullptr);
    orphan.reset();

    auto late = std::make_unique<World>();
    auto survivor = late->addBody({});
    auto part = survivor->addCollider(Sphere{}, {});
    auto line = rig::addLine(*late, 0);
    // The world goes first here. The body must still keep and return its velocity, and the
    // collider and the line must be destroyed without reaching into the world.
    late.reset();
    survivor->setVelocity({1, 0, 0});
    EXPECT_EQ(survivor->velocity().x, 1);
    part.reset();
    line.reset();
}

}  // namespace
}  // namespace vesk::physics
