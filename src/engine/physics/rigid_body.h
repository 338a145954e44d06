#pragma once
/// A moving body: the car, a cone that can be knocked over. Its colliders are attached to it and move with it; wheel
/// colliders push on it. Forces act during the next step only, as a continuous push over that step.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"

namespace vesk::physics {

class WheelCollider;

using Mat3 = glm::mat3;

struct BodySettings {
    Transform pose;
    float mass = 1.0f;        ///< kg
    Vec3 centerOfMass{0.0f};  ///< m, in the body's frame
    bool kinematic = false;   ///< moved only by teleports; pushes others, is never pushed
    bool useGravity = true;
    Handle<Trackable> owner;
};

class RigidBody : public Trackable {
public:
    ~RigidBody() override;
    RigidBody(const RigidBody&) = delete;
    RigidBody& operator=(const RigidBody&) = delete;

    /// Attaches a collider in the body's frame. Triangle meshes cannot move and are refused.
    std::unique_ptr<Collider> addCollider(const Shape& shape, const ColliderSettings& settings);

    Handle<Trackable> owner() const { return owner_; }
    void setOwner(Handle<Trackable> owner) { owner_ = std::move(owner); }

    /// The pose after the last step (or the last teleport).
    Transform pose() const;
    /// The pose for drawing, `alpha` (0..1) of the way from the step before to the last one.
    Transform interpolatedPose(float alpha) const;
    /// Moves the body, its colliders and its wheels at once; ray casts see it there straight away, and the pose is
    /// not interpolated across the jump. Velocity is kept.
    void teleport(const Transform& pose);
    /// Turns the body at the start of the next step, as a move rather than a jump: drawing interpolates it.
    void setRotationNextStep(Quat rotation);

    float mass() const { return mass_; }
    void setMass(float kg);
    /// In the body's frame.
    Vec3 centerOfMass() const { return centerOfMass_; }
    void setCenterOfMass(Vec3 local);
    Vec3 worldCenterOfMass() const;

    bool kinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    /// Fractions of the velocity lost a second.
    void setDamping(float linear, float angular);

    /// m/s of the centre of mass.
    Vec3 velocity() const;
    void setVelocity(Vec3 velocity);
    /// rad/s about the centre of mass, in the world's axes.
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 velocity);
    /// Velocity of a point fixed to the body, given in the world.
    Vec3 pointVelocity(Vec3 worldPoint) const;

    /// N, through the centre of mass.
    void addForce(Vec3 force);
    /// N at a point given in the world.
    void addForceAtPosition(Vec3 force, Vec3 worldPoint);
    /// N m, in the world's axes.
    void addTorque(Vec3 torque);

    /// What the wheels need to predict the body's next step.
    float inverseMass() const;
    Mat3 inverseInertiaWorld() const;
    /// Forces and torques added since the last step, gravity not included.
    Vec3 accumulatedForce() const;
    Vec3 accumulatedTorque() const;

    const std::vector<WheelCollider*>& wheels() const { return wheels_; }
    /// The layers of its switched-on colliders.
    LayerMask layers() const;
    /// The switched-on collider that is part `index` of the body's shape; null when there is none.
    Collider* shapeCollider(int index) const;

    struct Native;

private:
    friend class World;
    friend class Collider;
    friend class WheelCollider;
    RigidBody() = default;
    void rebuildShape();
    void updateMassProperties();

    Handle<World> world_;
    Handle<Trackable> owner_;
    float mass_ = 1.0f;
    Vec3 centerOfMass_{0.0f};
    bool kinematic_ = false;
    bool useGravity_ = true;
    Transform previousPose_;
    Transform currentPose_;
    std::optional<Quat> pendingRotation_;
    std::vector<Collider*> colliders_;       // every attached one, switched on or off
    std::vector<Collider*> shapeColliders_;  // the switched-on ones, in the order of the body's compound shape
    std::vector<WheelCollider*> wheels_;
    std::unique_ptr<Native> native_;
};

}  // namespace vesk::physics
