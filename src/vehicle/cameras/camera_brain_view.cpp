/*
 * Advances the camera brain in each late update and copies its result to the scene object and its
 * camera view, while virtual cameras join the brain when constructed and leave it when destroyed.
 */
#include "vehicle/cameras/camera_brain_view.h"

#include "engine/core/clock.h"
#include "engine/render/scene/camera_view.h"
#include "engine/scene/scene_object.h"

namespace vesk {

void CameraBrainView::lateUpdate() {
    brain.update(Clock::main().deltaTime());
    // With no live camera and no override, the object keeps its pose.
    if (!brain.live() && !brain.overridden()) return;
    const auto& out = brain.output();
    object().setPose(out.position, out.rotation);
    if (auto* view = object().getComponent<render::CameraView>()) view->settings.fieldOfView = out.fieldOfView;
}

VirtualCameraObject::VirtualCameraObject(CameraBrainView& view) : view_(&view) {
    view.brain.add(camera);
}

void VirtualCameraObject::onDestroy() {
    if (auto* view = view_.get()) view->brain.remove(camera);
}

}  // namespace vesk
