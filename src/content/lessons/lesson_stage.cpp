/*
 * Puts the director, caption and narration on a new "Education" root, then gives a launcher that
 * root and the camera controller.
 */
#include "content/lessons/lesson_stage.h"

#include <string>

namespace vesk::content {

LessonStage buildLessonStage(scene::Scene& scene, VehicleCameraController& rig) {
    auto& education = scene.addRoot("Education");
    auto& director = education.addComponent<DirectorComponent>();
    auto& caption = education.addComponent<EducationText>();
    auto& narration = education.addComponent<EduAudio>();

    const std::string name(Launcher::kObjectName);
    // Looked up before a root is made, so a ground that brings its own placeholder does not end up
    // with two objects of that name.
    auto* placeholder = scene.find(name);
    auto& launcher = (placeholder ? *placeholder : scene.addRoot(name)).addComponent<Launcher>();
    launcher.eduRoot = Handle<scene::SceneObject>(&education);
    launcher.cameraController = Handle<VehicleCameraController>(&rig);
    return {education, director, caption, narration, launcher};
}

}  // namespace vesk::content
