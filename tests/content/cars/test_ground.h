#pragma once
/// Grounds and a frame loop for driving a built car: flat ground at y = 0 that turns up into a 10 % ramp with a
/// rounded foot, and a loop that runs frames the way the program does, on a virtual clock.

#include <cmath>
#include <string>
#include <vector>

#include "content/cars/car_rig.h"
#include "engine/assets/asset_store.h"
#include "engine/core/clock.h"
#include "engine/core/task.h"
#include "engine/physics/scene/physics_scene.h"
#include "engine/physics/scene/rigidbody.h"
#include "engine/scene/world.h"
#include "foundation/data/data_asset_loaders.h"
#include "foundation/data/vehicle_config.h"
#include "source_assets.h"
#include "vehicle/physics/vehicle_controller.h"

namespace vesk::testing {

inline constexpr float kSlope = 0.1f;         ///< rise over run
inline constexpr float kRampStart = 20.0f;    ///< m along +z
inline constexpr float kRampLength = 40.0f;   ///< m
inline constexpr float kFootRadius = 4.0f;    ///< m
inline constexpr float kHalfWidth = 30.0f;    ///< m
inline constexpr float kFlatBefore = 200.0f;  ///< m

/// A vehicle configuration by its key, from the source tree's assets.
inline VehicleConfig loadConfig(const std::string& name) {
    static assets::AssetStore store(VESK_SOURCE_ASSETS);
    static const bool taught = (registerDataLoaders(store), true);
    (void)taught;
    return *store.load<VehicleConfig>(name);
}

/// The ground's profile as (z, y) points: flat, a rounded foot, then the slope.
inline physics::TriangleMesh rampMesh() {
    constexpr int kFootSegments = 8;
    float angle = std::atan(kSlope);
    std::vector<Vec2> profile{{kRampStart - kFlatBefore, 0.0f}};
    float footLength = kFootRadius * std::tan(angle / 2);
    for (int i = 0; i <= kFootSegments; ++i) {
        float a = angle * static_cast<float>(i) / kFootSegments;
        profile.push_back({kRampStart - footLength + kFootRadius * std::sin(a), kFootRadius * (1 - std::cos(a))});
    }
    Vec2 last = profile.back();
    profile.push_back({last.x + kRampLength * std::cos(angle), last.y + kRampLength * std::sin(angle)});
    physics::TriangleMesh mesh;
    for (Vec2 p : profile) {
        mesh.vertices.push_back({-kHalfWidth, p.y, p.x});
        mesh.vertices.push_back({kHalfWidth, p.y, p.x});
    }
    for (std::uint32_t i = 0; i + 1 < profile.size(); ++i) {
        std::uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, d});
    }
    return mesh;
}

/// Where a car stands on the slope, `along` metres up it from the end of the foot, nose up.
inline Transform onRamp(float along) {
    float angle = std::atan(kSlope);
    float footEnd = kRampStart - kFootRadius * std::tan(angle / 2) + kFootRadius * std::sin(angle);
    float footTop = kFootRadius * (1 - std::cos(angle));
    Transform pose;
    pose.position = {0.0f, footTop + along * std::sin(angle), footEnd + along * std::cos(angle)};
    pose.rotation = angleAxis(-angle * kRadToDeg, kRight);
    return pose;
}

class DriveWorld {
public:
    explicit DriveWorld(const content::CarDimensions& dims = content::CarDimensions::saloon(),
                        const Transform& pose = {}, const std::string& config = "vehicleconfigk2") {
        Clock::main().reset();
        Scheduler::main().setNow(0);
        world.activeScene().addRoot("Ground").addComponent<physics::MeshCollider>(rampMesh());
        car = &content::buildCar(world.activeScene(), "Car", dims, pose);
        controller = car->getComponent<VehicleController>();
        frame(1.0 / 60);  // starts the components
        controller->Config(loadConfig(config));
        controller->Powered(true);
        controller->Started(true);
    }

    /// Runs frames of `1 / fps` for `seconds`; `each(t)` sees the game time before each frame.
    template <class F>
    void run(double seconds, double fps, F&& each) {
        double end = Clock::main().time() + seconds;
        while (Clock::main().time() < end - 1e-9) {
            each(Clock::main().time());
            frame(1.0 / fps);
        }
    }
    void run(double seconds, double fps = 60) {
        run(seconds, fps, [](double) {});
    }
    void frame(double dt) {
        int steps = Clock::main().beginFrame(dt);
        Scheduler::main().setNow(Clock::main().time());
        for (int i = 0; i < steps; ++i) world.fixedStep();
        world.update();
        world.endFrame();
    }

    /// Gear 1, handbrake off, clutch up: the car moves off at idle.
    void moveOff() {
        controller->gear(GearEnum::Gear1);
        controller->handBreak = 0;
        controller->clutch(1);
    }
    Vec3 position() { return controller->position(); }
    /// m/s along the nose.
    float forwardSpeed() {
        auto& body = controller->rigidbody()->body();
        return glm::dot(body.velocity(), body.pose().forward());
    }
    Vec3 rearAxle(const content::CarDimensions& dims) {
        auto pose = controller->rigidbody()->body().pose();
        return pose.transformPoint({0, 0, -dims.wheelbase / 2});
    }

    scene::World world;
    scene::SceneObject* car = nullptr;
    VehicleController* controller = nullptr;
};

}  // namespace vesk::testing
