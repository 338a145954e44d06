#pragma once
/// A small saloon on small grounds, for the physics tests and for the car's: the numbers of a 1000 kg car with a
/// 2.62 m wheelbase, a 10 % ramp with a rounded foot, a painted line and a low deck.

#include <array>
#include <cmath>
#include <memory>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/physics/world.h"

namespace vesk::physics::rig {

inline constexpr float kCarMass = 1000.0f;                   ///< kg
inline constexpr Vec3 kCarHalfExtents{0.875f, 0.6f, 2.25f};  ///< m: 1.75 wide, 1.2 high, 4.5 long
inline constexpr Vec3 kCarCentreOfMass{0.0f, -0.25f, 0.0f};  ///< m, below the box's centre
inline constexpr float kWheelbase = 2.62f;                   ///< m
inline constexpr float kTrack = 1.5f;                        ///< m
inline constexpr float kWheelRadius = 0.34f;                 ///< m
inline constexpr float kMountHeight = -0.36f;                ///< m below the box's centre, full compression
inline constexpr float kRideHeight = 0.755f;                 ///< m, box centre above flat ground at rest
inline constexpr float kFullBrake = 350.0f;                  ///< N m a wheel
inline constexpr float kIdleTorque = 0.01f * 350.0f / 4;     ///< N m a wheel: idle gas on four driven wheels
inline constexpr float kSlope = 0.1f;                        ///< rise over run
inline constexpr float kLineWidth = 0.15f;                   ///< m
inline constexpr float kLineHeight = 0.005f;                 ///< m
inline constexpr float kDeckHeight = 0.12f;                  ///< m

enum Corner { FrontLeft, FrontRight, BackLeft, BackRight };

/// Mounts in the car's frame; left is -x, forward +z.
inline Vec3 wheelMount(Corner corner) {
    float x = (corner == FrontLeft || corner == BackLeft) ? -kTrack / 2 : kTrack / 2;
    float z = (corner == FrontLeft || corner == FrontRight) ? kWheelbase / 2 : -kWheelbase / 2;
    return {x, kMountHeight, z};
}

struct TestCar {
    TestCar(World& world, const Transform& pose) {
        BodySettings settings;
        settings.pose = pose;
        settings.mass = kCarMass;
        settings.centerOfMass = kCarCentreOfMass;
        body = world.addBody(settings);
        shell = body->addCollider(Box{kCarHalfExtents}, {});
        for (int corner = 0; corner < 4; ++corner) {
            WheelSettings wheel;
            wheel.mount = wheelMount(static_cast<Corner>(corner));
            wheel.radius = kWheelRadius;
            wheel.wheelbase = kWheelbase;
            wheel.track = kTrack;
            wheels[static_cast<std::size_t>(corner)] = world.addWheel(*body, wheel);
        }
    }
    WheelCollider& wheel(Corner corner) { return *wheels[static_cast<std::size_t>(corner)]; }
    void setMotor(float perWheel) {
        for (auto& w : wheels) w->setMotorTorque(perWheel);
    }
    void setBrake(float perWheel) {
        for (auto& w : wheels) w->setBrakeTorque(perWheel);
    }
    void steer(float axleDegrees) {
        wheel(FrontLeft).setSteerAngle(axleDegrees);
        wheel(FrontRight).setSteerAngle(axleDegrees);
    }
    Vec3 rearAxleCentre() const {
        Transform pose = body->pose();
        return pose.position + pose.rotation * Vec3(0, kMountHeight, -kWheelbase / 2);
    }
    /// m/s along the car's nose.
    float forwardSpeed() const { return glm::dot(body->velocity(), body->pose().forward()); }

    std::unique_ptr<RigidBody> body;
    std::unique_ptr<Collider> shell;
    std::array<std::unique_ptr<WheelCollider>, 4> wheels;
};

/// A nose-up pose for a car on the ramp at `along` metres up its slope, its box at ride height over the slope.
inline Transform onRamp(float rampStart, float along, bool facingUp = true) {
    float angle = std::atan(kSlope);
    Transform pose;
    Vec3 surface{0.0f, along * std::sin(angle), rampStart + along * std::cos(angle)};
    Vec3 normal{0.0f, std::cos(angle), -std::sin(angle)};
    pose.position = surface + normal * kRideHeight;
    pose.rotation = facingUp ? vesk::angleAxis(-angle * kRadToDeg, kRight)
                             : vesk::angleAxis(180.0f, kUp) * vesk::angleAxis(angle * kRadToDeg, kRight);
    return pose;
}

/// Flat ground at y = 0 that turns up into a 10 % ramp at `rampStart` along +z, through a foot rounded over
/// `footRadius`, 20 m wide.
inline std::unique_ptr<Collider> addRampGround(World& world, float rampStart = 0.0f, float rampLength = 30.0f,
                                               float footRadius = 4.0f) {
    constexpr float kHalfWidth = 10.0f;
    constexpr float kFlatBefore = 40.0f;
    constexpr int kFootSegments = 8;
    float angle = std::atan(kSlope);
    std::vector<Vec2> profile;  // (z, y)
    profile.push_back({rampStart - kFlatBefore, 0.0f});
    float footLength = footRadius * std::tan(angle / 2);  // the arc is tangent to both, this far either side
    for (int i = 0; i <= kFootSegments; ++i) {
        float a = angle * static_cast<float>(i) / kFootSegments;
        float z = rampStart - footLength + footRadius * std::sin(a);
        float y = footRadius * (1 - std::cos(a));
        profile.push_back({z, y});
    }
    Vec2 last = profile.back();
    profile.push_back({last.x + rampLength * std::cos(angle), last.y + rampLength * std::sin(angle)});
    TriangleMesh mesh;
    for (Vec2 p : profile) {
        mesh.vertices.push_back({-kHalfWidth, p.y, p.x});
        mesh.vertices.push_back({kHalfWidth, p.y, p.x});
    }
    for (std::uint32_t i = 0; i + 1 < profile.size(); ++i) {
        std::uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, d});
    }
    return world.addStatic(mesh, {});
}

inline std::unique_ptr<Collider> addFlatGround(World& world) {
    ColliderSettings settings;
    settings.pose.position = {0.0f, -0.5f, 0.0f};
    return world.addStatic(Box{{100.0f, 0.5f, 100.0f}}, settings);
}

/// A painted line across the car's path at `z`, standing `kLineHeight` proud of flat ground.
inline std::unique_ptr<Collider> addLine(World& world, float z, int layer = 0) {
    ColliderSettings settings;
    settings.pose.position = {0.0f, kLineHeight / 2, z};
    settings.layer = layer;
    return world.addStatic(Box{{5.0f, kLineHeight / 2, kLineWidth / 2}}, settings);
}

/// A deck `kDeckHeight` high under the left wheels only, from `z` on for 3 m.
inline std::unique_ptr<Collider> addLeftDeck(World& world, float z) {
    ColliderSettings settings;
    settings.pose.position = {-kTrack / 2 - 0.2f, kDeckHeight / 2, z + 1.5f};
    return world.addStatic(Box{{0.4f, kDeckHeight / 2, 1.5f}}, settings);
}

/// Steps the world for `seconds`, calling `each()` before every step.
template <class F>
void run(World& world, float seconds, F&& each) {
    int steps = static_cast<int>(std::lround(seconds / kStep));
    for (int i = 0; i < steps; ++i) {
        each();
        world.step();
    }
}
inline void run(World& world, float seconds) {
    run(world, seconds, [] {});
}

}  // namespace vesk::physics::rig
