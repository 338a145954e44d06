#pragma once
/// A lesson's two extra camera pictures: the top view, which the yard items lock over their area or to the car, and
/// the side view of the car's wheel and the line beside it. Both are made on first need and shown on the driving
/// screen's window; the lesson owns one of these and releases it with itself.

#include <functional>
#include <memory>

#include "lessons/framework/views/camera_picture_display.h"
#include "lessons/framework/views/side_camera.h"
#include "lessons/framework/views/top_view_manager.h"

namespace vesk {

class LessonCameraViews {
public:
    /// Answers the car's mount of the side camera, or null.
    using MountFinder = std::function<scene::SceneObject*()>;

    LessonCameraViews(TopViewManager::DisplayFinder mainWindow, MountFinder sideMount);

    /// The top view, made on first need; none while there is no main window.
    TopViewManager* topViewManager();
    /// Locks the top view over an area, then shows or hides it.
    void PlaceTopView(const TopCameraData& data, bool show);
    /// Shows the side camera's picture, making the camera on the car at the first show, or hides it.
    void ShowSideView(bool show);
    /// Freezes or thaws both pictures, as the end of a run and a restart do; what is shown stays shown.
    void CameraEnabled(bool enabled);
    /// Takes the side picture off the screen and frees its camera, as an item's part does when it ends.
    void ReleaseSideView();
    /// Takes both pictures off the screen and frees their cameras; harmless twice.
    void Release();

    SideCamera* sideCamera() const { return sideCamera_.get(); }

private:
    TopViewManager::DisplayFinder mainWindow_;
    MountFinder sideMount_;
    std::unique_ptr<TopViewManager> topView_;
    std::unique_ptr<SideCamera> sideCamera_;
    bool sideShown_ = false;
};

}  // namespace vesk
