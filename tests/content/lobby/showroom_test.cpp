// The lobby's showroom with its two vehicles: where they stand, what they stand on, and that a tap from either
// camera reaches the car it is aimed at.

#include "content/lobby/showroom.h"

#include <gtest/gtest.h>

#include "content/cars/car_rig.h"
#include "engine/animation/virtual_camera.h"
#include "engine/core/clock.h"
#include "engine/physics/scene/physics_scene.h"
#include "engine/render/window.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "vehicle/cameras/camera_brain_view.h"

namespace vesk::content {
namespace {

/// The showroom scene run for a second of frames, so that its colliders stand in the physics and the cars have
/// settled on the floor. Textures want a GL context.
struct BuiltShowroom {
    BuiltShowroom() {
        room = buildShowroomScene(world.activeScene(), false);
        Clock::main().reset();
        constexpr int kFrames = 60;
        for (int f = 0; f < kFrames; ++f) {
            int steps = Clock::main().beginFrame(1.0 / 60);
            for (int i = 0; i < steps; ++i) world.fixedStep();
            world.update();
            world.endFrame();
        }
    }
    physics::World& physics() { return physics::PhysicsScene::of(world).physics(); }
    std::string firstHitName(Vec3 from, Vec3 to) {
        auto hit = physics().raycast(from, to - from, glm::length(to - from) + 5.0f);
        if (!hit) return "(nothing)";
        auto* o = dynamic_cast<scene::SceneObject*>(hit->owner.get());
        return o ? o->name() : "(no object)";
    }

    std::unique_ptr<render::Window> window = render::Window::open({.title = "showroom", .width = 64, .height = 64});
    scene::World world;
    Showroom room;
};

TEST(Showroom, SpotsStandWhereTheLobbyPutsEachClassAndTheCarsRestOnALevelFloor) {
    BuiltShowroom built;
    auto& scene = built.world.activeScene();
    ASSERT_NE(built.room.carSpot, nullptr);
    EXPECT_EQ(built.room.carSpot->name(), "CarSpotC1C2");
    EXPECT_EQ(built.room.truckSpot->name(), "CarSpotB2");
    EXPECT_EQ(built.room.carSpot->position(), Vec3(0, 0.03f, 0));
    EXPECT_EQ(built.room.truckSpot->position(), Vec3(-2.37f, 0.03f, -3.77f));
    EXPECT_EQ(built.room.carSpot->rotation(), identityQuat());

    // Level floor at y 0 on layer Default, everywhere a car or its wheels may be, and beyond.
    for (float x = -12; x <= 12; x += 3)
        for (float z = -11; z <= 12; z += 3) {
            auto hit = built.physics().raycast({x, 0.3f, z}, -kUp, 1.0f, 1u << scene::Layers::Default);
            ASSERT_TRUE(hit) << x << " " << z;
            EXPECT_NEAR(hit->point.y, 0.0f, 1e-4f) << x << " " << z;
            EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
        }

    // The live cars have settled on their wheels where they were put, neither sunk nor slid.
    for (auto [name, at] : {std::pair{"CarSaloonH", kCarSpotC1C2}, std::pair{"CarLorry", kCarSpotB2}}) {
        auto* car = scene.find(name);
        ASSERT_NE(car, nullptr);
        EXPECT_NEAR(car->position().x, at.x, 0.02f) << name;
        EXPECT_NEAR(car->position().z, at.z, 0.02f) << name;
        EXPECT_GT(car->position().y, -0.05f) << name;
        EXPECT_LT(car->position().y, 0.1f) << name;
    }
}

TEST(Showroom, CamerasStartOnTheOverviewAndTheCarCameraTakesOverAtEleven) {
    BuiltShowroom built;
    EXPECT_EQ(built.room.overallCamera->priority, 10);
    EXPECT_EQ(built.room.carCamera->priority, 9);
    EXPECT_EQ(built.room.overallCamera->pathPosition, 0.0f);
    EXPECT_EQ(built.room.brain->brain.live().get(), built.room.overallCamera);
    built.room.carCamera->priority = kCarCameraAhead;
    built.room.brain->brain.update(0.0f);
    EXPECT_EQ(built.room.brain->brain.live().get(), built.room.carCamera);
}

// A tap anywhere on either vehicle, from the car camera or from anywhere along the overview's flight, hits the
// object named "Car" first: no wall, ceiling or other collider stands in the way.
TEST(Showroom, TheFirstColliderOnARayFromEitherCameraToEitherVehicleIsTheCar) {
    BuiltShowroom built;
    const CarDimensions saloon = CarDimensions::saloon(), lorry = CarDimensions::lorry();
    std::vector<Vec3> eyes;
    auto& overall = *built.room.overallCamera;
    constexpr int kStops = 9;
    for (int i = 0; i < kStops; ++i) {
        overall.pathPosition = static_cast<float>(i) / (kStops - 1);
        overall.update(0.0f);
        eyes.push_back(overall.state().position);
    }
    built.room.carCamera->update(0.0f);
    eyes.push_back(built.room.carCamera->state().position);

    struct Target {
        Vec3 spot;
        const CarDimensions* dims;
    };
    for (auto [spot, dims] : {Target{kCarSpotC1C2, &saloon}, Target{kCarSpotB2, &lorry}}) {
        const float midZ = (dims->frontZ() + dims->backZ()) / 2;
        // Points on the body: its middle, its front and back corners at waist height, and the roof.
        const Vec3 points[] = {
            spot + Vec3(0, dims->height / 2 + 0.2f, midZ),
            spot + Vec3(dims->width / 2 - 0.1f, 0.9f, dims->frontZ() - 0.2f),
            spot + Vec3(-dims->width / 2 + 0.1f, 0.9f, dims->frontZ() - 0.2f),
            spot + Vec3(dims->width / 2 - 0.1f, 0.9f, dims->backZ() + 0.2f),
            spot + Vec3(0, dims->height - 0.1f, midZ),
        };
        for (Vec3 eye : eyes)
            for (Vec3 p : points) {
                std::string name = built.firstHitName(eye, p);
                // A point of one vehicle may sit behind the other: either way the tap lands on a car.
                EXPECT_EQ(name, kCarTapName)
                    << "from " << eye.x << "," << eye.y << "," << eye.z << " to " << p.x << "," << p.y << "," << p.z;
            }
    }
}

}  // namespace
}  // namespace vesk::content
