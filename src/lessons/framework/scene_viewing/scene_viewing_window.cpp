#include "lessons/framework/scene_viewing/scene_viewing_window.h"

#include "lessons/framework/scene_viewing/scene_viewing_ui.h"
#include "vehicle/cameras/vehicle_camera_controller.h"

namespace vesk {

SceneViewingWindow::SceneViewingWindow(LessonUIManager& manager) : LessonWindow(WindowType::SceneViewing, manager) {}
void SceneViewingWindow::Init() {
    LessonWindow::Init();
}
void SceneViewingWindow::OnShow(const std::any& parameters) {
    LessonWindow::OnShow(parameters);
}
void SceneViewingWindow::OnHide() {
    LessonWindow::OnHide();
}
void SceneViewingWindow::Update() {}
void SceneViewingWindow::Release() {
    LessonWindow::Release();
}
void SceneViewingWindow::onPressChanged(bool) {}
void SceneViewingWindow::onDirectionChanged(float, float) {}
void SceneViewingWindow::onPointMove(Vec3) {}
void SceneViewingWindow::onHeightChanged(float) {}
void SceneViewingWindow::onZoom(float, Vec2) {}
void SceneViewingWindow::onViewModeChanged(SceneViewMode) {}
void SceneViewingWindow::onClicked(int) {}
SceneViewingUI* SceneViewingWindow::ui() const {
    return ui_.get();
}
Vec3 SceneViewingWindow::walk(Vec3 target, Vec3, Quat, float, float, const Bounds&) {
    return target;
}
void SceneViewingWindow::placeCameras() {}
void SceneViewingWindow::showTips() {}
void SceneViewingWindow::setFog(bool) {}

}  // namespace vesk
