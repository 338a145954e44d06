#pragma once
/// What every lesson scene holds besides its ground, its car and its camera rig: the "Education" root with what a
/// demonstration drives (the director, the caption and the narration), and the launcher that is handed that root and
/// the rig.

#include "engine/scene/scene.h"
#include "foundation/audio/edu_audio.h"
#include "lessons/framework/launcher/launcher.h"
#include "lessons/framework/lesson/director_component.h"
#include "vehicle/cameras/vehicle_camera_controller.h"
#include "vehicle/car/education_text.h"

namespace vesk::content {

struct LessonStage {
    scene::SceneObject& education;
    DirectorComponent& director;
    EducationText& caption;
    EduAudio& narration;
    Launcher& launcher;
};

/// Builds both into `scene`; the launcher goes on the ground's "Launcher" placeholder where it has one.
LessonStage buildLessonStage(scene::Scene& scene, VehicleCameraController& rig);

}  // namespace vesk::content
