#pragma once
/// A plain camera on a point of the car, drawing into a texture of its own, for the side view of the wheel and the
/// line beside it.

#include <memory>

#include "engine/core/handle.h"
#include "engine/render/render_target.h"
#include "engine/render/scene/camera_view.h"
#include "engine/scene/scene_object.h"

namespace vesk {

class SideCamera {
public:
    static constexpr int kDefaultWidth = 400;   ///< px
    static constexpr int kDefaultHeight = 300;  ///< px
    static constexpr float kNearClip = 0.1f;    ///< m
    static constexpr float kFarClip = 20;       ///< m

    /// Without a `parent` there is neither camera nor texture.
    SideCamera(scene::SceneObject* parent, int width = kDefaultWidth, int height = kDefaultHeight);
    ~SideCamera();
    SideCamera(const SideCamera&) = delete;
    SideCamera& operator=(const SideCamera&) = delete;

    render::RenderTarget* texture() const { return texture_.get(); }
    bool enabled() const { return enabledInner_; }
    void enabled(bool value);
    render::CameraView* camera() const { return camera_.get(); }
    /// Takes the camera off the car and frees the texture.
    void release();

private:
    std::unique_ptr<render::RenderTarget> texture_;
    bool enabledInner_ = true;
    Handle<render::CameraView> camera_;
    Handle<scene::SceneObject> parent_;
};

}  // namespace vesk
