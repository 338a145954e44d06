#pragma once
/// The drivable car: a component on the car object beside its `Rigidbody`, with four `WheelController`s. The lesson
/// screen writes the learner's inputs into it; the lesson car wraps it; demonstrations move its body directly. Each
/// physics step it pushes the car down, turns the inputs into motor and brake torques, damps the speed towards idle
/// creep or caps it, poses the wheels, helps the car follow its heading and works out engine pitch and revs. Each
/// frame it reports a wheel on a new boundary line; trigger zones that the body enters are reported as they come.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/audio/source.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/physics/scene/rigidbody.h"
#include "engine/physics/world.h"
#include "engine/scene/component.h"
#include "foundation/data/vehicle_config.h"
#include "foundation/settings/local_data.h"
#include "vehicle/physics/wheel_controller.h"

namespace vesk {

/// Where the learner's engine-sound settings and the engine clip come from: the settings store unless replaced, and
/// the asset store, which fills `loadClip`.
struct VehicleSoundSettings {
    static inline std::function<bool()> VehicleSoundFXOpened = [] {
        return LocalData::Instance().VehicleSoundFXOpened();
    };
    static inline std::function<float()> VehicleSoundFXVolume = [] {
        return LocalData::Instance().VehicleSoundFXVolume();
    };
    static inline std::function<Task<std::shared_ptr<const audio::Clip>>(const AssetRef&)> loadClip;
};

/// One frame of a recorded drive; kept for replays, which nothing records or plays yet.
struct ReplayData {
    struct FrameData {
        float Gas = 0, Break = 0, HandBreak = 0, Clutch = 0;
        GearEnum Gear = GearEnum::Count;
        Vec3 VehiclePos{0.0f};
        Quat VehicleRot = identityQuat();
    };
};

class VehicleController : public scene::Component {
public:
    static constexpr float kAudioIdlePitch = 0.5f;
    static constexpr float kAudioRunPitch = 0.8f;
    static constexpr float kMinRpm = 0.25f;  ///< revs never show below this once computed

    /// The four wheels and the in-car parts; the car builder fills these before the object wakes.
    std::array<Handle<WheelController>, 4> wheels;  ///< front left, front right, back left, back right
    Handle<scene::SceneObject> steeringWheel;
    Handle<scene::SceneObject> headLight, breakLight;

    std::function<void(WheelType)> wheelHitEdgeCallback;
    std::function<void(physics::Collider&)> bodyHitPoleCallback;
    std::function<void(physics::Collider&)> triggerEnterCallback, triggerExitCallback;

    float handBreak = 1;  ///< 1 pulled, 0 released

    const std::optional<VehicleConfig>& Config() const { return config_; }
    void Config(std::optional<VehicleConfig> config);

    float gas() const { return gas_; }
    void gas(float value);
    float steerAngle() const { return steerAngle_; }
    void steerAngle(float value);
    GearEnum gear() const { return gear_; }
    void gear(GearEnum value);
    float breaking() const { return breaking_; }
    void breaking(float value);
    /// 1 whenever the car's gearbox is automatic.
    float clutch() const;
    void clutch(float value) { clutch_ = value; }

    /// km/h.
    float Speed();
    float RPM() const { return rpm_; }
    float enginePitch() const { return audioCurPitch_; }
    /// Whether the engine loop should be heard: powered, not paused, vehicle sounds on.
    bool engineSoundPlaying() const { return engineSoundPlaying_; }
    float engineVolume() const { return engineVolume_; }
    audio::Source& audioSource() { return audioSource_; }

    bool TurnOnHeadLight() const { return turnOnHeadLight_; }
    void TurnOnHeadLight(bool on);
    void TurnOnBreakLight(bool on);
    /// True while the brake light's material glows (cars that switch emission, not an object).
    bool breakLightEmission() const { return breakEmission_; }

    bool Paused() const { return paused_; }
    void Paused(bool paused);
    bool Powered() const { return powered_; }
    void Powered(bool powered);
    bool Started() const { return started_; }
    void Started(bool started);

    Vec3 position();
    void position(Vec3 p);
    Quat rotation();
    void rotation(Quat q);
    /// Turns the body at the next step, drawn smoothly.
    void moveRotation(Quat q);

    void RotateWheel(float degrees);
    void ForceToIdlePitch();
    void Reset();
    void ReStart();

    physics::Rigidbody* rigidbody() const { return rigidbody_; }
    WheelController* wheel(WheelType type) const { return wheels[static_cast<std::size_t>(type)].get(); }

protected:
    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onDestroy() override;

private:
    void applyConfig();
    void holdStill();
    void zeroMotion();
    void drive();
    void limitSpeed(float dt);
    void steerHelp();
    void updatePitch(float dt);
    void updateRevs(float dt);
    void checkEdges();
    void onTriggerEntered(const physics::TriggerContact& contact, bool entered);
    void resetCommon();
    void updateEngineSound();
    Task<> loadEngineClip(AssetRef clip);

    std::optional<VehicleConfig> config_;
    float gas_ = 0;
    float steerAngle_ = 0;
    GearEnum gear_ = GearEnum::Count;
    float breaking_ = 0;
    float clutch_ = 0;
    float rpmChangeVelocity_ = 0, rpmDesired_ = 0, rpm_ = 0;
    bool turnOnHeadLight_ = false;
    bool breakEmission_ = false;
    Vec3 preVelocity_{0.0f}, preAngularVelocity_{0.0f};
    bool paused_ = false, powered_ = false, started_ = false;
    physics::Rigidbody* rigidbody_ = nullptr;
    float oldRotation_ = 0;
    float gearFactor_ = 0;
    float speedChangeVelocity_ = 0;
    float audioCurPitch_ = kAudioIdlePitch, audioDesiredPitch_ = kAudioIdlePitch, audioPitchChangeVelocity_ = 0;
    bool engineSoundPlaying_ = false;
    float engineVolume_ = 1;
    int edgeLayer_ = -1, poleColliderLayer_ = -1;
    Connection onTriggerEnter_, onTriggerExit_;
    audio::Source audioSource_;
    Task<> engineClipLoad_;
};

}  // namespace vesk
