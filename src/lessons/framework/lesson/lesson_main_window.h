#pragma once
/// The driving screen's window. Lesson code calls its display operations, which forward to the screen and do
/// nothing without one; the screen's reports end in its handlers, which write the physics car, announce the same
/// action on the driver-input state, command the cameras and call the lesson. Each show re-applies the lesson's
/// screen configuration, to the screen and to the car alike.

#include <memory>
#include <string>

#include "lessons/framework/lesson/lesson_screen.h"
#include "lessons/framework/lesson/lesson_window.h"
#include "lessons/framework/views/camera_picture_display.h"
#include "vehicle/cameras/vehicle_camera_controller.h"
#include "vehicle/car/lesson_display.h"

namespace vesk {

class LessonUIManager;
class Lesson;

class LessonMainWindow : public LessonWindow, public CameraPictureDisplay {
public:
    using ElementType = LessonScreen::ElementType;
    static constexpr float kAutoBackAngle = 3;    ///< degrees off straight ahead that offer the way back
    static constexpr float kMirrorStep = 0.036f;  ///< of the mirror's range per press
    static constexpr float kSeatStep = 0.001f;    ///< of the seat's range per press

    /// Without a `screen` the window takes its layout's "Root" when that is one. The screen belongs to its document;
    /// the window reads it while its root element lives.
    explicit LessonMainWindow(LessonUIManager& manager, LessonScreen* screen = nullptr);

    void Init() override;
    void OnShow(const std::any& parameters) override;
    void ReStart(const std::shared_ptr<UIConfig>& config) override;
    void Update() override;
    void Release() override;

    LessonScreen* ui() const;
    /// The window as the lesson car and the demonstrations reach it.
    LessonDisplay& display();
    const std::shared_ptr<UIConfig>& uiConfig() const { return uiConfig_; }

    // Display operations.
    virtual void ShowEduBeginTip(bool show);
    virtual void HideEducationText();
    virtual void ShowEduFinishView();
    void SetUIConfig(std::shared_ptr<UIConfig> config);
    void SetEducationText(const std::string& text);
    void SetEducationTextAlpha(float alpha);
    void SetSteeringWheelRotation(float degrees);
    /// The stalk shows -1, 0 or 1; the ticking sound runs while a side is lit.
    void SetUILightState(int state);
    void SetRPGValue(float value);
    void SetSpeedValue(float value);
    void ShowGuideOn(ElementType element, int data);
    void SetPressed(ElementType element, bool animate);
    void SetHandBreak(bool pulled);
    /// A gear number: -1 reverse, 0 neutral, 1 to 5, 8 drive; any other is ignored.
    void SetGear(int gearNum, bool animate);
    void SetHorn();
    void SetClutch(float value);
    void SetBreak(float value);
    void ShowAndSetAttentionText(const std::string& text, ui::Colour colour);
    void HideAttentionText();
    void ShowBasicPracticeFinishBtn();
    void HideBasicPracticeFinishBtn();
    void SetCountDown(int seconds);
    void HideCountDown();
    void SetScore(int score);
    void ShowRouteSelect();
    void SetRearMirrorScaled(bool left, bool scaled);
    void SetHeadlightVisible(bool visible);
    void SetHeadlightLit(bool on);
    void ShowModeSelectView(const ModeSelectAttitude& attitudes, std::function<void(LessonMode)> callback);
    void ShowTasks(const std::vector<TaskItem>& tasks, std::function<void(int)> callback);
    void HideTasks();
    /// Tells the screen the lesson's mode, chapter and type again.
    void RefreshUI();
    // The top and side cameras' pictures.
    void ShowTopView() override;
    void HideTopView() override;
    void UpdateTopViewTexture(render::RenderTarget* texture) override;
    void ShowSideCamera(render::RenderTarget* texture) override;
    void HideSideCamera() override;

    // Handlers of the screen's reports.
    void OnButtonClicked(ElementType element, EventType event);
    void OnGearChanged(GearEnum gear);
    void OnHandBreakChanged(bool pulled);
    void OnBreakChanged(float value);
    void OnClutchChanged(float value);
    void OnLightStateChanged(TurnLightState state);
    void OnSteerWheelChanged(EventType event, float value);
    /// A different mode starts a new run in it, as the pause menu's mode buttons do.
    void OnModeChanged(LessonMode mode);
    void OnRouteChanged(int index);
    void onEduPlaySpeedChanged(float speed);
    void showIndicator(bool visible);
    void showMinimap(bool visible);
    void rearMirrorModify(bool left, ModifyBtns button);
    void seatModify(ModifyBtns button);

    /// Moves a stored two-component adjustment by one press, clamped to -1..1.
    static Vec2 adjustValue(Vec2 value, ModifyBtns button, float step);

private:
    Lesson* lesson() const;
    void openSceneViewer();

    LessonUIManager& manager_;
    LessonScreen* screen_;
    Handle<ui::Element> screenRoot_;
    Handle<VehicleCameraController> cameraController_;
    CameraType previousCameraType_ = CameraType::Invalid;
    std::shared_ptr<UIConfig> uiConfig_;
    std::unique_ptr<LessonDisplay> display_;
};

}  // namespace vesk
