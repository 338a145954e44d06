#pragma once
/// One wheel of the physics car: its collider, the wheel model it poses, and the boundary line it last touched.

#include <cstdint>

#include "engine/core/handle.h"
#include "engine/physics/scene/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "foundation/data/vehicle_enums.h"

namespace vesk {

class WheelController : public scene::Component {
public:
    /// N m of brake a wheel keeps after a reset, so that a car standing unpowered does not roll away.
    static constexpr float kRestBrakeTorque = 100;

    WheelController() = default;
    WheelController(WheelType type, Handle<scene::SceneObject> model, Handle<scene::SceneObject> fixedPart = {})
        : wheelType(type), wheel(std::move(model)), nonRotating(std::move(fixedPart)) {}

    WheelType wheelType = WheelType::FrontLeft;
    Handle<scene::SceneObject> wheel;        ///< the wheel model, pivot at the hub
    Handle<scene::SceneObject> nonRotating;  ///< turns with steering, not with rolling; optional
    /// Identity of the last boundary-line collider this wheel touched; -1 none. Never a reusable address.
    std::int64_t preCollisionHashCode = -1;

    physics::WheelCollider* Collider();
    bool isGrounded();
    void motorTorque(float newtonMetres);
    void brakeTorque(float newtonMetres);
    void steerAngle(float degrees);
    float steerAngle();
    bool isFront() const { return wheelType == WheelType::FrontLeft || wheelType == WheelType::FrontRight; }

    /// Rolls the model by `degrees` about its axle (demonstrations, where no tyre turns it).
    void RotateWheel(float degrees);
    /// Poses the model as the collider stands after the step.
    void UpdateWheel();
    /// Steering 0, model unturned, no motor, the resting brake.
    void Reset();

protected:
    void awake() override;

private:
    physics::WheelColliderComponent* collider_ = nullptr;
    Vec3 nonRotatingPositionOffset_{0.0f};
    float localInitRotX_ = 0;  // degrees of roll of the model
};

}  // namespace vesk
