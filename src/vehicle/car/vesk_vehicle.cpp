/*
 * Builds on a VehicleController what lessons need: named points, mirrors, traffic-light zones,
 * guide lines and two kinds of demonstration. Timeline demonstrations call UpdateMove with a
 * distance and a steering value. Path demonstrations call InitSplineMove once, then the UpdateMove
 * without arguments each frame, and releaseSplineMove to stop the heading routine. Both teleport
 * the rigid body, pose the wheels and echo the steering on the lesson screen. The controller is
 * found in awake, and without it the car's queries return defaults and its moves do nothing.
 */
#include "vehicle/car/vesk_vehicle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "foundation/data/context.h"
#include "vehicle/car/head_turn.h"
#include "vehicle/input/car_utils.h"
#include "vehicle/input/vehicle_state_shadow.h"

namespace vesk {

namespace {

constexpr float kParallel = 1e-15f;          // below this the angle of two axes is not taken
constexpr float kFacingZone = 145.0f;        // degrees: a zone counts when its forward axis faces the car
constexpr float kLookPause = 2.0f;           // s between looking left and right
constexpr float kSlowestPlaySpeed = 0.1f;    // of a demonstration, against a speed of nothing
constexpr float kHornGap = 1.0f;             // s between horn soundings
constexpr float kSteerSmoothTime = 0.8f;     // s, of demonstration heading and steering
constexpr float kTangentLead = 0.01f;        // of the path, where the starting heading is read
// Divided by the path length, this is how far ahead of the car's place on the path curvature and
// cues are read.
constexpr float kHalfWheelbase = 1.311801f;  // m
constexpr float kMinCurvature = 0.01f;       // 1/m; flatter counts as straight
constexpr float kCurvatureStep = 0.01f;
constexpr float kGaugeSpeedFactor = 20.0f;
constexpr float kIdleRevs = 0.25f;
constexpr float kRevsFullAtGauge = 60.0f;     // gauge km/h at which the revs needle reaches 1
constexpr float kReverseLineLength = 4.0f;    // m
constexpr float kFrontLineLength = 6.0f;      // m
constexpr float kFrontLineLengthB2 = 10.0f;   // m
constexpr float kNoConfigSteerAngle = 36.5f;  // degrees

}  // namespace

void VeskVehicle::awake() {
    controller_ = object().getComponent<VehicleController>();
    rearMirrorLeft_ = Handle<scene::SceneObject>(object().child("RearMirrorLeft"));
    rearMirrorRight_ = Handle<scene::SceneObject>(object().child("RearMirrorRight"));
    // The rest angles are kept because SetRearMirror works from them and not from the mirror's
    // current pose.
    if (auto* m = rearMirrorLeft_.get()) rearMirrorLeftOriRot_ = eulerFromQuat(m->local().rotation);
    if (auto* m = rearMirrorRight_.get()) rearMirrorRightOriRot_ = eulerFromQuat(m->local().rotation);
    if (controller_) {
        controller_->triggerEnterCallback = [this](physics::Collider& c) { onTriggerEnter(c); };
        controller_->triggerExitCallback = [this](physics::Collider& c) { onTriggerExit(c); };
    }
    // Held as connections, so that a destroyed car is never called by the bus, which outlives it.
    auto& bus = VehicleStateShadow::Instance();
    busConnections_.add(bus.breakPressedCallback.connect([this](bool pressed) { SetBreakLightVisible(pressed); }));
    busConnections_.add(bus.headlightChangeCallback.connect([this](bool on) { SetHeadLightVisible(on); }));
    if (auto* eye = inVehicleCameraPos()) {
        // Must be saved before SetSeatOffset runs, as the offset is added to this position.
        inVehicleCameraInitialPos_ = eye->local().position;
        SetSeatOffset(storedSeatOffset ? storedSeatOffset() : Vec2(0.0f));
    }
    // Needs the mirror handles found above; both mirrors start inactive.
    RearCameraEnabled(false);
}

// The routines stopped here use the car or its eye after a wait, so none of them may resume once
// the car is gone.
void VeskVehicle::onDestroy() {
    busConnections_.clear();
    headTurn_.stop();
    horn_.stop();
    look_.stop();
    rotateCoroutine_.stop();
    if (audioTextPlayHelper_) audioTextPlayHelper_->Release();
}

// Returns the cached point, or searches under the "Pivots" child. A failed search leaves the slot
// empty and is repeated on the next call. The slot indexes points_, so each one must belong to a
// single name.
VehicleInterface::Point VeskVehicle::pivot(int slot, std::string_view name) {
    auto& cached = points_[static_cast<std::size_t>(slot)];
    if (auto* p = cached.get()) return p;
    if (!indicators_) indicators_ = Handle<scene::SceneObject>(object().child("Pivots"));
    auto* holder = indicators_.get();
    if (!holder) return nullptr;
    cached = Handle<scene::SceneObject>(holder->child(name));
    return cached.get();
}

VehicleInterface::Point VeskVehicle::inVehicleCameraPos() {
    if (!inVehicleCameraPos_) inVehicleCameraPos_ = Handle<scene::SceneObject>(object().child("InVehicleCameraPos"));
    return inVehicleCameraPos_.get();
}

// Null when there is no controller, no wheel of this type, or its model is gone.
VehicleInterface::Point VeskVehicle::wheelModel(WheelType type) {
    auto* w = controller_ ? controller_->wheel(type) : nullptr;
    return w ? w->wheel.get() : nullptr;
}

float VeskVehicle::speed() {
    if (!controller_) return 0;
    // Outside Normal mode the car is moved by teleports, so the speed is the one update() measures
    // from positions.
    return mode_ == VehicleMode::Normal ? controller_->Speed() : fakeSpeed_;
}

float VeskVehicle::RPM() const {
    return controller_ ? controller_->RPM() : 0.0f;
}

void VeskVehicle::SetHeadLightVisible(bool visible) {
    if (controller_) controller_->TurnOnHeadLight(visible);
}

void VeskVehicle::SetBreakLightVisible(bool visible) {
    if (controller_) controller_->TurnOnBreakLight(visible);
}

GearEnum VeskVehicle::gear() const {
    // Count stands for no gear when there is no controller.
    return controller_ ? controller_->gear() : GearEnum::Count;
}

void VeskVehicle::gear(GearEnum value) {
    if (controller_) controller_->gear(value);
    // Kept apart from the controller's gear because ShowTrajectory reads it, with or without a
    // controller.
    curGear_ = value;
    updateTrajectories(value);
}

void VeskVehicle::RearCameraEnabled(bool enabled) {
    rearCameraEnabled_ = enabled;
    for (auto* m : {rearMirrorLeft_.get(), rearMirrorRight_.get()})
        if (m) m->setActive(enabled);
}

void VeskVehicle::SetRearMirror(bool isLeft, Vec2 value) {
    auto* mirror = (isLeft ? rearMirrorLeft_ : rearMirrorRight_).get();
    if (!mirror) return;
    // Offsets are applied to the rest angles, so repeated calls do not add up and a value of (0,
    // 0) restores the mirror.
    Vec3 initial = isLeft ? rearMirrorLeftOriRot_ : rearMirrorRightOriRot_;
    mirror->setLocalRotation(
        quatFromEuler({initial.x + value.y * kMirrorPitchRange, initial.y - value.x * kMirrorYawRange, initial.z}));
}

// The first component moves the eye along the car's length, the second raises it: (0.1, 0.05) adds
// (0, 0.05, 0.1) to the initial local position. Each call starts from that position, so offsets do
// not accumulate.
void VeskVehicle::SetSeatOffset(Vec2 value) {
    if (auto* eye = inVehicleCameraPos()) eye->setLocalPosition(inVehicleCameraInitialPos_ + Vec3(0, value.y, value.x));
}

void VeskVehicle::SetMode(VehicleMode mode) {
    mode_ = mode;
    switch (mode) {
        case VehicleMode::Normal: log::info("Not implemented."); break;
        case VehicleMode::Edu:
            if (controller_) {
                controller_->Powered(false);
                // The next speed sample is measured from here; a position left from an earlier
                // mode would show up as a burst of speed.
                prePos_ = controller_->position();
            }
            break;
        case VehicleMode::Replay:
            log::info("Not implemented.");
            if (controller_) prePos_ = controller_->position();
            break;
        default: break;
    }
}

// Places the body through a teleport, taking the spawn rotation as Euler angles. Without a rigid
// body nothing happens.
void VeskVehicle::Set(const SpawnPoint& spawn) {
    if (!controller_ || !controller_->rigidbody()) return;
    Transform pose;
    pose.position = spawn.position;
    pose.rotation = quatFromEuler(spawn.rotation);
    controller_->rigidbody()->teleport(pose);
}

void VeskVehicle::resetDemonstration() {
    // A turning centre from before the car was placed anew would swing it round the old point.
    move_.forgetCentre();
}

void VeskVehicle::Reset() {
    // The parent may carry a pose of its own, so it returns to the origin before the body is
    // placed at height defaultY.
    if (auto* parent = object().parent()) parent->setPose(Vec3(0.0f), identityQuat());
    if (controller_ && controller_->rigidbody()) {
        Transform pose;
        pose.position = {0, defaultY, 0};
        controller_->rigidbody()->teleport(pose);
    }
    SetTrajectoryVisible(false);
    if (auto* eye = inVehicleCameraPos()) eye->setRotation(identityQuat());
    if (controller_) controller_->Reset();
    // Forgotten so that the next lesson searches for its own window.
    mainWindow_.reset();
    // The next lesson starts at normal speed and with the demonstrations' own lock.
    playSpeed_ = 1;
    maxSteerAngle_ = kDefaultMaxSteerAngle;
    resetDemonstration();
}

// Lighter than Reset: the play speed, the steering lock and the cached lesson window are kept.
void VeskVehicle::ReStart() {
    SetTrajectoryVisible(false);
    if (auto* eye = inVehicleCameraPos()) eye->setRotation(identityQuat());
    if (controller_) controller_->ReStart();
    resetDemonstration();
}

void VeskVehicle::update() {
    // Steering bends both lines even while they are hidden, so a line is already in shape when it
    // is shown.
    float steer = controller_ ? controller_->steerAngle() : 0.0f;
    for (auto* line : {reverseTrajectory_.get(), frontTrajectory_.get()})
        if (line) line->UpdateSteer(steer);
    // The bus receives the velocity along the car's forward axis: positive ahead, negative in
    // reverse, and nothing for a purely sideways slide.
    if (mode_ == VehicleMode::Normal && controller_ && controller_->rigidbody())
        VehicleStateShadow::Instance().CarMoving(
            glm::dot(controller_->rigidbody()->body().velocity(), object().forward()));
    if (mode_ != VehicleMode::Edu && mode_ != VehicleMode::Replay) return;
    elapsedTime_ += Clock::main().deltaTime();
    // Speed is averaged over the whole span and not taken per frame; until the span has passed,
    // fakeSpeed_ keeps its last value.
    if (elapsedTime_ > CalculateSpeedTimeSpan && controller_) {
        Vec3 p = controller_->position();
        fakeSpeed_ = glm::distance(p, prePos_) * (1 / CalculateSpeedTimeSpan);
        elapsedTime_ = 0;
        prePos_ = p;
    }
}

// --- Traffic-light zones ---

void VeskVehicle::onTriggerEnter(physics::Collider& collider) {
    // A zone that is already the remembered one is not announced again. A zone counts only when it
    // faces the car: opposed axes give 180 degrees and pass, while a crossing zone at 90 or one
    // pointing the car's way at 0 does not.
    if (enteredCollider_.get() != &collider && collider.layer() == scene::Layers::TrafficLightCollider && controller_) {
        Vec3 zoneForward = collider.pose().forward();
        Vec3 carForward = controller_->rotation() * kForward;
        float lengths = glm::length(zoneForward) * glm::length(carForward);
        // An axis of almost no length has no usable angle, and dividing by it could give NaN.
        if (lengths >= kParallel) {
            // Rounding can push the quotient just past -1, where acos returns NaN; the comparison
            // would then fail for a zone met exactly head on.
            float cosine = std::clamp(glm::dot(zoneForward, carForward) / lengths, -1.0f, 1.0f);
            if (std::acos(cosine) * kRadToDeg > kFacingZone) {
                // Remembered before the light is looked up, so leaving the zone is reported even
                // when no light was found for it.
                enteredCollider_ = Handle<physics::Collider>(&collider);
                auto* zone = dynamic_cast<scene::SceneObject*>(collider.owner().get());
                auto* data = zone ? zone->getComponent<DataToTrafficLight>() : nullptr;
                auto* lightObject = data ? data->trafficLight.get() : nullptr;
                auto* light = lightObject ? lightObject->getComponent<TrafficLight>() : nullptr;
                // Called through a copy, so a handler that replaces enterTrafficLight does not
                // destroy the function it is running in.
                auto slot = enterTrafficLight;
                if (light && slot) slot(*light);
            }
        }
    }
    // Runs for every collider entered, whether or not it is a traffic-light zone.
    auto slot = TriggerEnterCallback;
    if (slot) slot(collider);
}

void VeskVehicle::onTriggerExit(physics::Collider& collider) {
    // Only the remembered zone ends the visit; leaving a zone that a later one has replaced is
    // ignored.
    if (enteredCollider_.get() != &collider) return;
    // Cleared before the handler runs, so the handler finds the visit already over and the same
    // zone can be entered again.
    enteredCollider_.reset();
    auto slot = leaveTrafficLight;
    if (slot) slot();
}

// --- Guide lines ---

bool VeskVehicle::IsShowTrajectory() {
    // Chapters outside this list read false without asking readSetting, even when it has been
    // replaced.
    switch (Context::selectedChapter) {
        case Chapter::BasicPractice:
        case Chapter::K2:
        case Chapter::K3:
        case Chapter::AdvancedPractice:
        case Chapter::B2K2:
        case Chapter::B2K3: return TrajectoryLines::readSetting(Context::selectedChapter);
        default: return false;
    }
}

void VeskVehicle::ShowTrajectory(bool show) {
    switch (Context::selectedChapter) {
        case Chapter::BasicPractice:
        case Chapter::K2:
        case Chapter::K3:
        case Chapter::AdvancedPractice:
        case Chapter::B2K2:
        case Chapter::B2K3: TrajectoryLines::writeSetting(Context::selectedChapter, show); break;
        default: break;
    }
    // Only a line that exists and fits the current gear is switched. None is built here, so a
    // missing one waits for updateTrajectories at the next gear change.
    if (curGear_ == GearEnum::GearR && reverseTrajectory_)
        reverseTrajectory_->SetVisible(show);
    else if (CarUtils::IsForwardGear(curGear_) && frontTrajectory_)
        frontTrajectory_->SetVisible(show);
}

void VeskVehicle::SetTrajectoryVisible(bool visible) {
    for (auto* line : {reverseTrajectory_.get(), frontTrajectory_.get()})
        if (line) line->SetVisible(visible);
}

TrajectoryLine* VeskVehicle::ensureTrajectory(bool forwardLine) {
    // A reference to the member, so that the assignment at the end stores the new line for later
    // calls.
    auto& line = forwardLine ? frontTrajectory_ : reverseTrajectory_;
    // Built once and then reused with the measurements of that moment. Null when no factory has
    // been set.
    if (line || !TrajectoryLines::create) return line.get();
    TrajectoryLineSettings s;
    s.parent = &object();
    s.maxSteerAngle = controller_ && controller_->Config() ? controller_->Config()->MaxSteerAngle : kNoConfigSteerAngle;
    auto* anchor = forwardLine ? frontTrajectoryTrans() : reverseTrajectoryTrans();
    s.anchor = anchor ? anchor->local().position : Vec3(0.0f);
    s.forward = forwardLine;
    // Width comes from the wheels' local x and the wheel base from z: wheels at x -0.75 and 0.75
    // give 1.5 m. A missing wheel counts as the origin.
    auto localOf = [&](Point p) { return p ? p->local().position : Vec3(0.0f); };
    s.wheelWidth = forwardLine ? std::abs(localOf(frontLeftWheel()).x - localOf(frontRightWheel()).x)
                               : std::abs(localOf(backLeftWheel()).x - localOf(backRightWheel()).x);
    s.wheelBase = std::abs(localOf(backLeftWheel()).z - localOf(frontLeftWheel()).z);
    s.length = !forwardLine ? kReverseLineLength
                            : (Context::LicenseType() == LicenseType::B2 ? kFrontLineLengthB2 : kFrontLineLength);
    line = TrajectoryLines::create(s);
    return line.get();
}

// Reverse hides the front line and shows the rear one as the setting says. Any other gear hides
// the rear line, and one that is not a forward gear leaves the front line as it was.
void VeskVehicle::updateTrajectories(GearEnum gear) {
    if (gear == GearEnum::GearR) {
        if (frontTrajectory_) frontTrajectory_->SetVisible(false);
        if (auto* line = ensureTrajectory(false)) line->SetVisible(IsShowTrajectory());
        return;
    }
    // With the setting off the front line is not even built, and one that already exists keeps its
    // visibility.
    if (CarUtils::IsForwardGear(gear) && IsShowTrajectory())
        if (auto* line = ensureTrajectory(true)) line->SetVisible(true);
    if (reverseTrajectory_) reverseTrajectory_->SetVisible(false);
}

// --- Head turns ---

void VeskVehicle::LookLeftRight(int leftRight, float legSeconds) {
    auto* eye = inVehicleCameraPos();
    if (!eye) return;
    if (headTurning()) {
        // Completed at once: the turn ends where it began.
        headTurn_.stop();
        // Only the yaw is put back; pitch and roll stay. Without this, a turn interrupted at 30
        // degrees would make 30 the start of the next one, and the head would come to rest there.
        Vec3 e = eulerFromQuat(eye->local().rotation);
        eye->setLocalRotation(quatFromEuler({e.x, headTurnStartYaw_, e.z}));
    }
    headTurn_ =
        turnHead(inVehicleCameraPos_, static_cast<float>(leftRight) * kHeadTurnAngle, legSeconds, headTurnStartYaw_);
}

// --- Timeline movement ---

VeskVehicle::DetailedMoveType VeskVehicle::getMoveType(CarMoveType carMoveType, float s) {
    return DemonstratedMove::moveTypeOf(carMoveType, s);
}

void VeskVehicle::StartMove(CarMoveType carMoveType, DetailedMoveType moveType) {
    // A straight move afterwards must not swing round a centre placed before it.
    move_.start(carMoveType, moveType);
    // The body takes the object's rotation before the first step, the same source UpdateMove uses
    // for its pose.
    if (controller_ && controller_->rigidbody()) {
        Transform pose;
        pose.position = controller_->position();
        pose.rotation = object().rotation();
        controller_->rigidbody()->teleport(pose);
    }
}

void VeskVehicle::UpdateMove(CarMoveType carMoveType, float distance, float steeringWheel) {
    if (carMoveType == CarMoveType::Invalid || !controller_ || !controller_->rigidbody()) return;
    const float s = steeringWheel;
    auto detailed = getMoveType(carMoveType, s);
    // Must come before the step is computed, so that move_ no longer holds the centre of the
    // previous move.
    if (detailed != move_.detailed()) StartMove(carMoveType, detailed);
    const auto step = move_.step(distance, s, WheelBase, maxSteerAngle_, kWheelCircumference);

    auto* rb = controller_->rigidbody();
    Transform pose = rb->body().pose();
    pose.rotation = object().rotation();
    if (step.straight) {
        // The step's distance is laid along the forward axis, turned round here for a backward
        // move.
        Vec3 axis = object().forward() * (move_.move() == CarMoveType::Backward ? -1.0f : 1.0f);
        pose.position += axis * step.distance;
    } else {
        // The centre stays in pivotPos_ between steps until a new one is asked for, so successive
        // steps follow one arc although the rear wheels have moved on.
        if (step.placeCentre) {
            auto* bl = backLeftWheel();
            auto* br = backRightWheel();
            Vec3 rear = (bl && br) ? (bl->position() + br->position()) * 0.5f : pose.position;
            pivotPos_ = rear + object().right() * step.centreSide;
        }
        // Turns the pose about a vertical axis through the centre, with no pivot object involved.
        rotateAround(pose, pivotPos_, kUp, step.turn);
    }
    rb->teleport(pose);
    SetUISteeringWheel(s);
    // A teleported body does not roll its wheels, so their spin and steering angle are set by hand
    // to match the step.
    controller_->RotateWheel(step.roll);
    controller_->steerAngle(s);
}

// --- Path movement ---

void VeskVehicle::InitSplineMove(const EduPathData& data) {
    currentT_ = 0;
    // No cue has been applied yet; the next one is always uiIndex_ + 1.
    uiIndex_ = -1;
    if (audioTextPlayHelper_) audioTextPlayHelper_->Release();
    audioTextPlayHelper_.reset();
    eduPathData_ = data;
    // The first cue is compared with these defaults, so it shows only what differs from them.
    uiDataShadow_ = K3SplineUIData::Default();
    // Every gearbox other than manual takes the narration for automatic cars.
    const AssetRef& narration =
        Context::VehicleGear() != GearType::Manual ? data.audioTextAsset_Auto : data.audioTextAsset;
    audioTextPlayHelper_ = std::make_unique<K3AudioTextPlayHelper>(narration, [this](const std::string& text) {
        if (auto* w = mainWindow()) w->SetEducationText(text);
    });
    audioTextPlayHelper_->SetPlaySpeed(playSpeed_);
    currentRotation_ = rotationVelocity_ = 0;
    const SplinePath* path = data.splineContainer.get();
    if (!path || !controller_ || !controller_->rigidbody()) return;
    splineLen_ = path->length();
    // Expressed as a fraction of the path, like currentT_: on a 100 m path it is about 0.0131. An
    // empty path gives 0 and avoids the division.
    carFrontOffset_ = splineLen_ > 0 ? kHalfWheelbase / splineLen_ : 0;
    curVehicleDir_ = path->tangent(kTangentLead);
    vehicleDirVelocity_ = Vec3(0.0f);
    Transform pose;
    pose.position = path->position(0);
    pose.rotation = lookRotation(curVehicleDir_);
    controller_->rigidbody()->teleport(pose);
    // UpdateMove advances by the speed of the frame before, so the first frame needs one to start
    // from.
    currentSpeed_ = evaluate(data.speed, 0);
    // One heading routine at a time: a restart must not leave the old one turning the car for good.
    rotateCoroutine_.stop();
    rotateCoroutine_ = headingRoutine();
}

// Turns the body in physics steps towards curVehicleDir_, which UpdateMove refreshes each frame.
// The loop ends only when rotateCoroutine_ is stopped.
Task<> VeskVehicle::headingRoutine() {
    while (true) {
        co_await PhysicsStep();
        if (controller_) controller_->moveRotation(lookRotation(curVehicleDir_));
    }
}

void VeskVehicle::releaseSplineMove() {
    rotateCoroutine_.stop();
}

// Advances the car along the path by one frame and returns the path fraction of its front, which
// exceeds 1 shortly before the car's own position reaches the end.
float VeskVehicle::UpdateMove() {
    const SplinePath* path = eduPathData_.splineContainer.get();
    // With nothing to follow it returns the value that the end of the path gives, so a caller
    // waiting for the end is not left waiting.
    if (!path || !controller_ || !controller_->rigidbody() || splineLen_ <= 0) return 1.0f + carFrontOffset_;
    float frameTime = Clock::main().deltaTime();
    // A fraction of the path, not a time: speed 5, a 0.02 s frame, a 100 m path and play speed 1
    // give 0.002, which is 0.2 m.
    float dt = currentSpeed_ * 2 * frameTime / splineLen_ * playSpeed_;
    currentT_ += dt;
    currentSpeed_ = evaluate(eduPathData_.speed, currentT_);
    auto* rb = controller_->rigidbody();
    Transform pose = rb->body().pose();
    Vec3 at = path->position(currentT_);
    // Only x and z come from the path; the body keeps its own height.
    pose.position = {at.x, pose.position.y, at.z};
    rb->teleport(pose);
    // Smoothing keeps the heading from snapping where the tangent changes abruptly; the heading
    // routine picks up the result.
    curVehicleDir_ =
        smoothDamp(curVehicleDir_, path->tangent(currentT_), vehicleDirVelocity_, kSteerSmoothTime, frameTime);

    float front = currentT_ + carFrontOffset_;
    // Steering looks at the bend under the car's front. Near the end that point passes 1, for
    // example 0.99 + 0.0131, so it is held to the path.
    float k = path->curvature(std::clamp(front, 0.0f, 1.0f));
    float target = 0;
    // Flatter stretches leave the target at 0 and the wheel returns to centre; the test also keeps
    // 1 / k from dividing by zero.
    if (k > kMinCurvature) {
        float angle = CarUtils::GetAngleFromRadius(WheelBase, 1 / k);
        // The share of full lock: 10 degrees needed at a lock of 40 gives 0.25, and anything at or
        // beyond the lock gives 1. The side then supplies the sign.
        float ratio = clamp01(angle / maxSteerAngle_);
        int side =
            RoadUtils::GetCurvatureDir(*path, currentT_, {pose.position.x, at.y, pose.position.z}, kCurvatureStep);
        target = ratio * static_cast<float>(side);
    }
    currentRotation_ = smoothDamp(currentRotation_, target, rotationVelocity_, kSteerSmoothTime, frameTime);
    SetUISteeringWheel(currentRotation_);
    // Metres covered become degrees of roll: 0.2 m on a circumference of 2 m would be 36 degrees.
    controller_->RotateWheel(dt * splineLen_ * 360.0f / kWheelCircumference);
    controller_->steerAngle(currentRotation_);

    const auto& cues = eduPathData_.ui.points;
    // Only the next cue is tested, so cues must be sorted by path position. At most one is applied
    // per call; two that fall due together run on successive frames.
    if (uiIndex_ + 1 < static_cast<int>(cues.size()) && front > cues[static_cast<std::size_t>(uiIndex_ + 1)].first) {
        K3SplineUIData cue{cues[static_cast<std::size_t>(uiIndex_ + 1)].second};
        // Must run before uiDataShadow_ is replaced, because it compares the cue with the previous
        // one.
        applyCue(cue);
        if (audioTextPlayHelper_) audioTextPlayHelper_->Play(cue.TextAudio());
        uiDataShadow_ = cue;
        ++uiIndex_;
    }
    float gaugeSpeed = currentSpeed_ * kGaugeSpeedFactor;
    UpdateSpeedGauge(gaugeSpeed);
    // Revs climb from idle to full with the gauge speed: a path speed of 1.5 shows 30 on the gauge
    // and 0.25 + 0.75 * 0.5 = 0.625 on the revs needle.
    UpdateRPMGauge(kIdleRevs + (1 - kIdleRevs) * clamp01(gaugeSpeed / kRevsFullAtGauge));
    return front;
}

// Shows only the fields that changed since the last cue. Two successive cues that both ask for one
// horn therefore sound it once; a cue with another value has to come between them to sound it
// again.
void VeskVehicle::applyCue(const K3SplineUIData& cue) {
    const auto& last = uiDataShadow_;
    if (cue.TurnLight() != last.TurnLight()) SetTurnLightUI(cue.TurnLight());
    if (cue.Throttle() != last.Throttle()) SetThrottleUI(cue.Throttle(), false);
    if (cue.CarBreak() != last.CarBreak()) SetBreakUI(cue.CarBreak(), true);
    if (cue.HandBreak() != last.HandBreak()) SetHandBreakUI(cue.HandBreak());
    if (cue.Gear() != last.Gear()) SetGearUI(cue.Gear());
    if (cue.Horn() != last.Horn()) SetHorn(cue.Horn());
    if (cue.LookLeftRight() != last.LookLeftRight()) SetLookLeftRight(cue.LookLeftRight());
    if (cue.Clutch() != last.Clutch()) UpdateClutch(cue.Clutch());
    if (cue.HeadLight() != last.HeadLight()) SetHeadLightUI(cue.HeadLight() == 1);
}

void VeskVehicle::SetPlaySpeed(float speed) {
    // Kept as well as passed on, because InitSplineMove gives it to the narration it creates
    // later.
    playSpeed_ = speed;
    if (audioTextPlayHelper_) audioTextPlayHelper_->SetPlaySpeed(speed);
}

// --- Mirroring ---

LessonDisplay* VeskVehicle::mainWindow() {
    // An empty handle triggers a new search, so the window is found again after Reset or when it
    // first appears late.
    if (auto* w = mainWindow_.get()) return w;
    mainWindow_ = Handle<LessonDisplay>(findLessonDisplay(world()));
    return mainWindow_.get();
}

void VeskVehicle::SetUISteeringWheel(float v) {
    if (auto* w = mainWindow()) w->SetSteeringWheelRotation(v);
}

void VeskVehicle::SetTurnLightUI(int turnLight) {
    showTurnLight(mainWindow(), turnLight);
}

void VeskVehicle::SetHeadLightUI(bool on) {
    // Switches the car's own lamps too, whether or not there is a display.
    SetHeadLightVisible(on);
    if (auto* w = mainWindow()) w->SetHeadlightLit(on);
}

void VeskVehicle::SetThrottleUI(int throttle, bool anim) {
    showPressed(mainWindow(), LessonDisplay::ElementType::Throttle, throttle, anim);
}

void VeskVehicle::SetBreakUI(int carBreak, bool anim) {
    showPressed(mainWindow(), LessonDisplay::ElementType::Break, carBreak, anim);
}

void VeskVehicle::SetClutchUI(int clutch) {
    // Only points the guide hand at the clutch; the pedal's position arrives through UpdateClutch.
    if (clutch != 1) return;
    if (auto* w = mainWindow()) w->ShowGuideOn(LessonDisplay::ElementType::Clutch, 0);
}

void VeskVehicle::SetHandBreakUI(int handBreak) {
    showHandBreak(mainWindow(), handBreak);
}

void VeskVehicle::SetGearUI(int gear) {
    showGear(mainWindow(), gear);
}

void VeskVehicle::SetHorn(int times) {
    if (times == 0) return;
    if (times == 1) {
        showHorn(mainWindow());
        return;
    }
    // Held in a member so that onDestroy can stop it. Three soundings fall at 0, 1 and 2 s.
    horn_ = hornRoutine(times);
}

Task<> VeskVehicle::hornRoutine(int times) {
    for (int i = 0; i < times; ++i) {
        showHorn(mainWindow());
        co_await Seconds(kHornGap);
    }
}

void VeskVehicle::SetLookLeftRight(int leftRight) {
    // A demonstrated look keeps pace with the demonstration.
    auto look = [this](int side) {
        if (auto* w = mainWindow())
            w->ShowGuideOn(side < 0 ? LessonDisplay::ElementType::LookLeft : LessonDisplay::ElementType::LookRight, 0);
        // A play speed of 2 halves the time of each way. Speeds below 0.1 count as 0.1, which
        // limits the turn to ten times its normal length and avoids dividing by zero.
        LookLeftRight(side, kHeadTurnTime / std::max(playSpeed_, kSlowestPlaySpeed));
    };
    // 2 asks for left and then right, which outlasts this call and so runs as a routine; values
    // other than 2, 1 and -1 do nothing.
    if (leftRight == 2) {
        look_ = lookLeftThenRight();
    } else if (leftRight == 1 || leftRight == -1) {
        look(leftRight);
    }
}

// The pause runs from the start of the left turn. If that turn is still going when the pause ends,
// LookLeftRight first puts the yaw back, so the right turn starts from the original heading.
Task<> VeskVehicle::lookLeftThenRight() {
    if (auto* w = mainWindow()) w->ShowGuideOn(LessonDisplay::ElementType::LookLeft, 0);
    LookLeftRight(-1);
    co_await Seconds(kLookPause);
    if (auto* w = mainWindow()) w->ShowGuideOn(LessonDisplay::ElementType::LookRight, 0);
    LookLeftRight(1);
}

void VeskVehicle::UpdateClutch(float v) {
    if (auto* w = mainWindow()) w->SetClutch(v);
}

void VeskVehicle::UpdateBreak(float v) {
    // The brake value reaches the screen only for automatic cars.
    if (Context::VehicleGear() != GearType::Auto) return;
    if (auto* w = mainWindow()) w->SetBreak(v);
}

void VeskVehicle::UpdateSpeedGauge(float v) {
    if (auto* w = mainWindow()) w->SetSpeedValue(v);
}

void VeskVehicle::UpdateRPMGauge(float v) {
    if (auto* w = mainWindow()) w->SetRPGValue(v);
}

}  // namespace vesk
