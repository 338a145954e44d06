#pragma once
/// The component on a lesson scene's object "Launcher": once the scene has loaded it prepares the kept car for the
/// chapter, builds the chosen lesson from the lesson table, opens the driving screen, hides the loading overlay and
/// starts the lesson; afterwards it drives the lesson and the current window every frame, and releases the lesson
/// with the scene. A launch that cannot build its lesson is logged and returns to the lobby.

#include <any>
#include <functional>
#include <memory>

#include "engine/core/task.h"
#include "engine/scene/component.h"
#include "lessons/framework/effects/opening_animation.h"
#include "lessons/framework/lesson/lesson.h"
#include "vehicle/car/lesson_display.h"

namespace vesk {

class Launcher : public scene::Component, public LessonDisplaySource {
public:
    static constexpr std::string_view kObjectName = "Launcher";

    // Authored by the scene.
    Handle<scene::SceneObject> eduRoot;
    Handle<VehicleCameraController> cameraController;
    AssetRef envDataRef;
    AssetRef miscDataRef;
    AssetRef openingAnimationRef;
    /// The opening flight made from `openingAnimationRef` when the scene has one.
    Handle<OpeningAnimation> openingAnimation;
    std::any envIndicatorData;
    std::any sceneMiscData;
    /// Loads a data asset of this scene by reference; the scene sets it when it names data by reference.
    std::function<Task<std::any>(const AssetRef&)> loadData;
    /// The loaded data assets; a scene may also set them directly.
    std::any envData;
    std::any miscData;

    LessonUIManager* uiManager() const { return uiManager_.get(); }
    Lesson* lesson() const { return lesson_.get(); }
    bool inited() const { return inited_; }
    /// The main window's display for the lesson car; null until the lesson screen exists.
    LessonDisplay* lessonMainWindow() override;

    /// The vehicle configuration of each chapter, by asset key; empty for a chapter that has none.
    static std::string_view VehicleConfigKey(Chapter chapter);

protected:
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    Task<> launch();
    Task<> ResetVehicle();
    void SetRearMirror();

    std::unique_ptr<LessonUIManager> uiManager_;
    LessonPtr lesson_;
    bool inited_ = false;
    bool returnToLobby_ = false;  ///< a launch that failed leaves at the next update
    Task<> launching_;
};

}  // namespace vesk
