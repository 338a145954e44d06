#pragma once
/// The orthographic camera over an item's area, or over the car, drawing into a texture whose pixel size follows the
/// shape of what it frames. It sees neither guide marks nor what the photo and top cameras must not see.

#include <functional>
#include <memory>

#include "engine/core/handle.h"
#include "engine/render/render_target.h"
#include "engine/render/scene/camera_view.h"
#include "engine/scene/scene_object.h"

namespace vesk {

/// A texture size in pixels.
struct TextureSize {
    int width = 0;
    int height = 0;
    bool operator==(const TextureSize&) const = default;
};

class TopCamera {
public:
    static constexpr int DefaultWidth = 346;   ///< px
    static constexpr int DefaultHeight = 256;  ///< px
    static constexpr TextureSize DefaultSize{DefaultWidth, DefaultHeight};
    static constexpr float kHeight = 10;      ///< m above what it frames
    static constexpr float kNearClip = 0.1f;  ///< m
    static constexpr float kFarClip = 20;     ///< m
    static constexpr std::string_view kObjectName = "TopCamera";

    TopCamera() = default;
    ~TopCamera();
    TopCamera(const TopCamera&) = delete;
    TopCamera& operator=(const TopCamera&) = delete;

    /// Fixes the camera 10 m over `pos`, `cameraUp` shown upwards, framing `orthographicSize` m above and below.
    void LockTo(Vec3 pos, TextureSize texSize, Vec3 cameraUp, float orthographicSize);
    /// Follows `transform` from 10 m above, its forward shown upwards, in a texture of the default size.
    void LockTo(scene::SceneObject& transform, float orthographicSize);
    /// Gives the texture back and stops drawing; the camera's object stays with its scene.
    void Release();

    bool enabled() const { return enabledInner_; }
    void enabled(bool value);

    scene::SceneObject* cameraObj() const { return cameraObj_.get(); }
    render::CameraView* camera() const { return camera_.get(); }
    render::RenderTarget* texture() const { return texture_.get(); }
    TextureSize curTextureSize() const { return curTextureSize_; }

    /// Told each time the camera draws into a new texture.
    std::function<void(render::RenderTarget*)> textureSizeChangeCallback;

private:
    bool createCamera();
    void recreateTexture(TextureSize size);

    Handle<scene::SceneObject> cameraObj_;
    Handle<render::CameraView> camera_;
    std::unique_ptr<render::RenderTarget> texture_;
    TextureSize curTextureSize_{};
    bool enabledInner_ = true;
};

}  // namespace vesk
