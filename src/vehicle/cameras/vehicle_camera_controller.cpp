/*
 * Turns drags, pinches and lesson events into poses for virtual cameras. SetupCamera binds the
 * cameras to their targets and has to run before update does anything; SwitchTo picks the enabled
 * one. Move and Zoom change goals (orbit angles, desired yaw, desired distance), and update eases
 * the shown values towards them while the outside or in-car camera is current. The finish camera
 * is instead carried along its path by an endless tween. AutoBack runs a second tween on the
 * desired yaw; both are held by handle so that later calls can kill them.
 */
#include "vehicle/cameras/vehicle_camera_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "foundation/data/math_utils.h"
#include "vehicle/cameras/outside_camera_frame.h"

namespace vesk {

namespace {

constexpr float kShortestLook = 0.00001f;  // a view direction shorter than this is no direction
constexpr float kYawSettled = 0.01f;       // degrees

/// The pose of `o`, raised by `height` m along its own up.
animation::PoseSource poseOf(scene::SceneObject& o, float height = 0) {
    // The source captures a handle, not the reference, because it is called long after this
    // returns; once the object is gone it yields no pose.
    return [target = Handle<scene::SceneObject>(&o), height]() -> std::optional<Transform> {
        auto* t = target.get();
        if (!t) return std::nullopt;
        return Transform{t->position() + t->rotation() * (kUp * height), t->rotation()};
    };
}

/// A path position wrapped into [0, 1).
float wrapPosition(float position) {
    // Subtracting the floor also lifts negatives, so -0.25 becomes 0.75. A tiny negative such as
    // -1e-9 rounds to exactly 1 in float, hence the check that follows.
    float wrapped = position - std::floor(position);
    return wrapped >= 1.0f ? 0.0f : wrapped;
}

}  // namespace

void VehicleCameraController::SetupCamera(scene::SceneObject& inCameraFollow, scene::SceneObject& inCameraAim,
                                          scene::SceneObject& outCameraFollow, scene::SceneObject& outCameraAim,
                                          scene::SceneObject& lessonFinishCameraLookat) {
    if (auto* c = inCamera.get()) {
        c->follow(poseOf(inCameraFollow), {.offset = Vec3(0), .damping = Vec3(0)});
        c->lookAt(poseOf(inCameraAim));
    }
    const auto* frame = outCameraFollow.getComponent<OutsideCameraFrame>();
    outsideScale_ = frame ? frame->distanceScale : 1.0f;
    const float aimHeight = frame ? frame->aimHeight : 0.0f;
    if (frame) {
        // Pitch is stored negated, since a negative pitch lifts the camera above the horizontal:
        // with the default limits a startPitch of 30 becomes -30, and 90 is clamped to -85.
        startOrbit_ = {-std::clamp(frame->startPitch, verticalMinAngle, verticalMaxAngle), kStartOrbit.y};
        rot_ = startOrbit_;
        lookDir_ = newLookDir_ = orbitDirection(rot_);
    }
    if (auto* c = outCamera.get()) {
        c->follow(poseOf(outCameraFollow, aimHeight),
                  {.offset = orbitDirection(rot_) * curDistance_ * outsideScale_, .damping = Vec3(0)});
        // The aim is raised only when the camera looks at the object it circles; a separate aim
        // object is used at its own origin.
        c->lookAt(poseOf(outCameraAim, &outCameraAim == &outCameraFollow ? aimHeight : 0.0f));
    }
    if (auto* c = lessonFinishCamera.get()) {
        c->lookAt(poseOf(lessonFinishCameraLookat));
        if (lessonFinishPath) c->setDolly(lessonFinishPath);
    }
    inCameraFollow_ = Handle<scene::SceneObject>(&inCameraFollow);
    outCameraFollow_ = Handle<scene::SceneObject>(&outCameraFollow);
    finishLookAt_ = Handle<scene::SceneObject>(&lessonFinishCameraLookat);
    // Yaw is brought to a signed angle, 350 becoming -10, so that easing towards a desired yaw
    // between -60 and 60 takes the short way round.
    curRotationY_ = eulerFromQuat(inCameraFollow.local().rotation).y;
    if (curRotationY_ > 180.0f) curRotationY_ -= 360.0f;
    isInited_ = true;
}

animation::VirtualCamera* VehicleCameraController::camera(CameraType type) const {
    switch (type) {
        case CameraType::InVehicle: return inCamera.get();
        case CameraType::OutVehicle: return outCamera.get();
        case CameraType::LessonFinish: return lessonFinishCamera.get();
        case CameraType::SceneViewing_FirstView: return sceneViewingCamera_FirstView.get();
        case CameraType::SceneViewing_GodView: return sceneViewingCamera_GodView.get();
        case CameraType::Invalid: return nullptr;
    }
    return nullptr;
}

// Asking for the current type changes nothing, so a running finish orbit is not cut. Invalid
// matches none of the five and so disables them all.
void VehicleCameraController::SwitchTo(CameraType type) {
    if (type == curCameraType_) return;
    if (curCameraType_ == CameraType::LessonFinish) ReleaseAutoAnim();
    curCameraType_ = type;
    for (auto t : {CameraType::InVehicle, CameraType::OutVehicle, CameraType::LessonFinish,
                   CameraType::SceneViewing_FirstView, CameraType::SceneViewing_GodView})
        if (auto* c = camera(t)) c->setEnabled(t == type);
}

void VehicleCameraController::SwitchCamera() {
    SwitchTo(curCameraType_ != CameraType::OutVehicle ? CameraType::OutVehicle : CameraType::InVehicle);
}

void VehicleCameraController::Move(Vec3 data) {
    if (curCameraType_ == CameraType::OutVehicle) {
        // The limits swap places when negated: pitch stays between -85 and -5 by default. A drag
        // of 100 in y takes -45 to -51. Yaw is left unbounded, as the orbit may go round any
        // number of times.
        rot_.x = MathUtils::ClampAngle(rot_.x - data.y * kOrbitDegreesPerUnit, -verticalMaxAngle, -verticalMinAngle);
        rot_.y += data.x * kOrbitDegreesPerUnit;
    } else if (curCameraType_ == CameraType::InVehicle) {
        // A running return tween would overwrite the dragged yaw on its next tick.
        stopAutoBack();
        desiredRotationY_ =
            std::clamp(desiredRotationY_ + data.x * kLookDegreesPerUnit, horizontalMinAngle, horizontalMaxAngle);
    }
}

void VehicleCameraController::Zoom(float data) {
    if (defaultCameraType != CameraType::OutVehicle) return;
    // The limits apply before the vehicle's scale: at a scale of 1.5 the camera really stands 6 to
    // 12 m away.
    desiredDistance_ = std::clamp(desiredDistance_ + data * kZoomMetresPerUnit, kMinDistance, kMaxDistance);
    log::info("Zoom clamped {0}", desiredDistance_);
}

void VehicleCameraController::stopAutoBack() {
    if (auto* t = cameraAutoBack_.get()) t->kill();
    cameraAutoBack_ = {};
}

// Eases the desired yaw, not the shown one, back to 0, so update's smoothing still applies on top.
// The time grows with the angle: 60 degrees take 1.2 s.
void VehicleCameraController::AutoBack() {
    stopAutoBack();
    const float seconds = std::abs(desiredRotationY_) * kAutoBackSecondsPerDegree;
    auto& tween =
        animation::Tweens::main()
            .to<float>([this] { return desiredRotationY_; }, [this](float v) { desiredRotationY_ = v; }, 0.0f, seconds)
            .setEase(animation::Ease::InOutSine)
            .setOwner(Handle<Trackable>(this));
    // The look is already centred, so the tween is finished at once and no handle is kept.
    if (seconds <= 0) {
        tween.complete();
        return;
    }
    cameraAutoBack_ = Handle<animation::Tween>(&tween);
}

void VehicleCameraController::SwitchToLessonFinishCamera() {
    SwitchTo(CameraType::LessonFinish);
    auto* track = lessonFinishAnimTrack.get();
    auto* target = finishLookAt_.get();
    if (!track) return;
    // The path's origin takes the target's pose once, here; update then hands the track's pose to
    // the dolly.
    if (target) track->setPose(target->position(), target->rotation());
    StartAutoAnim();
}

float VehicleCameraController::FinishPathPosition() const {
    auto* c = lessonFinishCamera.get();
    return c ? c->pathPosition : 0.0f;
}

// Runs from the present position to 1 at a steady lap per 50 s: a start at 0.25 gives 37.5 s for
// the remaining 0.75. Incremental loops repeat that same stretch onwards, so the speed holds and
// the position never jumps back.
void VehicleCameraController::StartAutoAnim() {
    ReleaseAutoAnim();
    auto* c = lessonFinishCamera.get();
    if (!c) return;
    // The orbit runs on past 1; wrapping first keeps every later start a lap of positive length.
    const float start = wrapPosition(c->pathPosition);
    c->pathPosition = start;
    // The callbacks hold the camera by handle, so a tween that outlives it reads 0 and writes
    // nothing.
    Handle<animation::VirtualCamera> cam = lessonFinishCamera;
    auto& tween = animation::Tweens::main()
                      .to<float>(
                          [cam] {
                              auto* v = cam.get();
                              return v ? v->pathPosition : 0.0f;
                          },
                          [cam](float p) {
                              if (auto* v = cam.get()) v->pathPosition = p;
                          },
                          1.0f, (1.0f - start) * kFinishLapSeconds)
                      .from(start)
                      .setEase(animation::Ease::Linear)
                      .setLoops(animation::kEndlessLoops, animation::LoopType::Incremental)
                      .setOwner(Handle<Trackable>(this));
    lessonFinishAnimTweener_ = Handle<animation::Tween>(&tween);
}

void VehicleCameraController::SetAutoAnimPaused(bool paused) {
    auto* t = lessonFinishAnimTweener_.get();
    if (paused) {
        if (t) t->pause();
    } else if (t) {
        t->resume();
    } else {
        // No tween is left after OffsetRotation, so resuming starts a new one from wherever the
        // learner left the camera.
        StartAutoAnim();
    }
}

void VehicleCameraController::OffsetRotation(float offset) {
    // The tween writes the position itself and would undo the offset, so it has to go first.
    ReleaseAutoAnim();
    auto* c = lessonFinishCamera.get();
    if (!c) return;
    float p = c->pathPosition + offset;
    if (p > 1.0f)
        p -= 1.0f;
    else if (p < 0.0f)
        p += 1.0f;
    c->pathPosition = p;
}

void VehicleCameraController::ReleaseAutoAnim() {
    if (auto* t = lessonFinishAnimTweener_.get()) t->kill();
    lessonFinishAnimTweener_ = {};
}

void VehicleCameraController::setInCameraYaw(float degrees) {
    auto* follow = inCameraFollow_.get();
    if (!follow) return;
    Vec3 e = eulerFromQuat(follow->local().rotation);
    follow->setLocalRotation(quatFromEuler({e.x, degrees, e.z}));
}

// Centres the in-car look at once, without easing; the outside orbit and zoom are untouched.
void VehicleCameraController::Reset() {
    if (!isInited_) {
        log::error("Reset but not inited.");
        return;
    }
    if (inCameraFollow_) {
        setInCameraYaw(0);
        curRotationY_ = 0;
    }
    desiredRotationY_ = 0;
}

void VehicleCameraController::ReStart() {
    Reset();
    // A return tween left alive would go on writing the desired yaw after it is zeroed.
    stopAutoBack();
    desiredRotationY_ = 0;
    curRotationY_ = 0;
    inCameraRotVelocity_ = 0;
    rot_ = startOrbit_;
    lookDir_ = newLookDir_ = orbitDirection(rot_);
}

// Gives the unit direction from the circled point to the camera, not the direction of view.
Vec3 VehicleCameraController::orbitDirection(Vec2 rot) {
    return quatFromEuler({rot.x, rot.y, 0}) * kForward;
}

void VehicleCameraController::update() {
    if (!isInited_) return;
    const float dt = Clock::main().deltaTime();
    // Done whichever camera is current, so the path is already in place when the finish camera is
    // switched on.
    if (auto* c = lessonFinishCamera.get())
        if (auto* track = lessonFinishAnimTrack.get())
            c->dollyPathPose() = Transform{track->position(), track->rotation()};
    if (curCameraType_ == CameraType::OutVehicle) {
        newLookDir_ = orbitDirection(rot_);
        // The first outside frame snaps to the orbit, as there is no earlier direction to ease
        // from.
        if (isFirstFrame_)
            lookDir_ = newLookDir_;
        else
            lookDir_ = smoothDamp(lookDir_, newLookDir_, lookDirVel_, rotationSmoothing, dt);
        // Easing between two directions cuts through the sphere and shortens the vector, so it is
        // brought back to unit length to keep the distance true. Opposite directions can pass near
        // zero, where dividing would blow up.
        float length = glm::length(lookDir_);
        lookDir_ = length < kShortestLook ? Vec3(0) : lookDir_ / length;
        curDistance_ = smoothDamp(curDistance_, desiredDistance_, distanceVel_, rotationSmoothing, dt);
        if (auto* c = outCamera.get()) {
            Vec3 forward = glm::length(lookDir_) > 0 ? lookRotation(lookDir_, kUp) * kForward : Vec3(0);
            c->followSettings().offset = forward * curDistance_ * outsideScale_;
        }
        isFirstFrame_ = false;
    } else if (curCameraType_ == CameraType::InVehicle) {
        // Within a hundredth of a degree the yaw counts as settled and the follow object's
        // rotation is no longer written.
        if (std::abs(desiredRotationY_ - curRotationY_) > kYawSettled) {
            curRotationY_ = smoothDamp(curRotationY_, desiredRotationY_, inCameraRotVelocity_, rotationSmoothing, dt);
            setInCameraYaw(curRotationY_);
        }
    }
}

void VehicleCameraController::onDestroy() {
    // The return tween's callbacks use this component directly, so it must not run on after the
    // component is gone.
    ReleaseAutoAnim();
    stopAutoBack();
}

}  // namespace vesk
