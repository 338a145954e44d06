/*
 * Passes motor, brake and steering commands to one wheel's physics collider and poses the visible
 * wheel to match. awake looks the collider up once on its own object; later calls reach it through
 * Collider(), so a wheel without one ignores commands and reports no ground and 0 steering. The
 * model can be posed in two ways: UpdateWheel copies the simulated rotation, while RotateWheel
 * builds one from the roll kept in localInitRotX_.
 */
#include "vehicle/physics/wheel_controller.h"

namespace vesk {

void WheelController::awake() {
    collider_ = object().getComponent<physics::WheelColliderComponent>();
    if (auto* w = wheel.get()) {
        localInitRotX_ = eulerFromQuat(w->local().rotation).x;
        // Kept along the wheel's own axes, so that UpdateWheel can lay it out again along wherever
        // those axes point later.
        if (auto* part = nonRotating.get())
            nonRotatingPositionOffset_ = w->inverseTransformDirection(part->position() - w->position());
    }
}

physics::WheelCollider* WheelController::Collider() {
    return collider_ ? &collider_->wheel() : nullptr;
}

bool WheelController::isGrounded() {
    auto* c = Collider();
    return c && c->grounded();
}

void WheelController::motorTorque(float newtonMetres) {
    if (auto* c = Collider()) c->setMotorTorque(newtonMetres);
}

void WheelController::brakeTorque(float newtonMetres) {
    if (auto* c = Collider()) c->setBrakeTorque(newtonMetres);
}

void WheelController::steerAngle(float degrees) {
    if (auto* c = Collider()) c->setSteerAngle(degrees);
}

float WheelController::steerAngle() {
    auto* c = Collider();
    return c ? c->steerAngle() : 0.0f;
}

void WheelController::RotateWheel(float degrees) {
    localInitRotX_ += degrees;
    auto* w = wheel.get();
    if (!w) return;
    float steer = isFront() ? steerAngle() : 0.0f;
    // Rebuilt from both angles rather than added to the current rotation, so steering does not
    // pile up from call to call.
    w->setLocalRotation(quatFromEuler({localInitRotX_, steer, 0}));
}

void WheelController::UpdateWheel() {
    auto* c = Collider();
    auto* w = wheel.get();
    if (!c || !w) return;
    // Goes first, because the part's position below is read from the wheel's new axes.
    w->setRotation(c->pose().rotation);
    if (auto* part = nonRotating.get()) {
        Vec3 o = nonRotatingPositionOffset_;
        part->setPosition(w->position() + w->right() * o.x + w->up() * o.y + w->forward() * o.z);
        part->setRotation(angleAxis(c->wheelSteerAngle(), part->up()) * object().rotation());
    }
}

void WheelController::Reset() {
    if (auto* c = Collider()) {
        c->setSteerAngle(0);
        c->setMotorTorque(0);
        c->setBrakeTorque(kRestBrakeTorque);
        c->reset();
    }
    localInitRotX_ = 0;
    if (auto* w = wheel.get()) w->setLocalRotation(identityQuat());
}

}  // namespace vesk
