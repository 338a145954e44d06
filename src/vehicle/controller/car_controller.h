#pragma once
/// A second, self-contained car model for developer scenes: an engine with a torque curve, a gearbox with ratio
/// tables and optional automatic shifting, an automatic clutch, steering of the front wheels with the inner wheel
/// turned more, brakes, a handbrake and a cruise mode held by a PID regulator. It drives a rigid body on four wheel
/// colliders; the owner writes `inputs` and calls `Update` each frame and `FixedUpdate` each physics step.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/scene_object.h"

namespace vesk::controller {

enum class GearEnum : std::int8_t { N = -2, R = -1, One = 0, Two = 1, Three = 2, Four = 3, Five = 4 };
enum class CarDirection : std::int8_t { Forward = 1, NGear = 0, Backward = -1 };
enum class CarMode { Normal = 0, Cruise = 1 };
enum class WheelDriveMode { FWD = 0, RWD = 1, AWD = 2 };
enum class WheelEnum { FrontLeft = 0, FrontRight = 1, RearLeft = 2, RearRight = 3 };

struct Wheel {
    physics::WheelCollider* collider = nullptr;
    scene::SceneObject* transform = nullptr;  ///< the visible wheel; optional
};

struct Parameters {
    WheelDriveMode wheelDriveType = WheelDriveMode::AWD;
    physics::RigidBody* rigid = nullptr;
    Wheel FL, FR, RL, RR;
};

struct CarInputs {
    float throttleInput = 0, brakeInput = 0;
    float steerInput = 0;  ///< -1 left .. 1 right
    float clutchInput = 0, handbrakeInput = 0;
    int gearInput = 0;  ///< not read by the controller
};

struct Gear {
    float maxRatio = 1;
    int maxSpeed = 0;                ///< km/h
    int targetSpeedForNextGear = 0;  ///< km/h
    void SetGear(float ratio, int speed, int targetSpeed) {
        maxRatio = ratio;
        maxSpeed = speed;
        targetSpeedForNextGear = targetSpeed;
    }
};

/// A smooth curve through keys (x ascending), flat beyond them.
class TorqueCurve {
public:
    TorqueCurve() = default;
    explicit TorqueCurve(std::vector<Vec2> keys) : keys_(std::move(keys)) {}
    float Evaluate(float x) const;

private:
    std::vector<Vec2> keys_;
};

class CarController;

struct Utils {
    static bool CanPower(WheelEnum wheel, WheelDriveMode driveType);
    static bool CanSteer(WheelEnum wheel);
};

class CarWheelCollider {
public:
    CarWheelCollider(CarController& controller, WheelEnum wheelType, physics::WheelCollider* collider,
                     scene::SceneObject* wheelTransform);

    void ApplyMotorTorque(float torque);
    void ApplyBrakeTorque(float torque);
    /// `angle` degrees of lock at `steerInput` 1; the inner wheel of the turn takes more.
    void ApplySteering(float steerInput, float angle);
    void WheelAlign();

    WheelEnum wheelType() const { return wheelType_; }
    physics::WheelCollider* wheelCollider() const { return collider_; }
    bool canPower = false, canSteer = false, canBreak = true, canHandbrake = true;
    float powerMultiplier = 1, steeringMultiplier = 1, breakingMultiplier = 1, handbrakeMultiplier = 1;

private:
    CarController& controller_;
    physics::WheelCollider* collider_;
    scene::SceneObject* wheelTransform_;
    WheelEnum wheelType_;
};

class CruiseControl {
public:
    explicit CruiseControl(CarController& controller) : vc_(controller) {}
    void Update();
    float output() const { return output_; }
    void output(float v) { output_ = v; }

    float Kd = 0.1f, ki = 0.25f, kp = 0.5f;
    float targetSpeed = 5;  ///< km/h
    bool applyBrakesWhenSpeeding = true;

private:
    float e_ = 0, ed_ = 0, ei_ = 0, eprev_ = 0, output_ = 0, prevTargetSpeed_ = 0;
    CarController& vc_;
};

class CarController {
public:
    explicit CarController(const Parameters& parameters);

    void Update();
    void FixedUpdate();

    void ChangeGear(GearEnum gear);
    void GearShiftUp();
    void GearShiftDown();
    void GearShiftTo(GearEnum gear);
    float GetGearRatio(GearEnum gear) const;
    void UpdateClutch() { clutchInput = 0; }

    CarMode carMode() const { return carMode_; }
    void carMode(CarMode mode) { carMode_ = mode; }
    WheelDriveMode wheelDriveType() const { return wheelDriveType_; }
    void wheelDriveType(WheelDriveMode mode) { wheelDriveType_ = mode; }
    CarWheelCollider& wheel(WheelEnum w) { return *wheels[static_cast<std::size_t>(w)]; }
    CruiseControl* cruiseControl() const { return cruiseControl_.get(); }

    /// Rebuilds the gear table for `totalGears` (1 to 8).
    void InitGears();

    std::vector<Gear> gears;
    int totalGears = 6;
    GearEnum currentGear = GearEnum::One;
    float finalRatio = 3.23f;
    float gearShiftingThreshold = 0.75f;
    float gearShiftUpRPM = 5250, gearShiftDownRPM = 3000;
    bool changingGear = false;
    CarDirection direction = CarDirection::Forward;
    bool automaticGear = false;
    bool useAutomaticClutch = true;
    std::unique_ptr<CarInputs> inputs = std::make_unique<CarInputs>();
    float throttleInput = 0, breakInput = 0, steerInput = 0, clutchInput = 0, handbreakInput = 0;
    float brakeTorque = 2000;  ///< N m a wheel at full brake
    bool useSteeringSmoother = false;
    float steeringSmootherFactor = 15;  ///< 1/s
    float speed = 0;                    ///< km/h
    float maxspeed = 240;               ///< km/h
    TorqueCurve engineTorqueCurve;
    float maxEngineTorque = 250, maxEngineTorqueAtRPM = 4500, minEngineRPM = 1000, maxEngineRPM = 7000;
    float engineRPM = 0;
    float engineInertia = 0.15f;  ///< s
    int poweredWheels = 0;
    std::array<std::unique_ptr<CarWheelCollider>, 4> wheels;

private:
    void CreateDefaultEngineCurve();
    void UpdateInputs();
    void UpdateCruiseControl();
    void UpdateEngine();
    void UpdateWheels();
    void UpdateGearBox();
    int lastGearIndex() const { return totalGears - 1; }

    physics::RigidBody* rigid_;
    CarMode carMode_ = CarMode::Normal;
    WheelDriveMode wheelDriveType_;
    std::unique_ptr<CruiseControl> cruiseControl_;
};

}  // namespace vesk::controller
