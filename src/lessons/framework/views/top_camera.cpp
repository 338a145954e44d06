#include "lessons/framework/views/top_camera.h"

#include "engine/scene/layers.h"
#include "engine/scene/world.h"

namespace vesk {

namespace {
constexpr std::uint32_t layerBit(int layer) {
    return 1u << static_cast<unsigned>(layer);
}
// What the top view leaves out: roofs and crowns, what is hidden from it or from the mirrors, and guide marks.
constexpr std::uint32_t kHiddenLayers =
    layerBit(scene::Layers::NotSeeInPhotoCamera) | layerBit(scene::Layers::NotSeeInTopCamera) |
    layerBit(scene::Layers::NotSeeInRearMirror) | layerBit(scene::Layers::Indicator);
}  // namespace

TopCamera::~TopCamera() {
    Release();
}

bool TopCamera::createCamera() {
    if (camera_) return true;
    auto* world = scene::World::current();
    if (!world) return false;
    auto& object = world->activeScene().addRoot(std::string(kObjectName));
    auto& view = object.addComponent<render::CameraView>();
    view.settings.projection = render::Projection::Orthographic;
    view.settings.nearPlane = kNearClip;
    view.settings.farPlane = kFarClip;
    view.settings.layerMask &= ~kHiddenLayers;
    view.settings.clear = render::ClearMode::Colour;
    // No shadow map of its own: it frames the car and the lines round it from straight above, where the map
    // would cost as many triangles again as the main view's and show little but the car's own shade.
    view.settings.shadows = false;
    view.settings.fog = false;
    // It looks through a tunnel's roof, so the lane inside lies in the day's light, as the learner's aid wants.
    view.settings.darkVolumes = false;
    view.setEnabled(enabledInner_);
    cameraObj_ = Handle<scene::SceneObject>(&object);
    camera_ = Handle<render::CameraView>(&view);
    return true;
}

void TopCamera::recreateTexture(TextureSize size) {
    auto* view = camera_.get();
    if (view) view->settings.target = {};
    texture_ = std::make_unique<render::RenderTarget>(size.width, size.height);
    if (view) view->settings.target = Handle<render::RenderTarget>(texture_.get());
    curTextureSize_ = size;
    if (textureSizeChangeCallback) {
        auto callback = textureSizeChangeCallback;
        callback(texture_.get());
    }
}

void TopCamera::LockTo(Vec3 pos, TextureSize texSize, Vec3 cameraUp, float orthographicSize) {
    if (!createCamera()) return;
    if (texSize != curTextureSize_ || !texture_) recreateTexture(texSize);
    auto& object = *cameraObj_;
    object.setParent(nullptr, false);
    object.setLocalScale(Vec3(1));
    object.setPosition(pos + kUp * kHeight);
    object.setRotation(lookRotation(-kUp, cameraUp));
    camera_->settings.orthographicSize = orthographicSize;
}

void TopCamera::LockTo(scene::SceneObject& transform, float orthographicSize) {
    if (!createCamera()) return;
    // The size is recorded here too: a later lock to an area of the earlier shape must make its texture again.
    if (curTextureSize_ != DefaultSize || !texture_) recreateTexture(DefaultSize);
    auto& object = *cameraObj_;
    object.setParent(&transform, false);
    object.setLocalPosition(Vec3(0, kHeight, 0));
    object.setLocalScale(Vec3(1));
    object.setRotation(lookRotation(transform.position() - object.position(), transform.forward()));
    camera_->settings.orthographicSize = orthographicSize;
}

void TopCamera::enabled(bool value) {
    enabledInner_ = value;
    if (auto* view = camera_.get()) view->setEnabled(value);
}

void TopCamera::Release() {
    if (auto* object = cameraObj_.get()) object->setParent(nullptr, true);
    if (auto* view = camera_.get()) {
        view->setEnabled(false);
        view->settings.target = {};
    }
    texture_.reset();
    curTextureSize_ = {};
}

}  // namespace vesk
