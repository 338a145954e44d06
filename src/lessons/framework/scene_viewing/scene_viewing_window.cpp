/*
 * Drives the two free cameras of the scene viewer from the screen's reports. The reports change
 * target positions and angles, and Update lets the camera of the current mode glide towards them
 * with smoothDamp. OnShow loads the saved mode, places the cameras by the car and switches the fog
 * off; OnHide restores the fog and resumes the lesson. The cameras belong to a rig held through
 * handles, so either may be absent and is checked before use.
 */
#include "lessons/framework/scene_viewing/scene_viewing_window.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/render/scene/lights.h"
#include "engine/scene/world.h"
#include "foundation/data/context.h"
#include "foundation/data/math_utils.h"
#include "foundation/settings/local_data.h"
#include "lessons/framework/lesson/lesson.h"
#include "lessons/framework/popups/tips/tip_system.h"
#include "lessons/framework/scene_viewing/scene_viewing_ui.h"
#include "vehicle/cameras/vehicle_camera_controller.h"
#include "vehicle/car/vesk_vehicle.h"
#include "vehicle/input/ui_config.h"

namespace vesk {

namespace {

const std::vector<TipType> kFirstViewTips{TipType::SceneViewing_FirstView_JoyStick,
                                          TipType::SceneViewing_FirstView_CenterEmpty,
                                          TipType::SceneViewing_FirstView_HeightSlider};
const std::vector<TipType> kGodViewTips{TipType::SceneViewing_GodView_CenterEmpty};

/// The horizontal part of a direction, normalised; zero when it has none.
Vec3 flatten(Vec3 v) {
    v.y = 0;
    float len = glm::length(v);
    return len < SceneViewingWindow::kNoLength ? Vec3{0.0f} : v / len;
}

// Brings an angle into the range above -180 up to 180: 350 becomes -10, and -180 becomes 180.
float wrapSigned(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

render::SceneLighting* sceneLighting() {
    auto* world = scene::World::current();
    return world ? world->findComponent<render::SceneLighting>() : nullptr;
}

}  // namespace

SceneViewingWindow::SceneViewingWindow(LessonUIManager& manager, SceneViewingUI* screen)
    : LessonWindow(WindowType::SceneViewing, manager), ui_(screen) {}

void SceneViewingWindow::Init() {
    LessonWindow::Init();
    // The screen comes from the constructor or else from the window's root; a screen given to a
    // window without a root becomes that root.
    if (!ui_)
        ui_ = Handle<SceneViewingUI>(dynamic_cast<SceneViewingUI*>(root()));
    else if (!root())
        setRoot(ui_.get());
    if (auto* screen = ui_.get()) {
        screen->pressCallback = [this](bool pressed) { onPressChanged(pressed); };
        screen->directionChangeCallback = [this](float angle, float strength) { onDirectionChanged(angle, strength); };
        screen->moveCallback = [this](Vec3 delta) { onPointMove(delta); };
        screen->heightChangeCallback = [this](float v) { onHeightChanged(v); };
        screen->clickCallback = [this](SceneViewingUI::Elements e) { onClicked(static_cast<int>(e)); };
        screen->ViewModeChangeCallback = [this](SceneViewMode mode) { onViewModeChanged(mode); };
        screen->ZoomCallback = [this](float zoom, Vec2 centre) { onZoom(zoom, centre); };
        // Before the first OnShow the mode is Invalid, so the stick and slider start hidden.
        screen->SwitchViewModeTo(curViewMode_);
    }
    takeCameras();
}

void SceneViewingWindow::takeCameras() {
    if (auto* lesson = uiManager().currentLesson()) cameraController_ = lesson->cameraController;
    // A scene that shows the viewer without a lesson lends its own rig.
    if (!cameraController_)
        if (auto* world = scene::World::current())
            cameraController_ = Handle<VehicleCameraController>(world->findComponent<VehicleCameraController>());
    if (auto* rig = cameraController_.get()) {
        firstViewCamera_ = rig->sceneViewingCamera_FirstView;
        godViewCamera_ = rig->sceneViewingCamera_GodView;
    }
}

void SceneViewingWindow::OnShow(const std::any& parameters) {
    LessonWindow::OnShow(parameters);
    // Read before placeCameras, which picks the rig's active camera by this mode.
    curViewMode_ = LocalData::Instance().SceneViewMode();
    if (auto* screen = ui_.get()) {
        screen->Reset();
        screen->SwitchViewModeTo(curViewMode_);
    }
    isPressed_ = false;
    moveStrength_ = 0;
    // The lesson or its rig may not have been there at Init, so a missing camera is looked up
    // again.
    if (!firstViewCamera_ || !godViewCamera_) takeCameras();
    placeCameras();
    hideFog();
    // The pointer form of any_cast gives null for another type or an empty value; the height
    // limits then stay as they were.
    if (auto* config = std::any_cast<std::shared_ptr<UIConfig>>(&parameters); config && *config) {
        LowHeight = (*config)->sceneViewLowHeight;
        HighHeight = (*config)->sceneViewHighHeight;
    }
    if (auto* screen = ui_.get()) {
        float h = firstViewCamera() ? firstViewCamera()->pose.position.y : LowHeight;
        float range = HighHeight - LowHeight;
        // The inverse of onHeightChanged. With limits 1 and 20 a camera at 10.5 m gives 9.5 / 19 =
        // 0.5, so the slider stands at 50. An empty height range puts it at 0.
        float v = range > 0 ? std::clamp((h - LowHeight) / range, 0.0f, 1.0f) : 0.0f;
        screen->SetHightValue(v * SceneViewingUI::kSliderMax);
    }
    Chapter chapter = Context::selectedChapter;
    auto* lesson = uiManager().currentLesson();
    // Just these chapters take limits from their yard data. Otherwise bounds_ stays as it was; its
    // initial infinite extents let the walk go anywhere.
    if (lesson && (chapter == Chapter::K2 || chapter == Chapter::B2K2)) {
        if (auto* yard = std::any_cast<std::shared_ptr<K2EnvData>>(&lesson->rawEnvData); yard && *yard)
            bounds_ = (*yard)->bounds;
    }
    showTips();
}

// Starts both cameras over the point kBehindCar behind the car: a car at z = 20 facing (0, 0, 1)
// gives z = 12. Without a car the origin and kForward stand in.
void SceneViewingWindow::placeCameras() {
    auto* car = Context::vehicle.get();
    Vec3 carPos = car ? car->object().position() : Vec3{0.0f};
    Vec3 carDir = car ? car->direction() : kForward;
    float h = LocalData::Instance().SceneViewingCameraHeight();
    Vec3 ground = carPos - kBehindCar * Vec3{carDir.x, 0, carDir.z};
    ground.y = 0;
    if (auto* cam = firstViewCamera()) {
        Vec3 f = flatten(carDir);
        // Yaw counts from +z towards +x, so a car facing (1, 0, 0) gives 90. A direction without a
        // horizontal part gives 0.
        float yaw = glm::length(f) < kNoLength ? 0.0f : std::atan2(f.x, f.z) * kRadToDeg;
        cam->pose.position = {ground.x, h, ground.z};
        cam->pose.rotation = quatFromEuler({kStartPitch, yaw, 0});
        // Targets equal to the pose and zero velocities keep the camera from gliding in from where
        // the last visit ended.
        firstViewTargetPos_ = cam->pose.position;
        firstViewTargetRot_ = {kStartPitch, yaw, 0};
        moveVelocity_ = Vec3{0.0f};
        rotXVelocity_ = rotYVelocity_ = 0;
    }
    if (auto* cam = godViewCamera()) {
        // The top camera keeps its own height; just its ground point moves.
        cam->pose.position = {ground.x, cam->pose.position.y, ground.z};
        // Straight down, the top edge of the picture towards the world's forward.
        cam->pose.rotation = quatFromEuler({90, 0, 0});
        godViewTargetPos_ = cam->pose.position;
        godViewMoveVelocity_ = Vec3{0.0f};
    }
    if (auto* rig = cameraController_.get())
        rig->SwitchTo(curViewMode_ != SceneViewMode::FirstPersion ? CameraType::SceneViewing_GodView
                                                                  : CameraType::SceneViewing_FirstView);
}

void SceneViewingWindow::showTips() {
    auto* screen = ui_.get();
    if (!screen) return;
    TipSystem::Show(screen, curViewMode_ == SceneViewMode::GodView ? kGodViewTips : kFirstViewTips, kTipDelayMs,
                    nullptr);
}

// The state is stored once until restoreFog: a second show without a hide between would otherwise
// record the fog as this window left it, off.
void SceneViewingWindow::hideFog() {
    auto* lighting = sceneLighting();
    if (!lighting) return;
    // A lesson may have switched the haze off itself; leaving gives back what the scene had.
    if (!fogBefore_) fogBefore_ = lighting->environment.fog.enabled;
    lighting->environment.fog.enabled = false;
}

void SceneViewingWindow::restoreFog() {
    if (!fogBefore_) return;
    if (auto* lighting = sceneLighting()) lighting->environment.fog.enabled = *fogBefore_;
    // Emptied even if the lighting is gone, so that the next show stores the state afresh.
    fogBefore_.reset();
}

void SceneViewingWindow::OnHide() {
    LessonWindow::OnHide();
    // The finger's release may not arrive once the screen is hidden, so the walk is stopped here.
    isPressed_ = false;
    restoreFog();
    if (auto* lesson = uiManager().currentLesson()) lesson->Resume();
}

// One frame of movement, for the camera of the current mode alone. The other one stands still
// until onViewModeChanged places it.
void SceneViewingWindow::Update() {
    // Back leaves the free camera as its return button does.
    if (auto* screen = ui_.get(); screen && screen->TakeBackPressed()) {
        onClicked(static_cast<int>(SceneViewingUI::Elements::ReturnBtn));
        return;
    }
    float dt = static_cast<float>(Clock::main().deltaTime());
    if (curViewMode_ == SceneViewMode::GodView) {
        if (auto* cam = godViewCamera())
            cam->pose.position =
                smoothDamp(cam->pose.position, godViewTargetPos_, godViewMoveVelocity_, kGodSmoothTime, dt);
        return;
    }
    if (curViewMode_ != SceneViewMode::FirstPersion) return;
    auto* cam = firstViewCamera();
    if (!cam) return;
    // The stick moves the target, not the camera, and the camera follows below. The heading is the
    // camera's present one, so turning the view while walking bends the path.
    if (isPressed_)
        firstViewTargetPos_ =
            walk(firstViewTargetPos_, cam->pose.forward(), moveDirection_, dt, moveStrength_, bounds_);
    cam->pose.position = smoothDamp(cam->pose.position, firstViewTargetPos_, moveVelocity_, kFirstSmoothTime, dt);
    Vec3 euler = eulerFromQuat(cam->pose.rotation);
    float pitch = wrapSigned(euler.x), yaw = wrapSigned(euler.y);
    // The damping runs on the remaining difference, wrapped to the short way round. From yaw 170
    // to a target of -170 the plain difference is -340, wrapped 20, so the view turns 20 degrees
    // on through 180 instead of 340 back.
    pitch += smoothDamp(0.0f, wrapSigned(firstViewTargetRot_.x - pitch), rotXVelocity_, kFirstSmoothTime, dt);
    yaw += smoothDamp(0.0f, wrapSigned(firstViewTargetRot_.y - yaw), rotYVelocity_, kFirstSmoothTime, dt);
    // Rebuilt with zero roll each frame, so no tilt can build up.
    cam->pose.rotation = quatFromEuler({pitch, yaw, 0});
}

Vec3 SceneViewingWindow::walk(Vec3 target, Vec3 cameraForward, Quat stickDirection, float dt, float strength,
                              const Bounds& bounds) {
    // The forward vector is flattened before the turn, so looking down does not slow the walk. At
    // half strength and dt 0.02 the step is 6 * 0.5 * 0.02 = 0.06 m.
    Vec3 dir = flatten(stickDirection * flatten(cameraForward));
    target.x += dir.x * dt * MoveMaxSpeed * strength;
    target.z += dir.z * dt * MoveMaxSpeed * strength;
    // x and z are held within the centre plus or minus the extents; y is left to the height
    // slider.
    target.x = std::clamp(target.x, bounds.center.x - bounds.extents.x, bounds.center.x + bounds.extents.x);
    target.z = std::clamp(target.z, bounds.center.z - bounds.extents.z, bounds.center.z + bounds.extents.z);
    return target;
}

void SceneViewingWindow::onPressChanged(bool pressed) {
    isPressed_ = pressed;
    // Reset on press and on release, so a new press stands still until the stick reports a
    // direction instead of walking on with the last one.
    moveStrength_ = 0;
    moveDirection_ = identityQuat();
}

void SceneViewingWindow::onDirectionChanged(float rotation, float strength) {
    // The stick's angle turns about the vertical axis relative to the view: 0 walks ahead, 90 to
    // the right.
    moveDirection_ = angleAxis(rotation, kUp);
    moveStrength_ = strength;
}

void SceneViewingWindow::onPointMove(Vec3 delta) {
    if (curViewMode_ == SceneViewMode::FirstPersion) {
        // The scene follows the finger, hence the minus signs: dragging 100 units right lowers yaw
        // by 10 degrees. The limit below 90 keeps a horizontal part in the view direction, without
        // which flatten would return zero and the stick would not walk.
        firstViewTargetRot_.x = MathUtils::ClampAngle(firstViewTargetRot_.x - delta.y * RotSpeed, 0, kMaxPitch);
        firstViewTargetRot_.y -= delta.x * RotSpeed;
    } else if (curViewMode_ == SceneViewMode::GodView) {
        // The pan rate grows with height, so the ground keeps pace with the finger at any zoom:
        // 0.02 m per unit at 35 m, 0.04 at 70 m. Screen y points down and the picture's top is +z,
        // so a drag down moves the camera towards +z.
        float s = kGodPanPerUnit * godViewTargetPos_.y / kGodReferenceHeight;
        godViewTargetPos_.x -= delta.x * s;
        godViewTargetPos_.z += delta.y * s;
    }
}

void SceneViewingWindow::onHeightChanged(float value) {
    // Sets just the target, and Update glides there. Slider 50 with limits 1 and 20 gives 1 + 0.5
    // * 19 = 10.5 m.
    firstViewTargetPos_.y = LowHeight + clamp01(value / SceneViewingUI::kSliderMax) * (HighHeight - LowHeight);
}

void SceneViewingWindow::onZoom(float zoom, Vec2) {
    // The step scales with the height: at 70 m a zoom of -5 gives 70 + 2 * -5 = 60 m. The lower
    // limit also keeps the height above zero, where both the zoom and the pan would stop working.
    godViewTargetPos_.y =
        std::max(kGodMinHeight, godViewTargetPos_.y + godViewTargetPos_.y / kGodReferenceHeight * zoom);
}

void SceneViewingWindow::onViewModeChanged(SceneViewMode mode) {
    if (mode == curViewMode_) return;
    curViewMode_ = mode;
    // Saved at once, so the next OnShow opens in the mode chosen last.
    LocalData::Instance().SetSceneViewMode(mode);
    auto* first = firstViewCamera();
    auto* god = godViewCamera();
    if (first && god) {
        // Both directions use the walking camera's heading, since the top camera looks straight
        // down and has none. A walker at z = 0 facing +z puts the top camera over z = 10;
        // switching back without a pan returns the walker to z = 0.
        Vec3 heading = flatten(first->pose.forward());
        if (mode == SceneViewMode::GodView) {
            Vec3 p = first->pose.position + kModeSwitchDistance * heading;
            god->pose.position = {p.x, god->pose.position.y, p.z};
            // The target moves along with the camera and its speed is cleared, or Update would
            // pull it back to the old place.
            godViewTargetPos_ = god->pose.position;
            godViewMoveVelocity_ = Vec3{0.0f};
        } else {
            Vec3 p = god->pose.position - kModeSwitchDistance * heading;
            first->pose.position = {p.x, first->pose.position.y, p.z};
            firstViewTargetPos_ = first->pose.position;
            moveVelocity_ = Vec3{0.0f};
        }
    }
    if (auto* rig = cameraController_.get())
        rig->SwitchTo(mode == SceneViewMode::GodView ? CameraType::SceneViewing_GodView
                                                     : CameraType::SceneViewing_FirstView);
    // This sets the switch again without a report, so the call does not come back here.
    if (auto* screen = ui_.get()) screen->SwitchViewModeTo(mode);
    showTips();
}

// Takes an int because the header just forward-declares SceneViewingUI and so cannot name its
// nested enum.
void SceneViewingWindow::onClicked(int element) {
    if (element != static_cast<int>(SceneViewingUI::Elements::ReturnBtn)) return;
    uiManager().SwitchTo(WindowType::MainWindow);
    if (auto* lesson = uiManager().currentLesson()) lesson->EnableTopAndRearCamera();
}

SceneViewingUI* SceneViewingWindow::ui() const {
    return ui_.get();
}

void SceneViewingWindow::Release() {
    // The screen's callbacks capture this window, so they are cleared while the handle still
    // reaches the screen.
    if (auto* screen = ui_.get()) screen->Release();
    ui_ = {};
    LessonWindow::Release();
}

}  // namespace vesk
