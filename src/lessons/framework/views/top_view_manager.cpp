/*
 * Owns the top camera and passes its texture to the window. A lock makes the camera if there is
 * none and may make a new texture, whose callback records it and, while the view is shown, hands
 * it to the window at once. While the view is hidden the texture is only recorded, and the next
 * `Show` hands it over.
 */
#include "lessons/framework/views/top_view_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace vesk {

TopViewManager::TopViewManager(DisplayFinder mainWindow) : mainWindow_(std::move(mainWindow)) {}

TextureSize TopViewManager::convertToTexSize(Vec2 size) {
    // Keeps zero out of the divisions below.
    if (size.x <= 0 || size.y <= 0) return TopCamera::DefaultSize;
    auto pixels = static_cast<float>(kTexturePixels);
    // The two roots keep both shape and pixel count: 10 by 5 m gives sqrt(10 × 88576 / 5) ≈ 421 by
    // sqrt(5 × 88576 / 10) ≈ 210 px, where 88576 is 346 × 256.
    return {static_cast<int>(roundHalfEven(std::sqrt(size.x * pixels / size.y))),
            static_cast<int>(roundHalfEven(std::sqrt(size.y * pixels / size.x)))};
}

void TopViewManager::createCameraIfNecessary() {
    if (topCamera_) return;
    topCamera_ = std::make_unique<TopCamera>();
    topCamera_->textureSizeChangeCallback = [this](render::RenderTarget* texture) { onTextureChanged(texture); };
}

void TopViewManager::LockTo(Vec3 pos, Vec3 cameraUp, Vec2 size) {
    createCameraIfNecessary();
    topCamera_->LockTo(pos, convertToTexSize(size), cameraUp, size.y * 0.5f);
}

void TopViewManager::LockTo(scene::SceneObject& transform, float carLength) {
    createCameraIfNecessary();
    // A 12 m car gives 0.65 × 12 = 7.8, so 15.6 m are framed in height; up to about 7.7 m of car
    // the default of 5 holds.
    topCamera_->LockTo(transform, std::max(DefaultOrthographicSize, kFollowedLengths * carLength));
}

void TopViewManager::onTextureChanged(render::RenderTarget* texture) {
    renderTexture_ = Handle<render::RenderTarget>(texture);
    if (!visible_) return;
    if (auto* window = mainWindow_ ? mainWindow_() : nullptr) window->UpdateTopViewTexture(texture);
}

void TopViewManager::Show(bool visible) {
    // Nothing to show before a lock has made the camera.
    if (!topCamera_ || visible == visible_) return;
    visible_ = visible;
    auto* window = mainWindow_ ? mainWindow_() : nullptr;
    topCamera_->enabled(visible);
    if (!window) return;
    if (visible) {
        window->ShowTopView();
        window->UpdateTopViewTexture(renderTexture_.get());
    } else {
        window->HideTopView();
    }
}

void TopViewManager::CameraEnabled(bool enabled) {
    if (topCamera_) topCamera_->enabled(enabled);
}

void TopViewManager::Release() {
    if (!topCamera_) return;
    // The picture goes with the camera: the screen must not go on showing a texture that is no more.
    if (visible_)
        if (auto* window = mainWindow_ ? mainWindow_() : nullptr) window->HideTopView();
    visible_ = false;
    topCamera_->Release();
    topCamera_.reset();
    renderTexture_.reset();
}

}  // namespace vesk
