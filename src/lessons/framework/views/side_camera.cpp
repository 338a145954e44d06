/*
 * Adds a camera component to the parent object and points it at a texture owned here; `release`
 * undoes both, and the destructor calls it again, finding nothing left to do after an early
 * release.
 */
#include "lessons/framework/views/side_camera.h"

namespace vesk {

SideCamera::SideCamera(scene::SceneObject* parent, int width, int height) : parent_(parent) {
    if (!parent) return;
    auto& view = parent->addComponent<render::CameraView>();
    view.settings.nearPlane = kNearClip;
    view.settings.farPlane = kFarClip;
    texture_ = std::make_unique<render::RenderTarget>(width, height);
    view.settings.target = Handle<render::RenderTarget>(texture_.get());
    camera_ = Handle<render::CameraView>(&view);
}

SideCamera::~SideCamera() {
    release();
}

void SideCamera::enabled(bool value) {
    enabledInner_ = value;
    if (auto* view = camera_.get()) view->setEnabled(value);
}

void SideCamera::release() {
    if (auto* view = camera_.get()) {
        view->setEnabled(false);
        // The camera lets go of the target before `texture_` frees it below.
        view->settings.target = {};
        view->destroy();
    }
    camera_.reset();
    texture_.reset();
}

}  // namespace vesk
