/*
 * Moves a car model by rotating its parent pivot in turns and by shifting the car itself on
 * straight runs, then spins and steers the wheels to match. The parts are found by name in start,
 * which must run before any move. UpdateMove picks the detailed move, lets StartMove reset the
 * pivot when it changes, and applies the step that move_ works out. A background task samples the
 * speed, and the bus switches the brake light.
 */
#include "vehicle/car/puppet_car.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/scene/physics_scene.h"
#include "engine/scene/world.h"
#include "foundation/data/context.h"
#include "vehicle/car/head_turn.h"
#include "vehicle/input/car_utils.h"
#include "vehicle/input/vehicle_state_shadow.h"

namespace vesk {

namespace {

constexpr float kSpeedSample = 0.5f;  // s
constexpr float kRayLift = 10.0f;     // m above a wheel the ground ray starts
constexpr float kRayLength = 20.0f;   // m
constexpr float kTiny = 0.00001f;

constexpr std::array<const char*, 4> kGroups{"Wheel_FrontLeft_Group", "Wheel_FrontRight_Group", "Wheel_BackLeft_Group",
                                             "Wheel_BackRight_Group"};
constexpr std::array<const char*, 4> kWheelNames{"Wheel_FrontLeft", "Wheel_FrontRight", "Wheel_BackLeft",
                                                 "Wheel_BackRight"};

// A vector no longer than kTiny gives zero, so that a division by a zero length cannot carry NaN
// into a pose.
Vec3 unitOrZero(Vec3 v) {
    float l = glm::length(v);
    return l <= kTiny ? Vec3(0.0f) : v / l;
}

}  // namespace

void PuppetCar::start() {
    for (std::size_t i = 0; i < 4; ++i) {
        auto* group = object().child(kGroups[i]);
        auto* wheel = group ? group->child(kWheelNames[i]) : nullptr;
        // A missing wheel, or a missing group above it, is only logged; its handle stays null and
        // the movement code skips it or uses the car's own position.
        if (!wheel) log::error("Missing wheel {} on {}", kWheelNames[i], object().name());
        wheels_[i] = Handle<scene::SceneObject>(wheel);
        if (i < 2) frontGroups_[i] = Handle<scene::SceneObject>(group);
    }
    // Null when the car has no parent; turns then spin the wheels but leave the body where it is.
    rotationPivot_ = Handle<scene::SceneObject>(object().parent());
    // Measured between the two left wheels; when either is missing the default wheel base stays.
    if (auto* fl = wheels_[0].get(); fl && wheels_[2].get())
        wheelBase_ = glm::distance(fl->position(), wheels_[2]->position());
    log::info("Wheel Base is {}, radis: {}", wheelBase_, CarUtils::GetTurningRadius(wheelBase_, 35.0f));
    speedTask_ = speedRoutine();
    headlight_ = Handle<scene::SceneObject>(object().child("HeadLight"));
    breaklight_ = Handle<scene::SceneObject>(object().child("BreakLight"));
    if (auto* l = headlight_.get()) l->setActive(false);
    if (auto* l = breaklight_.get()) l->setActive(false);
    // Held as a connection, so that the bus, which outlives the car, never calls a destroyed one.
    onBreakPressed_ = VehicleStateShadow::Instance().breakPressedCallback.connect(
        [this](bool pressed) { SetBreakLightVisible(pressed); });
}

// The speed routine reads this car after each wait and the bus callback captures it, so both must
// end before the car does.
void PuppetCar::onDestroy() {
    onBreakPressed_.disconnect();
    speedTask_.stop();
    headTurn_.stop();
}

// Caches the child under its slot. The slots are shared with indicator(), 0 to 3 here and 4 to 11
// there, so a slot must keep to one name.
VehicleInterface::Point PuppetCar::direct(int slot, std::string_view name) {
    auto& cached = points_[static_cast<std::size_t>(slot)];
    if (!cached) cached = Handle<scene::SceneObject>(object().child(name));
    return cached.get();
}

// Searches under the "Indicators" child instead of the car itself. A name that is not found leaves
// the slot empty and is searched again on the next call.
VehicleInterface::Point PuppetCar::indicator(int slot, std::string_view name) {
    auto& cached = points_[static_cast<std::size_t>(slot)];
    if (auto* p = cached.get()) return p;
    if (!indicators_) indicators_ = Handle<scene::SceneObject>(object().child("Indicators"));
    auto* holder = indicators_.get();
    if (!holder) return nullptr;
    cached = Handle<scene::SceneObject>(holder->child(name));
    return cached.get();
}

VehicleInterface::Point PuppetCar::cameraPosition() {
    if (!cameraPos_) cameraPos_ = Handle<scene::SceneObject>(object().child("CamraPosistion"));
    return cameraPos_.get();
}

void PuppetCar::SetHeadLightVisible(bool visible) {
    if (auto* l = headlight_.get()) l->setActive(visible);
}

void PuppetCar::SetBreakLightVisible(bool visible) {
    if (auto* l = breaklight_.get()) l->setActive(visible);
}

// Takes the straight-line distance covered in half a second and doubles it: 1.5 m gives 3 m/s. The
// second wait leaves the value standing until the next sample begins. The loop has no end of its
// own and runs until onDestroy stops it.
Task<> PuppetCar::speedRoutine() {
    while (true) {
        Vec3 from = object().position();
        co_await Seconds(kSpeedSample);
        speed_ = glm::distance(object().position(), from) * (1 / kSpeedSample);
        co_await Seconds(kSpeedSample);
    }
}

// The car is the pivot's child and is dragged along when the pivot moves, so its world pose is
// saved first and put back afterwards.
void PuppetCar::movePivot(Vec3 position) {
    auto* pivot = rotationPivot_.get();
    if (!pivot) return;
    Vec3 p = object().position();
    Quat q = object().rotation();
    pivot->setPosition(position);
    object().setPose(p, q);
}

void PuppetCar::StartMove(CarMoveType carMoveType, DetailedMoveType moveType) {
    // A centre placed before this move would swing the car round the old point.
    move_.start(carMoveType, moveType);
    auto* pivot = rotationPivot_.get();
    if (!pivot) return;
    Vec3 p = object().position();
    Quat q = object().rotation();
    // Turns leave the pivot's position alone here; UpdateMove places it when the step asks for a
    // centre.
    if (moveType == DetailedMoveType::Forward || moveType == DetailedMoveType::Backward) pivot->setPosition(p);
    // Turning the pivot back would swing the car with it, which is why the saved pose is restored
    // on the next line.
    pivot->setLocalRotation(identityQuat());
    object().setPose(p, q);
}

void PuppetCar::UpdateMove(CarMoveType carMoveType, float distance, float s) {
    if (carMoveType == CarMoveType::Invalid) return;
    auto d = getMoveType(carMoveType, s);
    // A change of direction or steering side restarts the move before move_ computes the step, so
    // the step belongs to the new move.
    if (d != move_.detailed()) StartMove(carMoveType, d);
    const auto step = move_.step(distance, s, wheelBase_, maxSteerAngle, VeskVehicle::kWheelCircumference);
    if (!step.straight) {
        if (step.placeCentre) {
            auto* bl = wheels_[2].get();
            auto* br = wheels_[3].get();
            // The centre lies on the rear axle line, measured from the midpoint of the back
            // wheels, or from the car's origin when one is missing.
            Vec3 c = (bl && br) ? (bl->position() + br->position()) * 0.5f : object().position();
            Vec3 r = Vec3(object().worldMatrix() * Vec4(kRight, 0));
            movePivot(c + r * step.centreSide);
        }
        // Rotating the pivot carries the car round it on an arc, changing its place and heading
        // together.
        if (auto* pivot = rotationPivot_.get())
            pivot->setLocalRotation(pivot->local().rotation * angleAxis(step.turn, kUp));
    } else {
        // The world matrix may carry scale, so the axis is brought to unit length; otherwise
        // step.distance would be stretched.
        Vec3 axis = unitOrZero(Vec3(object().worldMatrix() * Vec4(kForward, 0)));
        if (move_.detailed() == DetailedMoveType::Backward) axis = -axis;
        object().setPosition(object().position() + axis * step.distance);
        if (applyPhysics) settleOnGround();
    }
    SetUISteeringWheel(s);
    // Roll accumulates on the wheel while steering is set outright on the group above it, so
    // neither rotation disturbs the other. At a lock of 35 degrees, a steering value of -0.5 sets
    // the front groups to -17.5.
    for (auto& w : wheels_)
        if (auto* wheel = w.get()) wheel->setLocalRotation(wheel->local().rotation * angleAxis(step.roll, kRight));
    for (auto& g : frontGroups_)
        if (auto* group = g.get()) group->setLocalRotation(angleAxis(maxSteerAngle * s, kUp));
}

void PuppetCar::settleOnGround() {
    Vec3 down = unitOrZero(Vec3(object().worldMatrix() * Vec4(-kUp, 0)));
    auto& physics = physics::PhysicsScene::of(world()).physics();
    std::array<Vec3, 4> ground;
    for (std::size_t i = 0; i < 4; ++i) {
        auto* w = wheels_[i].get();
        Vec3 p = w ? w->position() : object().position();
        // The ray starts 10 m above the wheel and is 20 m long, so it finds ground up to 10 m
        // below. On a miss the wheel's own position stands in for the ground.
        auto hit = physics.raycast(p - kRayLift * down, down, kRayLength);
        ground[i] = hit ? hit->point : p;
    }
    Vec3 e = eulerFromQuat(object().local().rotation);
    // Pitch is cleared before the slope is read in the car's frame. With it left in, a car already
    // pitched 5 degrees on a 5 degree slope would measure 0 and be set level.
    object().setLocalRotation(quatFromEuler({0, e.y, e.z}));
    Vec3 f = (ground[0] + ground[1]) * 0.5f;
    Vec3 b = (ground[2] + ground[3]) * 0.5f;
    // The car's origin goes to the middle of the four ground points, between the axles at ground
    // height.
    object().setPosition((f + b) * 0.5f);
    Vec3 v = unitOrZero(object().inverseTransformDirection(f - b));
    // Only the rise and the forward part count; a sideways part is dropped. A rise of 0.1 over a
    // forward part of 0.995 is a pitch of about 5.7 degrees.
    float pitch = signedAngle({0, 0, v.z}, {0, v.y, v.z}, kRight);
    e = eulerFromQuat(object().local().rotation);
    object().setLocalRotation(quatFromEuler({pitch, e.y, e.z}));
}

LessonDisplay* PuppetCar::mainWindow() {
    // Searched again for as long as the handle is empty, so a window that appears later is still
    // found.
    if (!mainWindow_) mainWindow_ = Handle<LessonDisplay>(findLessonDisplay(world()));
    return mainWindow_.get();
}

void PuppetCar::SetUISteeringWheel(float v) {
    if (auto* w = mainWindow()) w->SetSteeringWheelRotation(v);
}

void PuppetCar::SetTurnLightUI(int turnLight) {
    showTurnLight(mainWindow(), turnLight);
}

void PuppetCar::SetThrottleUI(int throttle) {
    showPressed(mainWindow(), LessonDisplay::ElementType::Throttle, throttle, true);
}

void PuppetCar::SetBreakUI(int carBreak) {
    showPressed(mainWindow(), LessonDisplay::ElementType::Break, carBreak, true);
}

void PuppetCar::SetHandBreakUI(int handBreak) {
    showHandBreak(mainWindow(), handBreak);
}

void PuppetCar::SetGearUI(int gear) {
    showGear(mainWindow(), gear);
}

void PuppetCar::SetHorn(int horn) {
    if (horn == 1) showHorn(mainWindow());
}

void PuppetCar::SetLookLeftRight(int leftRight) {
    auto* w = mainWindow();
    // Anything but 1 and -1 does nothing here, neither guide hand nor head turn.
    if (!w || (leftRight != 1 && leftRight != -1)) return;
    w->ShowGuideOn(leftRight == 1 ? LessonDisplay::ElementType::LookRight : LessonDisplay::ElementType::LookLeft, 0);
    // The call also fills cameraPos_, which the head turn takes on the next line.
    if (cameraPosition())
        headTurn_ = turnHead(cameraPos_, static_cast<float>(leftRight) * VeskVehicle::kHeadTurnAngle,
                             VeskVehicle::kHeadTurnTime, headTurnStartYaw_);
}

void PuppetCar::UpdateClutch(float v) {
    if (auto* w = mainWindow()) w->SetClutch(v);
}

void PuppetCar::UpdateSpeedGauge(float v) {
    if (auto* w = mainWindow()) w->SetSpeedValue(v);
}

void PuppetCar::UpdateRPMGauge(float v) {
    if (auto* w = mainWindow()) w->SetRPGValue(v);
}

}  // namespace vesk
