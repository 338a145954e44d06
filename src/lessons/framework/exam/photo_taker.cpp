/*
 * Draws a target from above into a fresh render target with one camera that is made on first need
 * and reused. The camera's object is active only during the draw. A car's photo first works out
 * how high the camera must stand, then takes the same path as any other.
 */
#include "lessons/framework/exam/photo_taker.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/display.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "vehicle/car/vesk_vehicle.h"
#include "vehicle/physics/vehicle_controller.h"

namespace vesk {

void PhotoTaker::CreateCameraIfNecessary() {
    // The handle empties if the camera's object is destroyed, and the next call then makes a new
    // one.
    if (camera_) return;
    auto* world = scene::World::current();
    if (!world) return;
    auto& object = world->activeScene().addRoot(std::string(kObjectName));
    world->keep(object);
    auto& view = object.addComponent<render::CameraView>();
    view.settings.layerMask &= ~(1u << scene::Layers::NotSeeInPhotoCamera);
    // Taken in the frame of a fault, which must not wait for a shadow map of its own; from above, as the top view
    // shows the car, it does without one.
    view.settings.shadows = false;
    object.setActive(false);
    camera_ = Handle<render::CameraView>(&view);
}

PhotoPtr PhotoTaker::TakePhoto(const scene::SceneObject& target, float distance, PhotoSize size, Pose pose) {
    CreateCameraIfNecessary();
    auto* view = camera_.get();
    auto* display = Display::main();
    auto* world = scene::World::current();
    // Making the camera can fail without a world, so the view is checked only here.
    if (!view || !display || !world) return nullptr;

    auto texture = std::make_unique<render::RenderTarget>(size.width, size.height);
    auto& object = view->object();
    object.setActive(true);
    if (pose == Pose::Top) {
        Vec3 at = target.position();
        object.setPosition(at + kUp * distance);
        // The car's forward serves as the up direction, because world up is parallel to a view
        // straight down and would leave the roll undefined.
        object.setRotation(lookRotation(at - object.position(), target.forward()));
        object.setLocalScale(Vec3(1));
    }
    render::Camera camera = view->camera();
    camera.target = Handle<render::RenderTarget>(texture.get());
    display->sceneRenderer().drawNow(*world, camera);
    object.setActive(false);
    return std::make_shared<Photo>(std::move(texture));
}

PhotoPtr PhotoTaker::TakeCarPhoto(VeskVehicle& car, PhotoSize size) {
    auto* controller = car.controller();
    if (!controller) return nullptr;
    return TakePhoto(controller->object(), DistanceAbove(car), size, Pose::Top);
}

float PhotoTaker::DistanceAbove(VeskVehicle& car) {
    constexpr float kGroundBeyond = 1.0f;  // m
    CreateCameraIfNecessary();
    auto *front = car.front(), *back = car.back();
    if (!camera_ || !front || !back) return kDistance;
    // The photo is centred on the car's middle, so the longer half decides.
    const Vec3 middle = car.object().position();
    const float half = std::max(glm::distance(front->position(), middle), glm::distance(back->position(), middle));
    const float halfView = std::tan(camera_->settings.fieldOfView * kDegToRad / 2);
    // With a 60° field of view, a half of 6 m needs (6 + 1) / 0.577 = 12.1 m; a half of 3 m needs
    // 6.9 m and stays at `kDistance`, 8 m.
    return std::max(kDistance, (half + kGroundBeyond) / halfView);
}

}  // namespace vesk
