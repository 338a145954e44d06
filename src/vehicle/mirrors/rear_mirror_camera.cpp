#include "vehicle/mirrors/rear_mirror_camera.h"

#include <algorithm>

#include "engine/render/render_target.h"
#include "engine/render/scene/camera_view.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"

namespace vesk {

RearMirrorCamera::RearMirrorCamera(scene::SceneObject& mirror, render::RenderTarget& target) : mirror_(&mirror) {
    auto* view = mirror.getComponent<render::CameraView>();
    if (!view) view = &mirror.addComponent<render::CameraView>();
    auto& s = view->settings;
    s.target = Handle<render::RenderTarget>(&target);
    s.mirrored = true;
    s.fieldOfView = kFieldOfView;
    s.farPlane = kFarPlane;
    s.nearPlane = kNearPlane;
    s.layerMask = ~(1u << static_cast<unsigned>(scene::Layers::NotSeeInRearMirror));
    // No shadow map of its own: at 300 by 180 the ground's shadows hardly show, and the map would draw the scene
    // once more for each mirror.
    s.shadows = false;
    initial_ = eulerFromQuat(mirror.local().rotation);
}

render::CameraView* RearMirrorCamera::camera() const {
    auto* m = mirror_.get();
    return m ? m->getComponent<render::CameraView>() : nullptr;
}

void RearMirrorCamera::aim(Vec2 value) {
    auto* m = mirror_.get();
    if (!m) return;
    aim_ = glm::clamp(value, Vec2(-1), Vec2(1));
    m->setLocalRotation(
        quatFromEuler({initial_.x + aim_.y * kPitchRange, initial_.y - aim_.x * kYawRange, initial_.z}));
}

}  // namespace vesk
