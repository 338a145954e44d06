#pragma once
/// The camera rig of a lesson scene: the five rig cameras round the learner's car, drawn through one brain on
/// "MainCamera", with the closed loop the finish camera orbits along. The developer pages that show a car use it too.

#include <string_view>

#include "engine/scene/scene.h"
#include "foundation/data/vehicle_enums.h"
#include "vehicle/cameras/camera_brain_view.h"
#include "vehicle/cameras/vehicle_camera_controller.h"

namespace vesk::content {

struct LessonCameraRig {
    VehicleCameraController& controller;
    CameraBrainView& brain;
};

/// Builds the rig into `scene`, starting in `defaultType`; the drawn camera is the root `eyeName`.
LessonCameraRig buildLessonCameraRig(scene::Scene& scene, CameraType defaultType,
                                     std::string_view eyeName = "MainCamera");

}  // namespace vesk::content
