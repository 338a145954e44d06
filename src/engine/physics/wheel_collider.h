#pragma once
/// One wheel of a car: a suspension ray, a tyre and a brake, pushing on the car's body.
///
/// Why it is built so. The suspension is a ray cast down from the wheel's mount, skipping trigger zones and the car
/// itself, with a spring and a damper over a short travel; the wheel model is posed on it. A few more rays along the
/// tyre's round find a step before the centre reaches it, so the tyre climbs a deck's edge instead of meeting it as a
/// wall, while a painted line a few millimetres high is felt only under the centre: the car does not jolt, and the
/// wheel reports the line it stands on. The tyre has no slip curve: each step the wheels of a body are solved together
/// as friction-limited velocity constraints on the body's predicted motion (gravity and every force of the step
/// included), so a rolling tyre has no lateral slip and a braked one holds exactly as far as its brake torque and its
/// grip allow. Motor and brake torque act together: the motor pushes, the brake resists any rolling up to its torque.
/// Pushes the prediction cannot see (a load on the car, a contact solved after the tyres) would still let a braked car
/// creep down a slope, so a wheel whose brake holds at walking speed or less sticks to an anchor on the ground and is
/// pulled back to it; the anchor lets go when the brake slips or the wheel is carried off by a velocity set from
/// outside (as demonstrations do every step), and is dropped at a teleport. The car sets the steer angle of the axle;
/// each wheel turns to its own Ackermann angle from the wheelbase and track, so that the inner wheel turns more, the
/// wheels' axes meet on the line of the rear axle and a creeping car turns without scrubbing.

#include <cstdint>
#include <optional>
#include <span>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"

namespace vesk::physics {

class RigidBody;
class World;

/// Suspension and tyre of one wheel. The defaults suit a small saloon of 1000 kg.
struct WheelSettings {
    /// m, in the body's frame: the wheel's centre with the suspension fully compressed; -x is a left wheel, +x a right
    Vec3 mount{0.0f};
    float radius = 0.34f;        ///< m
    float travel = 0.1f;         ///< m of suspension, short because the car is meant to stay flat
    float spring = 55000.0f;     ///< N/m
    float damper = 4500.0f;      ///< N s/m
    float bumpStop = 500000.0f;  ///< N/m beyond full compression
    float grip = 1.0f;           ///< friction coefficient of the tyre on the ground
    /// m above the contact where the tyre's grip pushes the car; at the wheel's centre, cornering cannot tip it over.
    float gripRise = 0.34f;
    float inertia = 1.2f;                 ///< kg m², of the wheel about its axle (spins it up in the air)
    float wheelbase = 2.62f;              ///< m, front to rear axle, for the Ackermann angle
    float track = 1.5f;                   ///< m, between the wheels of an axle
    LayerMask groundLayers = kAllLayers;  ///< and only those that the layers of the car's colliders touch
};

/// The ground under a wheel.
struct WheelHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Handle<Collider> collider;
    std::uint64_t colliderId = 0;  ///< never reused, so it tells one line from another rebuilt in its place
    int layer = 0;
    Handle<Trackable> owner;
    float force = 0;  ///< N, the suspension's push
};

class WheelCollider : public Trackable {
public:
    ~WheelCollider() override;
    WheelCollider(const WheelCollider&) = delete;
    WheelCollider& operator=(const WheelCollider&) = delete;

    const WheelSettings& settings() const { return settings_; }
    RigidBody* body() const { return body_.get(); }

    /// N m; positive drives forward. Acts together with the brake.
    float motorTorque() const { return motorTorque_; }
    void setMotorTorque(float newtonMetres) { motorTorque_ = newtonMetres; }
    /// N m, at most this much resists the wheel turning.
    float brakeTorque() const { return brakeTorque_; }
    void setBrakeTorque(float newtonMetres);
    /// Degrees, of the axle; positive turns right.
    float steerAngle() const { return steerAngle_; }
    void setSteerAngle(float degrees);
    /// Degrees this wheel is turned by, from the axle's angle and its own side.
    float wheelSteerAngle() const { return wheelSteerAngle_; }

    bool grounded() const { return hit_.has_value(); }
    const std::optional<WheelHit>& hit() const { return hit_; }
    /// m, 0 at full extension.
    float compression() const { return compression_; }
    /// Revolutions a minute; positive rolling forward.
    float rpm() const;
    /// Pose of the wheel model in the world after the last step: on its suspension, steered and rolled.
    Transform pose() const;
    /// The same, between the last two steps, for drawing.
    Transform interpolatedPose(float alpha) const;

    /// Forgets the spin and any anchor, as after the car was placed anew.
    void reset();

private:
    friend class World;
    friend class RigidBody;
    WheelCollider(RigidBody& body, const WheelSettings& settings);

    // One step, called by the world in this order.
    void castAndSpring(const World& world, float dt);
    static void solveTyres(RigidBody& body, std::span<WheelCollider* const> wheels, float dt);
    void roll(float dt);
    Transform localPose() const;

    WheelSettings settings_;
    Handle<RigidBody> body_;
    float motorTorque_ = 0;
    float brakeTorque_ = 0;
    float steerAngle_ = 0;
    float wheelSteerAngle_ = 0;
    std::optional<WheelHit> hit_;
    float compression_ = 0;
    float centreDrop_ = 0;  // m from the mount down to the wheel centre
    float spin_ = 0;        // rad/s
    float rollAngle_ = 0;   // rad
    float previousRollAngle_ = 0;
    float previousCentreDrop_ = 0;
    // Solved this step.
    Vec3 forward_{0.0f}, side_{0.0f};
    float longitudinalSpeed_ = 0;  // m/s of the ground under the tyre, after the step
    bool brakeHolds_ = true;
    bool locked_ = false;
    bool anchored_ = false;
    Vec3 anchor_{0.0f};
};

}  // namespace vesk::physics
