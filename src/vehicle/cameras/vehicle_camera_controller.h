#pragma once
/// The camera rig of a lesson: five virtual cameras of which exactly one is enabled. The in-car camera sits at the
/// driver's eye and looks left and right; the outside camera circles the car at a distance the learner zooms; the
/// finish camera rides a closed path round the car after a good run; two scene-viewing cameras (first person and
/// from above) serve the scene viewer. Drags become `Move`, pinches `Zoom`.

#include <cstdint>
#include <memory>

#include "engine/animation/spline.h"
#include "engine/animation/tween.h"
#include "engine/animation/virtual_camera.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "foundation/data/vehicle_enums.h"

namespace vesk::scene {
class SceneObject;
}

namespace vesk {

class VehicleCameraController : public scene::Component {
public:
    static constexpr float DefaultDistance = 6.0f;        ///< m
    static constexpr float kMinDistance = 4.0f;           ///< m
    static constexpr float kMaxDistance = 8.0f;           ///< m
    static constexpr float kOrbitDegreesPerUnit = 0.06f;  ///< degrees of orbit per unit of drag
    static constexpr float kLookDegreesPerUnit = -0.05f;  ///< degrees of in-car look per unit of drag
    static constexpr float kZoomMetresPerUnit = 0.1f;     ///< m per unit of pinch
    static constexpr float kAutoBackSecondsPerDegree = 0.02f;
    static constexpr float kFinishLapSeconds = 50.0f;
    static constexpr Vec2 kStartOrbit{-45.0f, 180.0f};  ///< degrees: pitch, yaw

    // Scene settings.
    CameraType defaultCameraType = CameraType::OutVehicle;
    float horizontalMinAngle = -60.0f;  ///< degrees
    float horizontalMaxAngle = 60.0f;   ///< degrees
    float verticalMinAngle = 5.0f;      ///< degrees, outside pitch (applied negated)
    float verticalMaxAngle = 85.0f;     ///< degrees
    float rotationSmoothing = 0.05f;    ///< s
    Handle<animation::VirtualCamera> inCamera, outCamera, lessonFinishCamera, sceneViewingCamera_FirstView,
        sceneViewingCamera_GodView;
    /// The finish camera's path, as a closed loop round the origin of `lessonFinishAnimTrack`.
    Handle<scene::SceneObject> lessonFinishAnimTrack;
    std::shared_ptr<const animation::Spline> lessonFinishPath;

    /// Makes the rig usable: the in-car camera follows `inCameraFollow` and looks at `inCameraAim`, the outside
    /// camera follows `outCameraFollow` and looks at `outCameraAim`, the finish camera looks at
    /// `lessonFinishCameraLookat`. An `OutsideCameraFrame` on `outCameraFollow` scales the outside distances,
    /// raises the point circled (and looked at, when it is the same object) and sets the pitch the orbit starts at.
    void SetupCamera(scene::SceneObject& inCameraFollow, scene::SceneObject& inCameraAim,
                     scene::SceneObject& outCameraFollow, scene::SceneObject& outCameraAim,
                     scene::SceneObject& lessonFinishCameraLookat);
    void SwitchTo(CameraType type);
    void SwitchCamera();
    void Move(Vec3 data);
    void Zoom(float data);
    void AutoBack();
    void SwitchToLessonFinishCamera();
    void StartAutoAnim();
    void SetAutoAnimPaused(bool paused);
    void OffsetRotation(float offset);
    void ReleaseAutoAnim();
    void Reset();
    void ReStart();

    CameraType GetCameraType() const { return curCameraType_; }
    float InVehicleRotation() const { return desiredRotationY_; }
    Vec2 OrbitRotation() const { return rot_; }
    float DesiredDistance() const { return desiredDistance_; }
    float CurrentDistance() const { return curDistance_; }
    /// How many times the rig's distances the outside camera stands from the vehicle it frames.
    float OutsideScale() const { return outsideScale_; }
    bool inited() const { return isInited_; }
    /// The finish camera's place on its path, 0..1 (it runs on past 1 while orbiting).
    float FinishPathPosition() const;
    bool autoAnimPlaying() const { return lessonFinishAnimTweener_ && !lessonFinishAnimTweener_->paused(); }

protected:
    void update() override;
    void onDestroy() override;

private:
    animation::VirtualCamera* camera(CameraType type) const;
    static Vec3 orbitDirection(Vec2 rot);
    void setInCameraYaw(float degrees);
    void stopAutoBack();

    CameraType curCameraType_ = CameraType::Invalid;
    Vec2 startOrbit_ = kStartOrbit;
    Vec2 rot_ = kStartOrbit;
    float curRotationY_ = 0, desiredRotationY_ = 0, inCameraRotVelocity_ = 0;
    bool isFirstFrame_ = true;
    Vec3 lookDir_{0}, newLookDir_{0}, lookDirVel_{0};
    float desiredDistance_ = DefaultDistance, curDistance_ = DefaultDistance, distanceVel_ = 0;
    float outsideScale_ = 1.0f;
    bool isInited_ = false;
    Handle<scene::SceneObject> inCameraFollow_, outCameraFollow_, finishLookAt_;
    Handle<animation::Tween> cameraAutoBack_, lessonFinishAnimTweener_;
};

}  // namespace vesk
