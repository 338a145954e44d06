#pragma once
/// A mirror camera that can be switched on and off, drawing after the main view's camera.

#include "engine/core/handle.h"
#include "engine/core/task.h"

namespace vesk::scene {
class SceneObject;
}
namespace vesk::render {
class CameraView;
}

namespace vesk {

class RealMirror {
public:
    /// Takes the camera on `camObj`; at the end of this frame sets its depth to the main view's depth plus 1.
    explicit RealMirror(scene::SceneObject& camObj);
    ~RealMirror();
    RealMirror(const RealMirror&) = delete;
    RealMirror& operator=(const RealMirror&) = delete;

    bool Enable() const { return enable_; }
    /// Switches the camera; setting the value it has does nothing.
    void Enable(bool value);

private:
    Handle<scene::SceneObject> camObj_;
    Handle<render::CameraView> cam_;
    bool enable_ = true;
    RoutineId depthRoutine_{};
};

}  // namespace vesk
