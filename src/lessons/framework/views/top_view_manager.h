#pragma once
/// The lesson's top view: the yard items lock it over their area or to the car and show or hide it; the lesson
/// switches its camera off while the result is up. It makes its camera on the first lock, and a show before any
/// lock does nothing.

#include <functional>
#include <memory>

#include "foundation/data/env_data.h"
#include "lessons/framework/views/camera_picture_display.h"
#include "lessons/framework/views/top_camera.h"

namespace vesk {

class TopViewManager {
public:
    static constexpr float DefaultOrthographicSize = 5.0f;  ///< m, half the framed height when following
    /// Half the framed height for a car of this many lengths, when that is more than the default: a lorry is
    /// framed whole, its long tail included.
    static constexpr float kFollowedLengths = 0.65f;
    static constexpr int kTexturePixels = TopCamera::DefaultWidth * TopCamera::DefaultHeight;

    /// Answers the driving screen's window, or null while there is none.
    using DisplayFinder = std::function<CameraPictureDisplay*()>;

    explicit TopViewManager(DisplayFinder mainWindow);

    void LockTo(Vec3 pos, Vec3 cameraUp, Vec2 size);
    void LockTo(const TopCameraData& data) { LockTo(data.pos, data.up, data.size); }
    /// Follows `transform` looking down on it; `carLength` m of car, centred on it within a metre or so, fits in.
    void LockTo(scene::SceneObject& transform, float carLength = 0);
    void Show(bool visible);
    /// Freezes or thaws the picture; whether it is shown stays as it is.
    void CameraEnabled(bool enabled);
    void Release();

    bool visible() const { return visible_; }
    TopCamera* topCamera() const { return topCamera_.get(); }
    render::RenderTarget* renderTexture() const { return renderTexture_.get(); }

    /// The pixel size with the default texture's pixel count in the shape of `size`.
    static TextureSize convertToTexSize(Vec2 size);

private:
    void createCameraIfNecessary();
    void onTextureChanged(render::RenderTarget* texture);

    DisplayFinder mainWindow_;
    std::unique_ptr<TopCamera> topCamera_;
    Handle<render::RenderTarget> renderTexture_;
    bool visible_ = false;
};

}  // namespace vesk
