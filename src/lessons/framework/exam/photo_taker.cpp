#include "lessons/framework/exam/photo_taker.h"

#include "engine/runtime/display.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"

namespace vesk {

void PhotoTaker::CreateCameraIfNecessary() {
    if (camera_) return;
    auto* world = scene::World::current();
    if (!world) return;
    auto& object = world->activeScene().addRoot(std::string(kObjectName));
    world->keep(object);
    auto& view = object.addComponent<render::CameraView>();
    view.settings.layerMask &= ~(1u << scene::Layers::NotSeeInPhotoCamera);
    object.setActive(false);
    camera_ = Handle<render::CameraView>(&view);
}

PhotoPtr PhotoTaker::TakePhoto(const scene::SceneObject& target, float distance, PhotoSize size, Pose pose) {
    CreateCameraIfNecessary();
    auto* view = camera_.get();
    auto* display = Display::main();
    auto* world = scene::World::current();
    if (!view || !display || !world) return nullptr;

    auto texture = std::make_unique<render::RenderTarget>(size.width, size.height);
    auto& object = view->object();
    object.setActive(true);
    if (pose == Pose::Top) {
        Vec3 at = target.position();
        object.setPosition(at + kUp * distance);
        object.setRotation(lookRotation(at - object.position(), target.forward()));
        object.setLocalScale(Vec3(1));
    }
    render::Camera camera = view->camera();
    camera.target = Handle<render::RenderTarget>(texture.get());
    display->sceneRenderer().drawNow(*world, camera);
    object.setActive(false);
    return std::make_shared<Photo>(std::move(texture));
}

}  // namespace vesk
