/*
 * Connects scene objects to physics bodies, colliders and wheels. Bodies and wheels are made on
 * first request, so the components of a car may wake in any order: a shape or wheel that wakes
 * first makes the body it needs. Poses are read from the objects when the physics parts are made;
 * later a moving body drives its object after each step, while a trigger zone follows its object.
 */
#include "engine/physics/scene/rigidbody.h"

#include "engine/core/clock.h"
#include "engine/physics/scene/physics_scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace vesk::physics {

namespace {

PhysicsScene& physicsOf(const scene::Component& c) {
    return PhysicsScene::of(c.world());
}

/// `object`'s pose in the frame of `frame`.
Transform relativePose(const scene::SceneObject& object, const scene::SceneObject& frame) {
    // The world offset is turned back into the frame's axes. With the frame at (10, 0, 0) turned
    // 90 degrees about y, an object at (12, 0, 0) lands at (0, 0, 2).
    Transform t;
    Quat inverse = glm::inverse(frame.rotation());
    t.position = inverse * (object.position() - frame.position());
    t.rotation = inverse * object.rotation();
    return t;
}

}  // namespace

Rigidbody::Rigidbody(BodySettings settings) : settings_(std::move(settings)) {}

Rigidbody::~Rigidbody() {
    if (auto* physics = scene_.get()) physics->remove(*this);
}

RigidBody& Rigidbody::body() {
    if (!body_) {
        auto& physics = physicsOf(*this);
        // Replaces whatever pose and owner the settings were given.
        settings_.pose.position = object().position();
        settings_.pose.rotation = object().rotation();
        settings_.owner = Handle<Trackable>(&object());
        body_ = physics.physics().addBody(settings_);
        physics.add(*this);
        scene_ = Handle<PhysicsScene>(&physics);
    }
    return *body_;
}

void Rigidbody::awake() {
    body();
}

void Rigidbody::onDestroy() {
    // Off the list before the body goes. The handle is empty if no body was ever made, and using
    // it avoids PhysicsScene::of, which could make a new scene.
    if (auto* physics = scene_.get()) physics->remove(*this);
    body_.reset();
}

Transform Rigidbody::steppedPose() {
    return body().pose();
}

Transform Rigidbody::drawnPose() {
    return body().interpolatedPose(Clock::main().physicsAlpha());
}

void Rigidbody::teleport(const Transform& pose) {
    body().teleport(pose);
    // Set here as well, since writeBack runs only after a step and skips kinematic bodies.
    object().setPose(pose.position, pose.rotation);
}

void Rigidbody::writeBack() {
    if (!body_ || body_->kinematic()) return;
    Transform pose = body_->pose();
    object().setPose(pose.position, pose.rotation);
}

Rigidbody* findRigidbody(scene::SceneObject& object) {
    for (auto* o = &object; o; o = o->parent())
        if (auto* rb = o->getComponent<Rigidbody>()) return rb;
    return nullptr;
}

ShapeCollider::ShapeCollider(Shape shape, bool trigger, float friction)
    : shape_(std::move(shape)), trigger_(trigger), friction_(friction) {}

void ShapeCollider::awake() {
    ColliderSettings settings;
    settings.layer = object().layer();
    settings.owner = Handle<Trackable>(&object());
    settings.friction = friction_;
    // A trigger never joins a body, even with one above it; it stands in the world and lateUpdate
    // carries it along.
    auto* rb = trigger_ ? nullptr : findRigidbody(object());
    if (rb) {
        settings.pose = relativePose(object(), rb->object());
        collider_ = rb->body().addCollider(shape_, settings);
        onBody_ = true;
        return;
    }
    settings.pose.position = object().position();
    settings.pose.rotation = object().rotation();
    auto& physics = physicsOf(*this).physics();
    collider_ = trigger_ ? physics.addTrigger(shape_, settings) : physics.addStatic(shape_, settings);
}

void ShapeCollider::lateUpdate() {
    // A zone carried by a moving object follows it once a frame.
    if (!collider_ || onBody_ || !trigger_) return;
    Transform pose = collider_->pose();
    // The collider is moved only when its object's pose differs from its own.
    if (pose.position != object().position() || pose.rotation != object().rotation()) {
        pose.position = object().position();
        pose.rotation = object().rotation();
        collider_->setPose(pose);
    }
}

// Switching keeps the same collider, and so its id. There is none before awake, hence the check.
void ShapeCollider::onEnable() {
    if (collider_) collider_->setEnabled(true);
}

void ShapeCollider::onDisable() {
    if (collider_) collider_->setEnabled(false);
}

void ShapeCollider::onDestroy() {
    collider_.reset();
}

WheelCollider& WheelColliderComponent::wheel() {
    if (!wheel_) {
        auto* rb = findRigidbody(object());
        if (!rb) throw std::logic_error("a wheel collider needs a rigid body above it: " + object().path());
        // Only the position counts, not the object's rotation. With an unturned body at (0, 1, 0),
        // a wheel object at (0.8, 0.7, 1.3) gives the mount (0.8, -0.3, 1.3); the sign of x later
        // tells the steering which side the wheel is on.
        settings_.mount = relativePose(object(), rb->object()).position;
        wheel_ = physicsOf(*this).physics().addWheel(rb->body(), settings_);
    }
    return *wheel_;
}

void WheelColliderComponent::awake() {
    wheel();
}

void WheelColliderComponent::onDestroy() {
    wheel_.reset();
}

}  // namespace vesk::physics
