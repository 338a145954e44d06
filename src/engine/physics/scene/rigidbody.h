#pragma once
/// Components that put a scene object into the physics: a moving body, box and mesh shapes (on a body, standing on
/// their own, or as trigger zones) and wheels. Each collider takes its object's layer and names its object as owner.

#include <memory>
#include <optional>

#include "engine/core/signal.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/component.h"

namespace vesk::scene {
class SceneObject;
}

namespace vesk::physics {

class PhysicsScene;

/// A moving body on its object. After each step the object takes the body's pose; drawing may use `drawnPose`.
class Rigidbody : public scene::Component {
public:
    explicit Rigidbody(BodySettings settings = {});
    ~Rigidbody() override;

    /// The body, made on first need from the object's pose.
    RigidBody& body();
    bool hasBody() const { return body_ != nullptr; }
    /// The pose after the last step.
    Transform steppedPose();
    /// Between the last two steps, by the clock's physics alpha.
    Transform drawnPose();
    /// Moves body and object (and with it its children) at once.
    void teleport(const Transform& pose);

protected:
    void awake() override;
    void onDestroy() override;

private:
    friend class PhysicsScene;
    void writeBack();
    BodySettings settings_;
    std::unique_ptr<RigidBody> body_;
    Handle<PhysicsScene> scene_;
};

/// The nearest `Rigidbody` on this object or above it; null when there is none.
Rigidbody* findRigidbody(scene::SceneObject& object);

/// A shape on a scene object: part of the body above it, or standing on its own when there is none (or when it is a
/// trigger zone, which is carried along with its object).
class ShapeCollider : public scene::Component {
public:
    ShapeCollider(Shape shape, bool trigger, float friction = 0.6f);
    Collider* collider() const { return collider_.get(); }
    const Shape& shape() const { return shape_; }

protected:
    void awake() override;
    void lateUpdate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    Shape shape_;
    bool trigger_;
    float friction_;
    bool onBody_ = false;
    std::unique_ptr<Collider> collider_;
};

class BoxCollider : public ShapeCollider {
public:
    explicit BoxCollider(Vec3 halfExtents, bool trigger = false) : ShapeCollider(Box{halfExtents}, trigger) {}
};

/// Fixed ground only (ramps, kerbs); a moving body needs boxes or hulls.
class MeshCollider : public ShapeCollider {
public:
    explicit MeshCollider(TriangleMesh mesh) : ShapeCollider(std::move(mesh), false) {}
};

/// A wheel of the body above its object. The object stands at the wheel's mount: the wheel centre with the
/// suspension fully compressed.
class WheelColliderComponent : public scene::Component {
public:
    explicit WheelColliderComponent(WheelSettings settings = {}) : settings_(settings) {}
    /// Made on first need.
    WheelCollider& wheel();
    bool hasWheel() const { return wheel_ != nullptr; }
    const WheelSettings& settings() const { return settings_; }

protected:
    void awake() override;
    void onDestroy() override;

private:
    WheelSettings settings_;
    std::unique_ptr<WheelCollider> wheel_;
};

}  // namespace vesk::physics
