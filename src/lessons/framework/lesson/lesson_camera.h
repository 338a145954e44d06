#pragma once
/// What a lesson asks of the scene's car cameras: follow the car from the seat and from outside, start again with
/// it, and orbit it when a run has gone well. The camera rig implements it.

#include "engine/core/handle.h"
#include "engine/scene/scene_object.h"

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
};

}  // namespace vesk
