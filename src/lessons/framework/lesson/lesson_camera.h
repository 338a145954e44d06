#pragma once
/// What a lesson asks of the scene's car cameras: follow the car from the seat and from outside, start again with
/// it, and orbit it when a run has gone well. The camera rig implements it.

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/scene/scene_object.h"
#include "foundation/data/vehicle_enums.h"

namespace vesk {

class LessonCamera : public Trackable {
public:
    virtual void SetupCamera(scene::SceneObject* inCameraFollow, scene::SceneObject* inCameraAim,
                             scene::SceneObject* outCameraFollow, scene::SceneObject* outCameraAim,
                             scene::SceneObject* lessonFinishCameraLookat) = 0;
    virtual void Reset() = 0;
    virtual void ReStart() = 0;
    virtual void SwitchToLessonFinishCamera() = 0;
    /// Whether the orbit round a finished car is the live view.
    virtual bool IsLessonFinishCameraLive() const = 0;
    /// Back to the driver's seat.
    virtual void SwitchToInVehicle() = 0;
    virtual CameraType curCameraType() const = 0;
    virtual void SwitchTo(CameraType type) = 0;
    /// The next camera of the rig.
    virtual void SwitchCamera() = 0;
    /// Turns the in-car view back to straight ahead.
    virtual void AutoBack() = 0;
    /// Degrees the in-car view is turned away from straight ahead.
    virtual float desiredRotationY() const = 0;
    virtual void Move(Vec3 delta) = 0;
    virtual void Zoom(float amount) = 0;
};

}  // namespace vesk
