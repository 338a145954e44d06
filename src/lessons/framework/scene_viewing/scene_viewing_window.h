#pragma once
/// The scene viewer of a lesson: while the lesson is paused the learner leaves the car and walks the test ground at
/// a chosen eye height, or looks straight down from above, panning and zooming. Leaving returns to the driving
/// screen. And the empty shell window that the seat and mirror adjustment keeps a slot for.

#include <limits>
#include <optional>

#include "engine/animation/virtual_camera.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "foundation/data/yard_area_asset.h"
#include "foundation/settings/settings_enums.h"
#include "lessons/framework/lesson/lesson_window.h"

namespace vesk {

class SceneViewingUI;
class VehicleCameraController;

class SceneViewingWindow : public LessonWindow {
public:
    static constexpr float MoveMaxSpeed = 6;          ///< m/s at full stick
    static constexpr float RotSpeed = 0.1f;           ///< degrees of look per panel unit of drag
    static constexpr float kBehindCar = 8;            ///< m behind the car where the walk starts
    static constexpr float kStartPitch = 18;          ///< degrees down
    static constexpr float kMaxPitch = 89;            ///< degrees down
    static constexpr float kModeSwitchDistance = 10;  ///< m between the two cameras' ground points at a switch
    static constexpr float kGodReferenceHeight = 35;  ///< m at which pans and zooms have their nominal rate
    static constexpr float kGodPanPerUnit = 0.02f;    ///< m per panel unit of drag at the reference height
    static constexpr float kGodMinHeight = 10;        ///< m
    static constexpr float kFirstSmoothTime = 0.1f;   ///< s
    static constexpr float kGodSmoothTime = 0.05f;    ///< s
    static constexpr int kTipDelayMs = 1000;
    static constexpr float kNoLength = 1e-5f;

    /// Without a `screen` the window takes its layout's "Root" when that is one.
    explicit SceneViewingWindow(LessonUIManager& manager, SceneViewingUI* screen = nullptr);

    void Init() override;
    void OnShow(const std::any& parameters) override;
    void OnHide() override;
    void Update() override;
    void Release() override;

    // The screen's reports.
    void onPressChanged(bool pressed);
    void onDirectionChanged(float rotation, float strength);
    void onPointMove(Vec3 delta);
    void onHeightChanged(float value);
    void onZoom(float zoom, Vec2 centre);
    void onViewModeChanged(SceneViewMode mode);
    void onClicked(int element);

    SceneViewingUI* ui() const;
    SceneViewMode curViewMode() const { return curViewMode_; }
    Vec3 firstViewTargetPos() const { return firstViewTargetPos_; }
    Vec3 firstViewTargetRot() const { return firstViewTargetRot_; }
    Vec3 godViewTargetPos() const { return godViewTargetPos_; }
    float lowHeight() const { return LowHeight; }
    float highHeight() const { return HighHeight; }
    const Bounds& bounds() const { return bounds_; }

    /// One step of the walk: the target moved along the camera's flattened heading turned by the stick, then kept
    /// inside `bounds`.
    static Vec3 walk(Vec3 target, Vec3 cameraForward, Quat stickDirection, float dt, float strength,
                     const Bounds& bounds);

private:
    void takeCameras();
    void placeCameras();
    void showTips();
    animation::VirtualCamera* firstViewCamera() const { return firstViewCamera_.get(); }
    animation::VirtualCamera* godViewCamera() const { return godViewCamera_.get(); }
    /// The scene's haze: off while looking about, then back as it was.
    void hideFog();
    void restoreFog();

    Handle<SceneViewingUI> ui_;
    Handle<VehicleCameraController> cameraController_;
    Handle<animation::VirtualCamera> firstViewCamera_, godViewCamera_;
    bool isPressed_ = false;
    float moveStrength_ = 0;
    Quat moveDirection_{1, 0, 0, 0};
    Vec3 firstViewTargetPos_{0.0f}, moveVelocity_{0.0f};
    Vec3 firstViewTargetRot_{0.0f};
    float rotXVelocity_ = 0, rotYVelocity_ = 0;
    Vec3 godViewTargetPos_{0.0f}, godViewMoveVelocity_{0.0f};
    SceneViewMode curViewMode_ = SceneViewMode::Invalid;
    Bounds bounds_{{0, 0, 0},
                   {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::infinity()}};
    float LowHeight = 1, HighHeight = 20;  ///< m
    std::optional<bool> fogBefore_;
};

/// The empty shell window of the seat and mirror adjustment.
class SeatMirrorAdjustWindow : public LessonWindow {
public:
    explicit SeatMirrorAdjustWindow(LessonUIManager& manager) : LessonWindow(WindowType::SeatMirrorAdjust, manager) {}
};

}  // namespace vesk
