#pragma once
/// The driving screen as its window sees it: what the window shows on it, and the callbacks through which the
/// screen reports the learner's fingers. The screen of the element kit implements it; it never writes the car or the
/// lesson itself.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/spline.h"
#include "engine/render/render_target.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/element.h"
#include "engine/ui/style/style_value.h"
#include "foundation/data/lesson_enums.h"
#include "foundation/data/lesson_type.h"
#include "foundation/data/vehicle_enums.h"
#include "lessons/framework/lesson/task_item.h"
#include "lessons/framework/popups/mode_select_view.h"
#include "lessons/framework/views/minimap_spline_info.h"
#include "vehicle/controls/control_style.h"
#include "vehicle/input/ui_config.h"

namespace vesk {

/// The buttons of the mirror and seat pads.
enum class ModifyBtns { Left = 0, Right = 1, Top = 2, Bottom = 3, Center = 4 };

class LessonScreen {
public:
    /// The controls and buttons of the screen as reported to its window.
    enum class ElementType {
        Throttle = 0,
        Break = 1,
        HandBreak = 2,
        Gear = 3,
        Clutch = 4,
        TurnLight = 5,
        Horn = 6,
        SteerWheel = 7,
        LookLeft = 8,
        LookRight = 9,
        SeatAdjust = 10,
        MirrorAdjust = 11,
        RealviewMirror = 12,
        SmallMap = 13,
        SwitchCamera = 14,
        Pause = 15,
        Resume = 16,
        Quit = 17,
        Restart = 18,
        SwitchToExam = 19,
        SwitchToExercise = 20,
        SwitchToEducation = 21,
        CancelSwitch = 22,
        EduStartTip = 23,
        BasicPracticeFinishBtn = 24,
        HeadLight = 25,
        AutoBack = 26,
        ShowIndicator = 27,
        ChangeLane = 28,
        SceneViewing = 29,
        Invalid = 31,
    };

    /// Set by the window; the screen clears them in its `Release`.
    struct Callbacks {
        std::function<void(ElementType, EventType)> buttonCallback;
        std::function<void(GearEnum)> gearChangeCallback;
        std::function<void(TurnLightState)> lightStateChangeCallback;
        std::function<void(LessonMode)> modeChangeCallback;
        std::function<void(EventType, float)> steerWheelCallback;
        std::function<void(float)> clutchChangeCallback;
        std::function<void(bool)> handBreakPolled;
        std::function<void(bool, ModifyBtns)> rearMirrorModifyCallback;
        std::function<void(ModifyBtns)> seatModifyCallback;
        std::function<void(bool)> showIndicatorCallback;
        std::function<void(bool)> showMinimapCallback;
        std::function<void(int)> routeChangeCallback;
        std::function<void(float)> breakChangeCallback;
        std::function<void(float)> eduPlaySpeedChangeCalback;
        std::function<void(Vec3)> moveCallback;
        std::function<void(float)> zoomCallback;
    };

    virtual ~LessonScreen() = default;
    /// The screen's root element, which its window shows and hides.
    virtual ui::Element* Root() = 0;
    virtual Callbacks& callbacks() = 0;

    virtual void SetUIConfig(std::shared_ptr<UIConfig> config) = 0;
    virtual std::shared_ptr<UIConfig> uiConfig() const = 0;
    virtual void SetModeChapter(LessonMode mode, Chapter chapter, LessonType lesson) = 0;
    virtual void ReStart() = 0;
    virtual void Update() = 0;
    virtual void Release() = 0;
    virtual void ShowCameraAutoBackBtn(bool show) = 0;
    virtual void ShowRouteSelect() = 0;
    virtual void HideK3Minimap() = 0;
    /// The road minimap, made with this data on first use and shown; later data is ignored.
    virtual void ShowK3Minimap(std::vector<animation::Spline> /*splines*/, const MinimapSplineInfo& /*info*/,
                               Handle<scene::SceneObject> /*vehicleTransform*/) {}

    virtual void SetEducationText(const std::string& text) = 0;
    virtual void SetEducationTextAlpha(float alpha) = 0;
    virtual void HideEducationText() = 0;
    /// -1 full left .. 1 full right.
    virtual void SetSteeringWheelRotation(float value) = 0;
    virtual void ShowEduFinishView() = 0;
    /// -1 left, 0 off, 1 right.
    virtual void SetTurnLight(int state) = 0;
    virtual void SetRPGValue(float value) = 0;
    virtual void SetSpeedValue(float value) = 0;
    virtual void ShowGuideOn(ElementType element, int data) = 0;
    virtual void SetPressed(ElementType element, bool animate) = 0;
    virtual void SetHandBreak(bool pulled) = 0;
    virtual void SetGear(GearEnum gear, bool animate) = 0;
    virtual void SetClutch(float value) = 0;
    virtual void SetBreak(float value) = 0;
    virtual void ShowAndSetAttentionText(const std::string& text, ui::Colour colour) = 0;
    virtual void HideAttentionText() = 0;
    virtual void ShowEduBeginTip(bool show) = 0;
    virtual void ShowBasicPracticeFinishBtn() = 0;
    virtual void HideBasicPracticeFinishBtn() = 0;
    virtual void SetCountDown(int seconds) = 0;
    virtual void HideCountDown() = 0;
    virtual void SetScore(int score) = 0;

    /// The side camera's picture, made with the texture of the first call.
    virtual void ShowSideCamera(render::RenderTarget&) {}
    virtual void HideSideCamera() {}
    /// The top camera's picture in the top row; hidden, it is forgotten.
    virtual void ShowTopView() {}
    virtual void HideTopView() {}
    virtual void UpdateTopViewTexture(render::RenderTarget&) {}
    /// The left or right mirror picture at twice its size, or back.
    virtual void SetRearMirrorScaled(bool /*left*/, bool /*scaled*/) {}
    virtual void SetHeadlightVisible(bool) {}
    /// The headlight button lit or not, as a demonstration works the lamps.
    virtual void SetHeadlightLit(bool) {}
    /// The mode popup without the exam choice, with the look of each button and where the choice goes.
    virtual void ShowModeSelectView(const ModeSelectAttitude&, std::function<void(LessonMode)>) {}
    /// The task picker with `tasks`; the picked one's place in the list goes to `callback`.
    virtual void ShowAllTask(const std::vector<TaskItem>& /*tasks*/, std::function<void(int)> /*callback*/) {}
    /// Hides the task picker, its current-task box too.
    virtual void HideTasks() {}
};

}  // namespace vesk
