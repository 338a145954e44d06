// The cars' looks on the bare car tree: budgets, the parts a learner relies on, the brake lamps' two ways of lighting,
// and a steering wheel that turns in place.

#include "content/cars/car_model.h"

#include <gtest/gtest.h>

#include "content/cars/car_rig.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/scene/camera_view.h"
#include "engine/render/scene/lights.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/render/window.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "foundation/data/context.h"
#include "vehicle/physics/vehicle_controller.h"

namespace vesk::content {
namespace {

constexpr std::size_t kExteriorBudget = 4500;  // triangles
constexpr std::size_t kCabinBudget = 3000;

class CarModel : public ::testing::Test {
protected:
    // The roof sign's picture is a texture, which needs a drawing context.
    std::unique_ptr<render::Window> window =
        render::Window::open({.title = "cars", .width = 64, .height = 64, .vsync = false});
    void TearDown() override { Context::ReleaseMirrors(); }
    scene::World world;
    scene::Scene& scene = world.activeScene();
};

const render::MeshRenderer* renderer(const scene::SceneObject& parent, const char* child) {
    auto* o = parent.child(child);
    return o ? o->getComponent<render::MeshRenderer>() : nullptr;
}

constexpr float kRoofSignHeight = 0.4f;  // m the roof sign stands above the roof
constexpr float kHandlesOut = 0.04f;     // m handles, arch flares and trim stand out of the sides

struct Case {
    const char* name;
    bool lorry;
};

TEST_F(CarModel, EachCarKeepsItsBudgetAndHasEveryPart) {
    for (Case c : {Case{"CarSaloon", false}, Case{"CarLorry", true}}) {
        SCOPED_TRACE(c.name);
        auto& car = buildCar(scene, c.name, c.lorry ? CarDimensions::lorry() : CarDimensions::saloon());
        CarLooks looks = c.lorry ? addLorryLooks(car) : addSaloonLooks(car);
        EXPECT_GT(looks.exteriorTriangles, 500u);
        EXPECT_LE(looks.exteriorTriangles, kExteriorBudget);
        EXPECT_GT(looks.cabinTriangles, 200u);
        EXPECT_LE(looks.cabinTriangles, kCabinBudget);

        auto& body = *car.child("Body");
        for (const char* part : {"Shell", "Glass", "Sign", "DoorMirrors", "BrakeLamps", "Cabin"})
            EXPECT_NE(renderer(body, part), nullptr) << part;
        EXPECT_TRUE(renderer(body, "Glass")->material->transparent);
        EXPECT_NE(renderer(body, "Sign")->material->texture, nullptr);
        EXPECT_EQ(body.child("DoorMirrors")->layer(), scene::Layers::NotSeeInRearMirror);
        for (const char* wheel : {"WheelFrontLeft", "WheelFrontRight", "WheelBackLeft", "WheelBackRight"})
            EXPECT_NE(renderer(*car.child(wheel), "Tyre"), nullptr) << wheel;
        EXPECT_NE(renderer(*car.child(kSteeringWheelObject), "Wheel"), nullptr);
        auto& headLight = *car.child("HeadLight");
        EXPECT_NE(renderer(headLight, "Glow"), nullptr);
        EXPECT_NE(headLight.findInDescendants("BeamLeft")->getComponent<render::SpotLightView>(), nullptr);
        EXPECT_NE(headLight.findInDescendants("BeamRight")->getComponent<render::SpotLightView>(), nullptr);

        // Everything drawn lies within the car's length and width (mirrors aside), above the ground and no higher
        // than the roof sign: a part placed by the wrong frame floats off the body.
        const CarDimensions dims = c.lorry ? CarDimensions::lorry() : CarDimensions::saloon();
        auto& shell = renderer(body, "Shell")->mesh->bounds();
        EXPECT_GE(shell.min.y, -0.001f);
        EXPECT_LE(shell.max.y, dims.height + kRoofSignHeight);
        EXPECT_LE(std::max(-shell.min.x, shell.max.x), dims.width / 2 + kHandlesOut);
        EXPECT_NEAR(shell.max.z - shell.min.z, dims.length, 0.1f);
    }
}

TEST_F(CarModel, ALeftWheelShowsItsRimToTheLeft) {
    auto& car = buildCar(scene, "Car", CarDimensions::saloon());
    addSaloonLooks(car);
    // The rim's spokes and hub stand proud of the tyre's face on the outer side only.
    auto bounds = [&](const char* wheel) { return renderer(*car.child(wheel), "Tyre")->mesh->bounds(); };
    auto left = bounds("WheelFrontLeft"), right = bounds("WheelFrontRight");
    EXPECT_GT(-left.min.x, left.max.x);
    EXPECT_GT(right.max.x, -right.min.x);
}

TEST_F(CarModel, BrakeLampsGlowByMaterialOrByTheirObject) {
    auto& plain = buildCar(scene, "CarSaloon", CarDimensions::saloon());
    CarLooks looks = addSaloonLooks(plain);
    auto* lamps = plain.getComponent<CarLamps>();
    ASSERT_NE(lamps, nullptr);
    EXPECT_EQ(looks.brakeLamp->emission, Vec3(0));
    lamps->setBrakeLit(true);
    EXPECT_GT(looks.brakeLamp->emission.x, 0.5f);
    lamps->setBrakeLit(false);
    EXPECT_EQ(looks.brakeLamp->emission, Vec3(0));

    auto& named = buildCar(scene, "CarDefaultSaloon", CarDimensions::saloon());
    addSaloonLooks(named);
    EXPECT_EQ(named.getComponent<CarLamps>(), nullptr);
    EXPECT_NE(renderer(*named.child("BreakLight"), "Glow"), nullptr);
}

TEST_F(CarModel, TheSteeringWheelTurnsInPlaceAboutItsOwnZ) {
    auto& car = buildCar(scene, "Car", CarDimensions::saloon());
    addSaloonLooks(car);
    auto& wheel = *car.child(kSteeringWheelObject);
    const auto& data = renderer(wheel, "Wheel")->mesh->data();
    const auto bounds = data.bounds();
    // Centred on its z axis and flat across it, so a turn about z keeps the rim where it is.
    EXPECT_NEAR((bounds.min.x + bounds.max.x) / 2, 0, 0.01f);
    EXPECT_NEAR((bounds.min.y + bounds.max.y) / 2, 0, 0.02f);
    EXPECT_LT(bounds.max.z - bounds.min.z, 0.1f);
    EXPECT_GT(bounds.max.x - bounds.min.x, 0.35f);
    // The column tilts the wheel towards the driver; the car turns it by -steer x 520 degrees about local z.
    Vec3 tilt = eulerFromQuat(wheel.local().rotation);
    EXPECT_GT(tilt.x, 10.0f);
    Vec3 markBefore = wheel.transformPoint({0, 0.185f, 0});
    Vec3 e = eulerFromQuat(wheel.local().rotation);
    wheel.setLocalRotation(quatFromEuler({e.x, e.y, -0.5f * 520.0f}));
    Vec3 markAfter = wheel.transformPoint({0, 0.185f, 0});
    Vec3 hub = wheel.position();
    EXPECT_NEAR(glm::distance(markAfter, hub), glm::distance(markBefore, hub), 1e-4f);
    EXPECT_GT(glm::distance(markAfter, markBefore), 0.25f);  // 260 degrees round: nearly across the rim
}

TEST_F(CarModel, TheDrivenCarsTreeTakesTheLooksAndTheMirrorCameras) {
    auto& saloon = buildCar(scene, "CarSaloon", CarDimensions::saloon());
    auto& lorry = buildCar(scene, "CarLorry", CarDimensions::lorry());
    EXPECT_NO_THROW(addSaloonLooks(saloon));
    EXPECT_NO_THROW(addLorryLooks(lorry));
    for (auto* car : {&saloon, &lorry})
        for (const char* mirror : {"RearMirrorLeft", "RearMirrorRight"})
            EXPECT_NE(car->child(mirror)->getComponent<render::CameraView>(), nullptr) << mirror;

    // The brake lamps follow the car's brake.
    auto* lamps = saloon.getComponent<CarLamps>();
    ASSERT_NE(lamps, nullptr);
    saloon.getComponent<VehicleController>()->breaking(1);
    world.update();
    EXPECT_TRUE(lamps->brakeLit());
    saloon.getComponent<VehicleController>()->breaking(0);
    world.update();
    EXPECT_FALSE(lamps->brakeLit());
}

TEST_F(CarModel, AMissingPointIsNamed) {
    auto& car = buildCar(scene, "Car", CarDimensions::saloon());
    car.child("Pivots")->child("EngineCoverLeftEdge")->setName("Renamed");
    try {
        addSaloonLooks(car);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("EngineCoverLeftEdge"), std::string::npos);
    }
}

}  // namespace
}  // namespace vesk::content
