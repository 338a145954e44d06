/*
 * Simulates the drivetrain of a four-wheeled car on top of physics wheel colliders. Update stores
 * the driver's inputs and lines the wheel models up with their colliders; FixedUpdate turns the
 * stored inputs into engine speed, motor torque, steering angles and brake torque. The order
 * inside a fixed step matters: cruise control may replace the pedals, engine speed is then worked
 * out from the wheels, the wheels are driven from that engine speed, and the gearbox picks the
 * gear for the next step. Gear and direction are separate state: the gear gives the ratio, the
 * direction a factor on the torque.
 */
#include "vehicle/controller/car_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/physics/world.h"

namespace vesk::controller {

namespace {

constexpr float kKmhPerMs = 3.6f;
constexpr float kTorqueDeadband = 1;  // N m; less is written as none
constexpr float kHandbrakeOn = 0.5f;
constexpr float kBrakeOn = 0.05f;
constexpr float kRedLineMargin = 500;  // rpm above the maximum the engine may reach
constexpr float kOuterWheelFactor = 20.695452f;
constexpr float kInnerWheelFactor = 25.906507f;
constexpr float kSteerGain = 2.55f;
constexpr float kCruiseDeadband = 0.5f;    // km/h; within it the integral is cleared
constexpr float kCruiseFollowRate = 5.0f;  // 1/s
constexpr float kTinyTarget = 0.0001f;
constexpr float kFullLock = 40;  // degrees

// Row n - 1 holds the n ratios of an n-speed box, first gear first, so a gear count picks its row
// directly. A new row also needs the clamp in InitGears widened.
const std::vector<std::vector<float>>& ratioTables() {
    static const std::vector<std::vector<float>> tables{
        {1},
        {2, 1},
        {2.0f, 1.5f, 1.0f},
        {2.86f, 1.62f, 1.0f, 0.72f},
        {4.23f, 2.52f, 1.66f, 1.22f, 1.0f},
        {4.35f, 2.5f, 1.66f, 1.23f, 1.0f, 0.85f},
        {4.5f, 2.5f, 1.66f, 1.23f, 1.0f, 0.9f, 0.8f},
        {4.6f, 2.5f, 1.86f, 1.43f, 1.23f, 1.05f, 0.9f, 0.72f},
    };
    return tables;
}

int gearIndex(GearEnum g) {
    return static_cast<int>(g);
}

}  // namespace

// Needs keys in strictly rising x, because the search stops at the first key not below x and the
// key spacing is a divisor. Outside the keys the end values hold. With just the keys (0, 0) and
// (10, 20), x = 2.5 gives t = 0.25 and a result of 3.125, where a straight line would give 5.
float TorqueCurve::Evaluate(float x) const {
    if (keys_.empty()) return 0;
    if (x <= keys_.front().x) return keys_.front().y;
    if (x >= keys_.back().x) return keys_.back().y;
    std::size_t i = 1;
    while (keys_[i].x < x) ++i;
    // Cubic Hermite between keys, with tangents from the neighbouring keys (flat at the ends).
    auto slope = [&](std::size_t k) {
        // Also keeps the neighbour lookups below inside the array.
        if (k == 0 || k + 1 >= keys_.size()) return 0.0f;
        return (keys_[k + 1].y - keys_[k - 1].y) / (keys_[k + 1].x - keys_[k - 1].x);
    };
    Vec2 a = keys_[i - 1], b = keys_[i];
    float h = b.x - a.x;
    float t = (x - a.x) / h;
    float t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * a.y + (t3 - 2 * t2 + t) * h * slope(i - 1) + (-2 * t3 + 3 * t2) * b.y +
           (t3 - t2) * h * slope(i);
}

bool Utils::CanPower(WheelEnum wheel, WheelDriveMode driveType) {
    bool front = wheel == WheelEnum::FrontLeft || wheel == WheelEnum::FrontRight;
    switch (driveType) {
        case WheelDriveMode::AWD: return true;
        case WheelDriveMode::RWD: return !front;
        case WheelDriveMode::FWD: return front;
    }
    return false;
}

bool Utils::CanSteer(WheelEnum wheel) {
    return wheel == WheelEnum::FrontLeft || wheel == WheelEnum::FrontRight;
}

// Reads the drive mode while the controller is still being constructed, so the controller must set
// that mode before it creates its wheels.
CarWheelCollider::CarWheelCollider(CarController& controller, WheelEnum wheelType, physics::WheelCollider* collider,
                                   scene::SceneObject* wheelTransform)
    : canPower(Utils::CanPower(wheelType, controller.wheelDriveType())),
      canSteer(Utils::CanSteer(wheelType)),
      controller_(controller),
      collider_(collider),
      wheelTransform_(wheelTransform),
      wheelType_(wheelType) {}

void CarWheelCollider::ApplyMotorTorque(float torque) {
    if (collider_) collider_->setMotorTorque(std::abs(torque) > kTorqueDeadband ? torque : 0.0f);
}

void CarWheelCollider::ApplyBrakeTorque(float torque) {
    if (collider_) collider_->setBrakeTorque(std::abs(torque) > kTorqueDeadband ? torque : 0.0f);
}

// The wheel on the inside of the bend turns further than the outer one, so the sign of the input
// decides which factor each side gets. With s = 1 and angle = 40, k is about 1.78, giving the
// right wheel about 46.1 degrees and the left about 36.8.
void CarWheelCollider::ApplySteering(float s, float angle) {
    if (!collider_) return;
    float k = angle * kDegToRad * kSteerGain;
    bool rightWheel = collider_->settings().mount.x >= 0;
    float degrees = 0;
    if (s > 0)
        degrees = s * (rightWheel ? kInnerWheelFactor : kOuterWheelFactor) * k;
    else if (s < 0)
        degrees = s * (rightWheel ? kOuterWheelFactor : kInnerWheelFactor) * k;
    collider_->setSteerAngle(degrees);
}

void CarWheelCollider::WheelAlign() {
    if (!wheelTransform_ || !collider_) return;
    Transform pose = collider_->pose();
    wheelTransform_->setPose(pose.position, pose.rotation);
}

// A PID controller on the speed error in km/h, run once per physics step. Its clamped result is
// not used directly: the output moves a fraction of the way towards it, which softens pedal
// changes. A positive output means throttle and a negative one brake.
void CruiseControl::Update() {
    const float h = physics::kStep;
    if (targetSpeed < kTinyTarget) return;
    eprev_ = e_;
    e_ = targetSpeed - vc_.speed;
    if (std::abs(e_) < kCruiseDeadband) ei_ = 0;
    // Error gathered for the old target would push the car the wrong way after a change.
    if (targetSpeed != prevTargetSpeed_) ei_ = 0;
    ed_ = (e_ - eprev_) / h;
    ei_ += h * e_;
    float u = std::clamp(kp * e_ + ki * ei_ + Kd * ed_, -1.0f, 1.0f);
    output_ += (u - output_) * clamp01(kCruiseFollowRate * h);
    if (!applyBrakesWhenSpeeding) output_ = std::max(0.0f, output_);
    prevTargetSpeed_ = targetSpeed;
}

CarController::CarController(const Parameters& p) : rigid_(p.rigid), wheelDriveType_(p.wheelDriveType) {
    wheels[0] = std::make_unique<CarWheelCollider>(*this, WheelEnum::FrontLeft, p.FL.collider, p.FL.transform);
    wheels[1] = std::make_unique<CarWheelCollider>(*this, WheelEnum::FrontRight, p.FR.collider, p.FR.transform);
    wheels[2] = std::make_unique<CarWheelCollider>(*this, WheelEnum::RearLeft, p.RL.collider, p.RL.transform);
    wheels[3] = std::make_unique<CarWheelCollider>(*this, WheelEnum::RearRight, p.RR.collider, p.RR.transform);
    InitGears();
    CreateDefaultEngineCurve();
    currentGear = GearEnum::One;
}

// Spreads the speed range evenly over the gears and truncates to whole numbers. With four gears,
// maxspeed 200 and a threshold of 0.5, first gear gets 50 and 25, and fourth gets 200 and 100.
void CarController::InitGears() {
    gears.clear();
    const auto& ratios = ratioTables()[static_cast<std::size_t>(std::clamp(totalGears, 1, 8) - 1)];
    float n = static_cast<float>(totalGears);
    for (std::size_t i = 0; i < ratios.size(); ++i) {
        float share = static_cast<float>(i + 1) / n;
        Gear g;
        g.SetGear(ratios[i], static_cast<int>(share * maxspeed),
                  static_cast<int>(clamp01(share) * maxspeed * clamp01(gearShiftingThreshold)));
        gears.push_back(g);
    }
}

void CarController::CreateDefaultEngineCurve() {
    engineTorqueCurve =
        TorqueCurve({{0, 0}, {maxEngineTorqueAtRPM, maxEngineTorque}, {maxEngineRPM, maxEngineTorque / 1.5f}});
}

void CarController::Update() {
    UpdateInputs();
    for (auto& w : wheels) w->WheelAlign();
}

void CarController::UpdateInputs() {
    if (!inputs) return;
    throttleInput = changingGear ? 0.0f : inputs->throttleInput;
    breakInput = inputs->brakeInput;
    handbreakInput = inputs->handbrakeInput;
    // The clamp stops a long frame from overshooting the input. With a factor of 5 and a 0.02 s
    // frame, a tenth of the remaining gap is closed.
    if (useSteeringSmoother)
        steerInput += (inputs->steerInput - steerInput) * clamp01(Clock::main().deltaTime() * steeringSmootherFactor);
    else
        steerInput = inputs->steerInput;
    if (!useAutomaticClutch) clutchInput = inputs->clutchInput;
}

void CarController::FixedUpdate() {
    poweredWheels = 0;
    // Recounted every step because canPower belongs to the wheel; the count divides both the wheel
    // speeds and the torque.
    for (auto& w : wheels)
        if (w->canPower) ++poweredWheels;
    UpdateCruiseControl();
    UpdateEngine();
    UpdateWheels();
    UpdateGearBox();
    if (useAutomaticClutch) clutchInput = 0;
}

// Runs before the engine and wheel updates so that they see its pedals instead of the ones
// UpdateInputs stored. The speed it compares with was measured in the previous step.
void CarController::UpdateCruiseControl() {
    if (carMode_ != CarMode::Cruise) return;
    if (!cruiseControl_) cruiseControl_ = std::make_unique<CruiseControl>(*this);
    cruiseControl_->Update();
    float out = cruiseControl_->output();
    throttleInput = std::max(out, 0.0f);
    breakInput = out < 0 ? -out : 0.0f;
}

void CarController::UpdateEngine() {
    const float h = physics::kStep;
    // The length of the velocity, so it is positive in reverse too.
    speed = rigid_ ? glm::length(rigid_->velocity()) * kKmhPerMs : 0.0f;
    float w = 0;
    for (auto& wheel : wheels)
        if (wheel->canPower && wheel->wheelCollider()) w += wheel->wheelCollider()->rpm();
    float r = GetGearRatio(currentGear);
    float c = clutchInput, t = throttleInput;
    // At least one, so a car with no powered wheel does not divide by zero.
    float powered = static_cast<float>(std::max(poweredWheels, 1));
    // A pressed clutch lets the throttle rev the engine freely; a released one ties it to the
    // wheels. With minEngineRPM 800, clutch 0, ratio 2, finalRatio 4 and wheels averaging 300 rpm,
    // the target is 800 + 2400 = 3200. With clutch and throttle both at 1 it is maxEngineRPM +
    // 500.
    float target = minEngineRPM + (maxEngineRPM + kRedLineMargin - minEngineRPM) * clamp01(c * t) +
                   (1 - c) * r * finalRatio * std::abs(w / powered);
    float rate = 0;
    engineRPM = std::clamp(smoothDamp(engineRPM, target, rate, engineInertia, h), 0.0f, maxEngineRPM + kRedLineMargin);
}

void CarController::UpdateWheels() {
    float r = GetGearRatio(currentGear);
    float powered = static_cast<float>(std::max(poweredWheels, 1));
    float torqueAtRpm = engineTorqueCurve.Evaluate(engineRPM);
    for (auto& w : wheels) {
        // Engine torque is multiplied by the gearing and shared between the powered wheels: 200 N
        // m at full throttle, clutch 0, ratio 2, finalRatio 4 and two powered wheels gives 800
        // each, before the wheel's multiplier and the direction. Unpowered wheels are written as
        // zero so that no earlier torque stays on them.
        if (w->canPower)
            w->ApplyMotorTorque(throttleInput * (1 - clutchInput) * w->powerMultiplier *
                                static_cast<float>(static_cast<int>(direction)) * torqueAtRpm * r * finalRatio /
                                powered);
        else if (w->wheelCollider())
            w->wheelCollider()->setMotorTorque(0);
        if (w->canSteer)
            w->ApplySteering(steerInput * w->steeringMultiplier, kFullLock);
        else if (w->wheelCollider())
            w->wheelCollider()->setSteerAngle(0);
        // Past its threshold the handbrake takes precedence over the foot brake.
        if (handbreakInput > kHandbrakeOn) {
            if (w->canHandbrake) w->ApplyBrakeTorque(handbreakInput * brakeTorque * w->handbrakeMultiplier);
        } else if (w->canBreak) {
            w->ApplyBrakeTorque(breakInput > kBrakeOn ? breakInput * brakeTorque * w->breakingMultiplier : 0.0f);
        } else if (w->wheelCollider()) {
            w->wheelCollider()->setBrakeTorque(0);
        }
    }
}

// Shifting needs both road speed and engine speed to agree, so revving alone does not change gear.
void CarController::UpdateGearBox() {
    if (!automaticGear) return;
    int g = gearIndex(currentGear);
    if (g >= 0 && g < lastGearIndex() && !changingGear && direction == CarDirection::Forward &&
        speed >= static_cast<float>(gears[static_cast<std::size_t>(g)].targetSpeedForNextGear) &&
        engineRPM >= gearShiftUpRPM)
        ChangeGear(static_cast<GearEnum>(g + 1));
    // Read again because the block above may have shifted up. That shift cannot be undone here: it
    // needed the speed to reach the very threshold that shifting down requires it to be below.
    g = gearIndex(currentGear);
    if (g >= gearIndex(GearEnum::Two) && !changingGear && direction != CarDirection::Backward &&
        speed < static_cast<float>(gears[static_cast<std::size_t>(g - 1)].targetSpeedForNextGear) &&
        engineRPM <= gearShiftDownRPM) {
        currentGear = static_cast<GearEnum>(g - 1);
        direction = CarDirection::Forward;
    }
}

// Sets gear and direction together, since UpdateWheels multiplies the torque by both the ratio and
// the direction.
void CarController::ChangeGear(GearEnum gear) {
    currentGear = gear;
    direction = gear == GearEnum::R ? CarDirection::Backward
                                    : (gear == GearEnum::N ? CarDirection::NGear : CarDirection::Forward);
}

// Moves one gear up while driving forward; from any other direction it selects neutral rather than
// a forward gear.
void CarController::GearShiftUp() {
    if (gearIndex(currentGear) >= lastGearIndex() || changingGear) return;
    if (direction == CarDirection::Forward) {
        ChangeGear(static_cast<GearEnum>(gearIndex(currentGear) + 1));
    } else {
        currentGear = GearEnum::N;
        direction = CarDirection::NGear;
    }
}

void CarController::GearShiftDown() {
    if (gearIndex(currentGear) < gearIndex(GearEnum::One)) return;
    // First gear goes straight to reverse, without stopping in neutral.
    if (currentGear == GearEnum::One) {
        currentGear = GearEnum::R;
        direction = CarDirection::Backward;
        return;
    }
    currentGear = static_cast<GearEnum>(gearIndex(currentGear) - 1);
    direction = CarDirection::Forward;
}

// Reverse is accepted without a table entry; other gears must have one. Selecting the current gear
// changes nothing.
void CarController::GearShiftTo(GearEnum gear) {
    bool inTable = gearIndex(gear) >= 0 && gearIndex(gear) < static_cast<int>(gears.size());
    if ((gear != GearEnum::R && !inTable) || gear == currentGear) return;
    currentGear = gear;
    direction = gear == GearEnum::R ? CarDirection::Backward : CarDirection::Forward;
}

// Neutral's ratio of 0 cuts the link both ways: no torque reaches the wheels and their speed adds
// nothing to the engine's. A gear outside the table is logged and treated as 1:1.
float CarController::GetGearRatio(GearEnum gear) const {
    if (gear == GearEnum::N) return 0;
    int i = gearIndex(gear);
    if (i >= 0 && i < static_cast<int>(gears.size())) return gears[static_cast<std::size_t>(i)].maxRatio;
    log::error("Get Gear Ratio out of index.");
    return 1;
}

}  // namespace vesk::controller
