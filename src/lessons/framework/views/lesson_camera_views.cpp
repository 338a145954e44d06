/*
 * Makes the top and side cameras on first need and puts their pictures on whatever window the
 * finder answers at that moment. The top picture reaches the window through its manager, the side
 * picture straight from here. `sideShown_` keeps whether the side view was last asked for, apart
 * from whether its camera is running.
 */
#include "lessons/framework/views/lesson_camera_views.h"

namespace vesk {

LessonCameraViews::LessonCameraViews(TopViewManager::DisplayFinder mainWindow, MountFinder sideMount)
    : mainWindow_(std::move(mainWindow)), sideMount_(std::move(sideMount)) {}

TopViewManager* LessonCameraViews::topViewManager() {
    if (!topView_ && mainWindow_ && mainWindow_()) topView_ = std::make_unique<TopViewManager>(mainWindow_);
    return topView_.get();
}

void LessonCameraViews::PlaceTopView(const TopCameraData& data, bool show) {
    auto* top = topViewManager();
    if (!top) return;
    // The lock comes first, because the manager ignores a show until a lock has made its camera.
    top->LockTo(data);
    top->Show(show);
}

void LessonCameraViews::ShowSideView(bool show) {
    auto* window = mainWindow_ ? mainWindow_() : nullptr;
    if (show) {
        if (!sideCamera_) sideCamera_ = std::make_unique<SideCamera>(sideMount_ ? sideMount_() : nullptr);
        sideCamera_->enabled(true);
        sideShown_ = true;
        if (window && sideCamera_->texture()) window->ShowSideCamera(sideCamera_->texture());
        return;
    }
    if (sideCamera_) sideCamera_->enabled(false);
    sideShown_ = false;
    if (window) window->HideSideCamera();
}

void LessonCameraViews::CameraEnabled(bool enabled) {
    if (topView_) topView_->CameraEnabled(enabled);
    // With the side view hidden, a thaw leaves its camera off: true && false gives false.
    if (sideCamera_) sideCamera_->enabled(enabled && sideShown_);
}

void LessonCameraViews::Release() {
    if (topView_) topView_->Release();
    topView_.reset();
    ReleaseSideView();
}

void LessonCameraViews::ReleaseSideView() {
    if (sideCamera_) {
        // The screen lets go of the picture before its texture goes.
        if (sideShown_)
            if (auto* window = mainWindow_ ? mainWindow_() : nullptr) window->HideSideCamera();
        sideCamera_->release();
    }
    sideCamera_.reset();
    sideShown_ = false;
}

}  // namespace vesk
