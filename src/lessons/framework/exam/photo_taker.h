#pragma once
/// Takes a deduction's photo: a camera straight above the car, the car's nose at the top of the picture, drawn at
/// once into a new picture. The camera lives on a kept, inactive object "PhotoTaker" and never shows objects on the
/// layer "NotSeeInPhotoCamera" (roofs, canopies, tree crowns).

#include "engine/core/handle.h"
#include "engine/render/scene/camera_view.h"
#include "engine/scene/scene_object.h"
#include "lessons/framework/exam/photo.h"

namespace vesk {

class VeskVehicle;

struct PhotoSize {
    int width = 590;   ///< px
    int height = 360;  ///< px
};

struct PhotoTaker {
    enum class Pose { Top = 0 };

    static constexpr float kDistance = 8;  ///< m above the car
    static constexpr std::string_view kObjectName = "PhotoTaker";

    /// None when there is no world or no screen to draw with.
    static PhotoPtr TakePhoto(const scene::SceneObject& target, float distance = kDistance, PhotoSize size = {},
                              Pose pose = Pose::Top);
    /// A deduction's photo of `car`'s physics car from `DistanceAbove`; none without a physics car.
    static PhotoPtr TakeCarPhoto(VeskVehicle& car, PhotoSize size = {});
    /// m above `car` for its photo: `kDistance`, or higher for a car too long to show whole from there (the lorry),
    /// with a metre of ground beyond each bumper.
    static float DistanceAbove(VeskVehicle& car);
    static void CreateCameraIfNecessary();
    static render::CameraView* camera() { return camera_.get(); }

private:
    static inline Handle<render::CameraView> camera_;
};

}  // namespace vesk
