#include "engine/physics/wheel_collider.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/physics/rigid_body.h"
#include "engine/physics/world.h"

namespace vesk::physics {

namespace {

constexpr int kSolverIterations = 12;
constexpr std::size_t kMaxSolvedWheels = 16;  // a body's wheels beyond these get no tyre forces
constexpr float kStickSpeed = 0.1f;           // m/s; a braked wheel slower than this sticks to its anchor
constexpr float kAnchorSlack = 0.05f;         // m; an anchor further than this was left by an outside move
constexpr float kAnchorPull = 0.2f;           // share of the anchor's offset made good each step
constexpr float kSaturated = 0.999f;          // share of a limit that counts as reaching it
constexpr float kTwoPi = 2 * kPi;
// Where the ground is sought, in radii along the rolling direction from under the centre.
constexpr std::array<float, 5> kTyreSamples{0.0f, 0.55f, -0.55f, 0.85f, -0.85f};
constexpr float kTie = 1e-4f;  // m
constexpr float kRpmPerRadPerSecond = 60.0f / kTwoPi;

float ackermannAngle(float axleDegrees, float wheelbase, float track, float side) {
    if (axleDegrees == 0 || wheelbase <= 0 || track <= 0 || side == 0) return axleDegrees;
    float radius = wheelbase / std::tan(std::abs(axleDegrees) * kDegToRad);  // of the rear axle's centre
    bool inner = (side > 0) == (axleDegrees > 0);
    float lateral = inner ? radius - track / 2 : radius + track / 2;
    return std::copysign(std::atan2(wheelbase, lateral) * kRadToDeg, axleDegrees);
}

float wrapAngle(float radians) {
    radians = std::fmod(radians, kTwoPi);
    return radians < 0 ? radians + kTwoPi : radians;
}

// One tyre's rows in the solve: along the wheel and across it, at the contact.
struct TyreRows {
    WheelCollider* wheel = nullptr;
    Vec3 grip{0.0f};  // where the tyre pushes
    Vec3 arm{0.0f};   // from the centre of mass to there
    Vec3 forward{0.0f}, side{0.0f};
    float forwardMass = 0, sideMass = 0;  // kg, effective at the contact
    float drive = 0;                      // N s this step
    float brakeLimit = 0, gripLimit = 0;  // N s this step
    float forwardBias = 0, sideBias = 0;  // m/s wanted at the contact
    float brake = 0, lateral = 0;         // N s, accumulated
};

}  // namespace

WheelCollider::WheelCollider(RigidBody& body, const WheelSettings& settings) : settings_(settings), body_(&body) {
    centreDrop_ = previousCentreDrop_ = settings_.travel;
}

WheelCollider::~WheelCollider() {
    if (RigidBody* body = body_.get()) std::erase(body->wheels_, this);
}

void WheelCollider::setBrakeTorque(float newtonMetres) {
    brakeTorque_ = std::max(0.0f, newtonMetres);
}

void WheelCollider::setSteerAngle(float degrees) {
    steerAngle_ = degrees;
    wheelSteerAngle_ = ackermannAngle(degrees, settings_.wheelbase, settings_.track, settings_.mount.x);
}

float WheelCollider::rpm() const {
    return spin_ * kRpmPerRadPerSecond;
}

void WheelCollider::reset() {
    spin_ = 0;
    rollAngle_ = previousRollAngle_ = 0;
    anchored_ = false;
    brakeHolds_ = true;
    locked_ = false;
}

Transform WheelCollider::localPose() const {
    Transform local;
    local.position = settings_.mount - kUp * centreDrop_;
    local.rotation = vesk::angleAxis(wheelSteerAngle_, kUp) * vesk::angleAxis(rollAngle_ * kRadToDeg, kRight);
    return local;
}

Transform WheelCollider::pose() const {
    RigidBody* body = body_.get();
    Transform local = localPose();
    if (!body) return local;
    Transform parent = body->pose();
    return {parent.position + parent.rotation * local.position, glm::normalize(parent.rotation * local.rotation)};
}

Transform WheelCollider::interpolatedPose(float alpha) const {
    RigidBody* body = body_.get();
    float drop = lerp(previousCentreDrop_, centreDrop_, alpha);
    float turned = rollAngle_ - previousRollAngle_;
    if (turned > kPi) turned -= kTwoPi;
    if (turned < -kPi) turned += kTwoPi;
    Transform local;
    local.position = settings_.mount - kUp * drop;
    local.rotation = vesk::angleAxis(wheelSteerAngle_, kUp) *
                     vesk::angleAxis((previousRollAngle_ + alpha * turned) * kRadToDeg, kRight);
    if (!body) return local;
    Transform parent = body->interpolatedPose(alpha);
    return {parent.position + parent.rotation * local.position, glm::normalize(parent.rotation * local.rotation)};
}

void WheelCollider::castAndSpring(const World& world, float /*dt*/) {
    previousCentreDrop_ = centreDrop_;
    RigidBody* body = body_.get();
    if (!body) return;
    const float radius = settings_.radius;
    const float travel = settings_.travel;
    Transform frame = body->pose();
    Vec3 up = frame.up();
    Vec3 mount = frame.position + frame.rotation * settings_.mount;
    Vec3 rolling = frame.rotation * (vesk::angleAxis(wheelSteerAngle_, kUp) * kForward);
    // Rays from the top of the tyre at full compression, so that a kerb above the bump stop is still seen: one
    // under the centre and a few along the tyre's round, so that a step is climbed as the tyre meets its edge.
    // The ray that puts the wheel's centre highest is the ground; the centre's wins a tie.
    LayerMask layers = settings_.groundLayers;
    if (LayerMask own = body->layers()) {
        LayerMask touched = 0;
        for (int layer = 0; layer < kLayerCount; ++layer) {
            if (own & layerBit(layer)) touched |= world.collisionMask(layer);
        }
        layers &= touched;
    }
    std::optional<RaycastHit> ground;
    float drop = 0;  // m from the mount down to the wheel centre
    for (float share : kTyreSamples) {
        float offset = share * radius;
        float below = std::sqrt(radius * radius - offset * offset);  // from the centre to the tyre, at the offset
        auto ray = world.raycast(mount + up * radius + rolling * offset, -up, 2 * radius + travel, layers, body);
        if (!ray) continue;
        float implied = ray->distance - radius - below;
        if (implied > travel) continue;
        if (!ground || implied < drop - kTie) {
            ground = ray;
            drop = implied;
        }
    }
    if (!ground) {
        hit_.reset();
        compression_ = 0;
        centreDrop_ = travel;
        return;
    }
    centreDrop_ = std::clamp(drop, 0.0f, travel);
    compression_ = travel - drop;
    float push = settings_.spring * compression_;
    if (compression_ > travel) push += settings_.bumpStop * (compression_ - travel);
    Vec3 under = mount - up * (drop + radius);  // where the spring's push meets the ground, under the centre
    Vec3 groundVelocity = ground->body ? ground->body->pointVelocity(under) : Vec3(0.0f);
    float closing = glm::dot(body->pointVelocity(under) - groundVelocity, up);
    push = std::max(0.0f, push - settings_.damper * closing);
    body->addForceAtPosition(up * push, under);
    if (RigidBody* other = ground->body.get(); other && !other->kinematic()) {
        other->addForceAtPosition(-up * push, under);
    }
    const RaycastHit* ray = &*ground;
    WheelHit hit;
    hit.point = ray->point;
    hit.normal = ray->normal;
    hit.collider = ray->collider;
    hit.colliderId = ray->colliderId;
    hit.layer = ray->layer;
    hit.owner = ray->owner;
    hit.force = push;
    hit_ = hit;
}

void WheelCollider::solveTyres(RigidBody& body, std::span<WheelCollider* const> wheels, float dt) {
    const float inverseMass = body.inverseMass();
    if (!(inverseMass > 0)) return;
    const Mat3 inverseInertia = body.inverseInertiaWorld();
    const Vec3 centre = body.worldCenterOfMass();
    const Transform frame = body.pose();
    World* world = body.world_.get();
    Vec3 gravity = body.useGravity() && world ? world->gravity() : Vec3(0.0f);

    // The body's velocity at the end of the step without tyres: every force of the step is already added.
    Vec3 velocity = body.velocity() + dt * (body.accumulatedForce() * inverseMass + gravity);
    Vec3 spin = body.angularVelocity() + dt * (inverseInertia * body.accumulatedTorque());
    auto contactVelocity = [&](const TyreRows& t) { return velocity + glm::cross(spin, t.arm); };
    auto push = [&](const TyreRows& t, Vec3 direction, float impulse) {
        velocity += direction * (impulse * inverseMass);
        spin += inverseInertia * glm::cross(t.arm, direction) * impulse;
    };
    auto effectiveMass = [&](Vec3 arm, Vec3 direction) {
        Vec3 turn = glm::cross(arm, direction);
        return 1.0f / (inverseMass + glm::dot(turn, inverseInertia * turn));
    };

    std::array<TyreRows, kMaxSolvedWheels> rows;
    std::size_t count = 0;
    for (WheelCollider* wheel : wheels) {
        if (count == rows.size()) break;
        wheel->locked_ = false;
        if (!wheel->hit_ || wheel->hit_->force <= 0) {
            wheel->anchored_ = false;
            continue;
        }
        const WheelHit& hit = *wheel->hit_;
        TyreRows& t = rows[count++];
        t.wheel = wheel;
        t.grip = hit.point + frame.up() * wheel->settings_.gripRise;
        t.arm = t.grip - centre;
        Vec3 heading = frame.rotation * (vesk::angleAxis(wheel->wheelSteerAngle_, kUp) * kForward);
        heading -= hit.normal * glm::dot(heading, hit.normal);
        if (glm::dot(heading, heading) < 1e-8f) heading = frame.rotation * kForward;
        t.forward = glm::normalize(heading);
        t.side = glm::normalize(glm::cross(hit.normal, t.forward));
        t.forwardMass = effectiveMass(t.arm, t.forward);
        t.sideMass = effectiveMass(t.arm, t.side);
        t.gripLimit = wheel->settings_.grip * hit.force * dt;
        t.drive = std::clamp(wheel->motorTorque_ / wheel->settings_.radius * dt, -t.gripLimit, t.gripLimit);
        t.brakeLimit = wheel->brakeTorque_ / wheel->settings_.radius * dt;

        Vec3 moving = contactVelocity(t);
        moving -= hit.normal * glm::dot(moving, hit.normal);
        bool braked = wheel->brakeTorque_ > std::abs(wheel->motorTorque_);
        if (braked && wheel->brakeHolds_ && glm::length(moving) < kStickSpeed) {
            if (!wheel->anchored_) wheel->anchor_ = hit.point;
            wheel->anchored_ = true;
            Vec3 offset = hit.point - wheel->anchor_;
            offset -= hit.normal * glm::dot(offset, hit.normal);
            if (glm::length(offset) > kAnchorSlack) {
                wheel->anchor_ = hit.point;
                offset = Vec3(0.0f);
            }
            t.forwardBias = -kAnchorPull * glm::dot(offset, t.forward) / dt;
            t.sideBias = -kAnchorPull * glm::dot(offset, t.side) / dt;
        } else {
            wheel->anchored_ = false;
        }
        push(t, t.forward, t.drive);
    }

    for (int iteration = 0; iteration < kSolverIterations; ++iteration) {
        for (std::size_t i = 0; i < count; ++i) {
            TyreRows& t = rows[i];
            float low = std::max(-t.brakeLimit, -t.gripLimit - t.drive);
            float high = std::min(t.brakeLimit, t.gripLimit - t.drive);
            float before = t.brake;
            t.brake = std::clamp(before + t.forwardMass * (t.forwardBias - glm::dot(contactVelocity(t), t.forward)),
                                 low, high);
            push(t, t.forward, t.brake - before);

            float along = t.drive + t.brake;
            float limit = std::sqrt(std::max(0.0f, t.gripLimit * t.gripLimit - along * along));
            before = t.lateral;
            t.lateral =
                std::clamp(before + t.sideMass * (t.sideBias - glm::dot(contactVelocity(t), t.side)), -limit, limit);
            push(t, t.side, t.lateral - before);
        }
    }

    for (std::size_t i = 0; i < count; ++i) {
        TyreRows& t = rows[i];
        WheelCollider& wheel = *t.wheel;
        float along = t.drive + t.brake;
        body.addForceAtPosition((t.forward * along + t.side * t.lateral) / dt, t.grip);
        bool gripGone = std::abs(along) >= kSaturated * t.gripLimit;
        wheel.brakeHolds_ = std::abs(t.brake) < kSaturated * t.brakeLimit && !gripGone;
        wheel.locked_ = gripGone && t.brakeLimit >= t.gripLimit;
        wheel.forward_ = t.forward;
        wheel.side_ = t.side;
    }
}

void WheelCollider::roll(float dt) {
    previousRollAngle_ = rollAngle_;
    RigidBody* body = body_.get();
    if (body && hit_ && hit_->force > 0) {
        longitudinalSpeed_ = glm::dot(body->pointVelocity(hit_->point), forward_);
        spin_ = locked_ ? 0.0f : longitudinalSpeed_ / settings_.radius;
    } else {
        // In the air the motor spins the wheel up and the brake stops it.
        spin_ += dt * motorTorque_ / settings_.inertia;
        float stop = dt * brakeTorque_ / settings_.inertia;
        spin_ = std::abs(spin_) <= stop ? 0.0f : spin_ - std::copysign(stop, spin_);
    }
    rollAngle_ = wrapAngle(rollAngle_ + spin_ * dt);
}

}  // namespace vesk::physics
