/*
 * Drives the car from stored inputs: the setters record a value, or pass it on to a light or the
 * front wheels, and each physics step reads gas, gear, clutch and brakes to set torques, then
 * corrects the velocity, pitch and revs. That step needs a configuration and a rigid body, and
 * beyond the downforce it runs only while the car is started, powered and not paused. A
 * configuration may arrive before or after start(), since both end in applyConfig(). Until the car
 * is started, update() brings it back to rest each frame.
 */
#include "vehicle/physics/vehicle_controller.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/physics/scene/physics_scene.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "foundation/data/context.h"

namespace vesk {

namespace {

constexpr float kKmhPerMs = 3.6f;
constexpr float kPedalDown = 0.01f;       // a pedal or gas above this counts as pressed
constexpr float kIdleSmoothTime = 1.5f;   // s
constexpr float kPitchSmoothTime = 1.0f;  // s
constexpr float kRpmSmoothTime = 1.0f;    // s
constexpr float kSteerHelpLimit = 10.0f;  // degrees of heading change a step beyond which help is skipped
constexpr float kGearFactorRate = 5.0f;   // 1/s
constexpr float kPitchTolerance = 0.001f;
constexpr float kTinyVelocity = 0.00001f;  // m/s
constexpr const char* kDefaultCarPrefix = "CarDefault";

// Sign of the drive torque. Neutral and GearEnum::Count, which a reset leaves in gear_, fall to
// the default and give 0, so the motor cannot push the car until a gear is chosen.
float driveFactor(GearEnum gear) {
    switch (gear) {
        case GearEnum::Gear1:
        case GearEnum::Gear2:
        case GearEnum::Gear3:
        case GearEnum::Gear4:
        case GearEnum::Gear5:
        case GearEnum::GearD: return 1;
        case GearEnum::GearR: return -1;
        default: return 0;
    }
}

float yawOf(Quat q) {
    return eulerFromQuat(q).y;
}

}  // namespace

void VehicleController::awake() {
    poleColliderLayer_ = scene::Layers::fromName("PoleCollider");
}

void VehicleController::start() {
    edgeLayer_ = scene::Layers::fromName("K2Edge");
    rigidbody_ = object().getComponent<physics::Rigidbody>();
    engineVolume_ = VehicleSoundSettings::VehicleSoundFXVolume();
    audioSource_.setVolume(engineVolume_);
    audioSource_.setLoop(true);
    if (object().name().starts_with(kDefaultCarPrefix))
        if (auto* light = breakLight.get()) light->setActive(false);
    if (auto* light = headLight.get()) light->setActive(false);
    // These signals carry contacts of other bodies too, so onTriggerEntered() filters them. The
    // lambdas hold `this`, which is why onDestroy() must disconnect both.
    auto& physics = physics::PhysicsScene::of(world()).physics();
    onTriggerEnter_ = physics.triggerEntered.connect([this](const auto& c) { onTriggerEntered(c, true); });
    onTriggerExit_ = physics.triggerExited.connect([this](const auto& c) { onTriggerEntered(c, false); });
    // A configuration set before this point found no rigidbody_ and was only stored; this call
    // puts it into effect.
    applyConfig();
}

void VehicleController::onDestroy() {
    // Stopped first, because loadEngineClip() writes to members when it resumes and must not do so
    // once the component is gone.
    engineClipLoad_.stop();
    audioSource_.stop();
    onTriggerEnter_.disconnect();
    onTriggerExit_.disconnect();
}

void VehicleController::Config(std::optional<VehicleConfig> config) {
    config_ = std::move(config);
    applyConfig();
}

void VehicleController::applyConfig() {
    // Needs both the configuration and the body, and does nothing until the later of the two is
    // there. Clearing the configuration also ends here, so the body keeps its last mass and
    // gravity setting.
    if (!config_ || !rigidbody_) return;
    auto& body = rigidbody_->body();
    body.setMass(config_->Mass);
    body.setUseGravity(config_->UseGravity);
    if (config_->EngineRunAudio.isSet() && VehicleSoundSettings::loadClip)
        engineClipLoad_ = loadEngineClip(config_->EngineRunAudio);
    updateEngineSound();
}

// The clip reference is taken by value so that it lives in the coroutine's own frame: config_ may
// be replaced or reset while the load is still waiting.
Task<> VehicleController::loadEngineClip(AssetRef clip) {
    auto loaded = co_await VehicleSoundSettings::loadClip(clip);
    if (!loaded) co_return;
    audioSource_.setClip(std::move(loaded));
    audioSource_.setLoop(true);
    audioSource_.setPitch(audioCurPitch_);
    // The engine keeps the learner's own volume, not the configuration's.
    engineVolume_ = VehicleSoundSettings::VehicleSoundFXVolume();
    audioSource_.setVolume(engineVolume_);
    // updateEngineSound() may have noted the sound as playing while there was no clip to play.
    // Clearing the flag makes the next call see a change and start the new clip.
    engineSoundPlaying_ = false;
    updateEngineSound();
}

// Acts only when the wanted state changes, so it can be called after any change of power or pause
// without restarting the loop. The state is noted even without a clip. A paused source is resumed
// where it stopped; otherwise it is played.
void VehicleController::updateEngineSound() {
    bool play = powered_ && !paused_ && VehicleSoundSettings::VehicleSoundFXOpened();
    if (play == engineSoundPlaying_) return;
    engineSoundPlaying_ = play;
    if (!audioSource_.clip()) return;
    if (!play)
        audioSource_.pause();
    else if (audioSource_.isPaused())
        audioSource_.resume();
    else
        audioSource_.play();
}

void VehicleController::gas(float value) {
    gas_ = value;
    // Sets only the target; updatePitch() glides the heard pitch towards it over the following
    // steps.
    audioDesiredPitch_ = value > kPedalDown ? kAudioRunPitch : kAudioIdlePitch;
}

// `value` is a share of full lock. At 0.5, with a MaxSteerAngle of 30 and a MaxSteeringWheelAngle
// of 450, the front wheels get 15 and the steering wheel's z angle becomes -225. Without a
// configuration the value is stored but nothing turns.
void VehicleController::steerAngle(float value) {
    steerAngle_ = value;
    if (!config_) return;
    if (auto* sw = steeringWheel.get()) {
        Vec3 e = eulerFromQuat(sw->local().rotation);
        sw->setLocalRotation(quatFromEuler({e.x, e.y, -(value * config_->MaxSteeringWheelAngle)}));
    }
    for (auto type : {WheelType::FrontLeft, WheelType::FrontRight})
        if (auto* w = wheel(type)) w->steerAngle(value * config_->MaxSteerAngle);
}

void VehicleController::gear(GearEnum value) {
    if (gear_ != value) gear_ = value;
}

void VehicleController::breaking(float value) {
    breaking_ = value;
    bool on = value > kPedalDown;
    // Default cars show braking by switching a light object; the others only raise a flag, read
    // through breakLightEmission().
    if (object().name().starts_with(kDefaultCarPrefix)) {
        if (auto* light = breakLight.get()) light->setActive(on);
    } else {
        breakEmission_ = on;
    }
}

float VehicleController::clutch() const {
    return Context::VehicleGear() != GearType::Manual ? 1.0f : clutch_;
}

float VehicleController::Speed() {
    return rigidbody_ ? glm::length(rigidbody_->body().velocity()) * kKmhPerMs : 0.0f;
}

void VehicleController::TurnOnHeadLight(bool on) {
    turnOnHeadLight_ = on;
    if (auto* light = headLight.get()) light->setActive(on);
}

void VehicleController::TurnOnBreakLight(bool on) {
    if (auto* light = breakLight.get()) light->setActive(on);
}

void VehicleController::Paused(bool paused) {
    // Only a change saves or restores: a second pause must not lose the velocity, nor a resume without a pause put
    // back a stale one.
    if (paused == paused_) return;
    paused_ = paused;
    if (rigidbody_) {
        auto& body = rigidbody_->body();
        if (paused) {
            // The velocities must be read before they are zeroed below, as they are what the
            // resume puts back.
            preVelocity_ = body.velocity();
            preAngularVelocity_ = body.angularVelocity();
            body.setVelocity(Vec3(0.0f));
            body.setAngularVelocity(Vec3(0.0f));
            // At rest behind the pause menu, even on a slope with no brake.
            body.setKinematic(true);
        } else {
            body.setKinematic(false);
            body.setVelocity(preVelocity_);
            body.setAngularVelocity(preAngularVelocity_);
        }
    }
    // No resume counterpart is needed: drive() sets the motor torques again at the next step that
    // runs.
    if (paused)
        for (auto& w : wheels)
            if (w) w->motorTorque(0);
    updateEngineSound();
}

void VehicleController::Powered(bool powered) {
    powered_ = powered;
    updateEngineSound();
}

void VehicleController::Started(bool started) {
    started_ = started;
    // Returns at once when the car was just started; when it was stopped, it takes away its motion
    // without waiting for the next frame.
    holdStill();
}

Vec3 VehicleController::position() {
    return rigidbody_ ? rigidbody_->body().pose().position : Vec3(0.0f);
}

void VehicleController::position(Vec3 p) {
    if (!rigidbody_) return;
    Transform pose = rigidbody_->body().pose();
    pose.position = p;
    rigidbody_->teleport(pose);
}

Quat VehicleController::rotation() {
    return rigidbody_ ? rigidbody_->body().pose().rotation : identityQuat();
}

void VehicleController::rotation(Quat q) {
    if (!rigidbody_) return;
    Transform pose = rigidbody_->body().pose();
    pose.rotation = q;
    rigidbody_->teleport(pose);
}

void VehicleController::moveRotation(Quat q) {
    if (rigidbody_) rigidbody_->body().setRotationNextStep(q);
}

void VehicleController::RotateWheel(float degrees) {
    for (auto type : {WheelType::FrontRight, WheelType::FrontLeft, WheelType::BackRight, WheelType::BackLeft})
        if (auto* w = wheel(type)) w->RotateWheel(degrees);
}

void VehicleController::ForceToIdlePitch() {
    // The target pitch is left alone, so with the gas still pressed the pitch climbs again from
    // idle.
    audioCurPitch_ = kAudioIdlePitch;
    audioSource_.setPitch(audioCurPitch_);
}

void VehicleController::fixedUpdate() {
    if (!config_ || !rigidbody_) return;
    const float dt = physics::kStep;
    auto& body = rigidbody_->body();
    // Comes before the check on started, powered and paused, so it acts in those states as well.
    // The +1 keeps some force at rest: a DownForce of 100 gives 100 standing and 1100 at 10 m/s,
    // along the car's own down axis rather than the world's.
    if (config_->DownForce > 0) {
        float speed = glm::length(body.velocity());
        body.addForce(-body.pose().up() * config_->DownForce * (speed + 1));
    }
    if (!started_ || !powered_ || paused_) return;
    drive();
    limitSpeed(dt);
    for (auto& w : wheels)
        if (w) w->UpdateWheel();
    steerHelp();
    updatePitch(dt);
    updateRevs(dt);
}

void VehicleController::drive() {
    float c = clutch();
    // Idle gas and pedal add up to at most 1. With the clutch at 1, a first gear, a MaxMotorForce
    // of 1000, IdleGas 0.1 and gas 0.5 the torque is 600: 300 on each wheel of a driven axle, or
    // 150 on each of four. A clutch of 0 cuts the drive entirely.
    float torque = c * driveFactor(gear_) * config_->MaxMotorForce * clamp01(config_->IdleGas + gas_);
    auto set = [&](WheelType type, float t) {
        if (auto* w = wheel(type)) w->motorTorque(t);
    };
    switch (config_->driveType) {
        case DriveType::FrontWheelDrive:
            set(WheelType::FrontLeft, torque / 2);
            set(WheelType::FrontRight, torque / 2);
            break;
        case DriveType::RearWheelDrive:
            set(WheelType::BackLeft, torque / 2);
            set(WheelType::BackRight, torque / 2);
            break;
        case DriveType::FourWheelDrive:
            for (auto& w : wheels)
                if (w) w->motorTorque(torque / 4);
            break;
    }
    // The stronger of pedal and handbrake counts, not their sum, and it goes to all wheels
    // whichever axle is driven.
    float brake = config_->MaxBreakForce * std::max(breaking_, handBreak);
    for (auto& w : wheels)
        if (w) w->brakeTorque(brake);
}

void VehicleController::limitSpeed(float dt) {
    auto& body = rigidbody_->body();
    Vec3 v = body.velocity();
    float s = glm::length(v) * kKmhPerMs;
    bool noPedals = gas_ < kPedalDown && breaking_ < kPedalDown && handBreak < kPedalDown;
    // In gear with no pedal or handbrake the speed sinks towards idle creep, scaled by the clutch;
    // nothing here speeds up a car slower than that. In neutral, or with a pedal or the handbrake
    // in use, only the cap below applies.
    if (gear_ != GearEnum::GearN && noPedals) {
        // The second test, true above 0.1 m/s, keeps normalize() away from a zero vector.
        if (s - config_->IdleSpeed > 0.01f && glm::dot(v, v) > 0.01f) {
            float damped = smoothDamp(s, config_->IdleSpeed * clutch(), speedChangeVelocity_, kIdleSmoothTime, dt);
            body.setVelocity(glm::normalize(v) * (damped / kKmhPerMs));
        }
    } else if (config_->LimitedSpeed > 0 && s > config_->LimitedSpeed) {
        float length = glm::length(v);
        // Keeps the direction and cuts the length: at 15 km/h with a limit of 10, the velocity is
        // scaled to 10 / 3.6, about 2.78 m/s.
        body.setVelocity(length < kTinyVelocity ? Vec3(0.0f) : v / length * (config_->LimitedSpeed / kKmhPerMs));
    }
}

void VehicleController::steerHelp() {
    // With a wheel missing or off the ground oldRotation_ is not updated either, so the first
    // change after landing spans the whole time in the air. A large one is then skipped by the
    // limit below.
    for (auto& w : wheels)
        if (!w || !w->isGrounded()) return;
    auto& body = rigidbody_->body();
    float heading = yawOf(body.pose().rotation);
    float change = deltaAngle(oldRotation_, heading);
    // Turns the velocity by a share of the body's change of heading, so that the car slides less:
    // a change of 2 with a SteerHelper of 0.5 gives an angle of 1.
    if (std::abs(change) < kSteerHelpLimit)
        body.setVelocity(angleAxis(change * config_->SteerHelper, kUp) * body.velocity());
    oldRotation_ = heading;
}

void VehicleController::updatePitch(float dt) {
    if (std::abs(audioCurPitch_ - audioDesiredPitch_) <= kPitchTolerance) return;
    audioCurPitch_ = smoothDamp(audioCurPitch_, audioDesiredPitch_, audioPitchChangeVelocity_, kPitchSmoothTime, dt);
    audioSource_.setPitch(audioCurPitch_);
}

// Each gear owns a band of the speed range, and the place within it sets the revs. For g = 1 and n
// = 5 the band is 0.2 to 0.4 of MaxSpeed, so at 0.3 t is 0.5. With a RevRangeBoundary of 1, low is
// 0.36 and high is 1, and a gearFactor_ settled at 0.5 asks for revs of 0.68.
void VehicleController::updateRevs(float dt) {
    float s = glm::length(rigidbody_->body().velocity()) * kKmhPerMs;
    float g = static_cast<float>(static_cast<int>(gear_) + 1);
    float n = static_cast<float>(config_->NumOfGears);
    float lo = g / n, hi = (g + 1) / n;
    float t = lo == hi ? 0.0f : clamp01((std::abs(s / config_->MaxSpeed) - lo) / (hi - lo));
    // Closes part of the gap each step, a tenth of it for a step of 0.02 s, so a gear change does
    // not make the factor jump. The clamp prevents overshoot on a long step.
    gearFactor_ += (t - gearFactor_) * clamp01(kGearFactorRate * dt);
    float p = g / n;
    float curve = 1 - (1 - p) * (1 - p);
    float low = config_->RevRangeBoundary * curve;
    float high = p + config_->RevRangeBoundary * (1 - p);
    rpmDesired_ = low + (high - low) * gearFactor_;
    rpm_ = std::max(kMinRpm, smoothDamp(rpm_, rpmDesired_, rpmChangeVelocity_, kRpmSmoothTime, dt));
}

void VehicleController::update() {
    checkEdges();
    if (!started_) holdStill();
}

void VehicleController::checkEdges() {
    for (auto& w : wheels) {
        auto* wc = w.get();
        if (!wc) continue;
        auto* c = wc->Collider();
        if (!c || !c->hit()) continue;
        const auto& hit = *c->hit();
        auto id = static_cast<std::int64_t>(hit.colliderId);
        // A wheel resting on a line is reported once. Coming back to the same line stays silent
        // until the wheel has met another one or the car was reset.
        if (hit.layer != edgeLayer_ || id == wc->preCollisionHashCode) continue;
        wc->preCollisionHashCode = id;
        // Called through a copy, so that a handler may replace or clear the callback while it
        // runs.
        auto slot = wheelHitEdgeCallback;
        if (slot) slot(wc->wheelType);
        auto* line = dynamic_cast<scene::SceneObject*>(hit.owner.get());
        log::info("{} collider {}", object().name(), line ? line->name() : std::string("?"));
    }
}

void VehicleController::onTriggerEntered(const physics::TriggerContact& contact, bool entered) {
    if (!rigidbody_ || !rigidbody_->hasBody() || contact.body.get() != &rigidbody_->body()) return;
    auto* trigger = contact.trigger.get();
    if (!trigger) return;
    auto* zone = dynamic_cast<scene::SceneObject*>(trigger->owner().get());
    std::string name = zone ? zone->name() : std::string("?");
    // Poles go to their own callback, on entry only, and never reach the general trigger
    // callbacks.
    if (trigger->layer() == poleColliderLayer_) {
        if (!entered) return;
        auto slot = bodyHitPoleCallback;
        if (slot) slot(*trigger);
        return;
    }
    log::info("{} {}", entered ? "Trigger enter" : "Trigger exit", name);
    auto slot = entered ? triggerEnterCallback : triggerExitCallback;
    if (slot) slot(*trigger);
}

// Runs every frame before the start, to undo what gravity and downforce have added to the velocity
// since the last one.
void VehicleController::holdStill() {
    if (started_) return;
    zeroMotion();
    for (auto& w : wheels)
        if (w) w->motorTorque(0);
    // A resume after this must put back rest, not the motion from before the pause.
    preVelocity_ = preAngularVelocity_ = Vec3(0.0f);
}

void VehicleController::zeroMotion() {
    if (!rigidbody_) return;
    auto& body = rigidbody_->body();
    // Ends a kinematic state too, so the body leaves here dynamic, at rest and without damping.
    if (body.kinematic()) body.setKinematic(false);
    body.setVelocity(Vec3(0.0f));
    body.setAngularVelocity(Vec3(0.0f));
    body.setDamping(0, 0);
}

void VehicleController::resetCommon() {
    if (paused_) {
        // The flag is cleared directly because Paused(false) would also give the body its saved
        // velocities back.
        paused_ = false;
        if (rigidbody_) rigidbody_->body().setKinematic(false);
    }
    zeroMotion();
    for (auto& w : wheels)
        if (w) {
            w->Reset();
            // Forgets the last line touched, so that the same line is reported again on the next
            // attempt.
            w->preCollisionHashCode = -1;
        }
    steerAngle(0);
    gear_ = GearEnum::Count;
    TurnOnHeadLight(false);
    audioCurPitch_ = audioDesiredPitch_ = kAudioIdlePitch;
    audioSource_.setPitch(audioCurPitch_);
    speedChangeVelocity_ = 0;
}

void VehicleController::Reset() {
    Powered(false);
    // Must precede holdStill(), which does nothing while the car counts as started.
    started_ = false;
    holdStill();
    resetCommon();
    // The next lesson's screen starts with the pedals up and the handbrake pulled; so does the car.
    gas(0);
    breaking(0);
    clutch_ = 0;
    handBreak = 1;
    // Goes last: steerAngle(0) in resetCommon() needs the configuration to straighten the front
    // wheels and the steering wheel.
    config_.reset();
}

// Unlike Reset(), this keeps the configuration, the power and started states, and the last gas and
// brake values.
void VehicleController::ReStart() {
    resetCommon();
    clutch_ = 0;
    handBreak = 1;
}

}  // namespace vesk
