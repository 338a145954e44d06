#pragma once
/// The driving screen: the root element of the main window's layout. It holds the controls (pedals, gear lever,
/// steering wheel with stalk and horn, handbrake), the gauges, the two button columns under the mirrors, the mirror
/// pictures, the score and the overlays it makes on first use (notice, caption, play speed, count-down, guide rings,
/// finish button, hazard and lights-check buttons). It finds its parts by name at its first layout, applies the
/// lesson's configuration, performs the starting assists of the pedals, turns one-finger drags and two-finger pinches
/// on the free background into camera moves, and reports everything else through its callbacks.

#include <map>
#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "engine/render/render_target.h"
#include "engine/ui/element.h"
#include "lessons/framework/lesson/lesson_screen.h"
#include "lessons/framework/popups/mode_select_view.h"
#include "lessons/framework/popups/paused_view.h"
#include "lessons/framework/screen/badges.h"
#include "lessons/framework/screen/guide_view.h"
#include "lessons/framework/screen/lesson_switch_mode.h"
#include "lessons/framework/screen/task_view.h"
#include "lessons/framework/screen/teaching_overlays.h"

namespace vesk {

namespace ui {
class AttitudeButton2;
class AnimatedContainer;
}  // namespace ui
class ThrottleView;
class BreakView;
class ClutchView;
class GearBoxView;
class SteeringWheelView;
class HandBreakView;
class RearMirrorView;
class RPMGaugeView;
class SpeedGaugeView;
class EmergencyLight;
class ShiDengYiGua;
class SideView;
class TopView;
class KeyRouter;
class RearMirrorModifyView;
class SeatModifyView;
class RouteSelectView;
class SteeringWheelDragger;
class LessonFinish_Education;
class K3MinimapView;

class LessonMainUI : public ui::Element, public LessonScreen, public PausedViewHost {
public:
    static constexpr std::string_view FadeInStyle = "SideButton_Show";
    static constexpr std::string_view FadeOutStyle = "SideButton_Hide";
    static constexpr std::string_view DisabledStyle = "SideButton_Disabled";
    static constexpr std::string_view BasicPracticeFinishUSS = "BasicPracticeFinish";
    static constexpr float ClutchAnimationSpeed = 0.2f;  ///< s for a pedal's full travel
    static constexpr float kPedalTolerance = 0.01f;      ///< of the travel, within which a pedal is left alone
    static constexpr float kBrakeHint = 0.2f;            ///< of the travel, the automatic brake's hint
    static constexpr float kMoveGain = 5;                ///< camera move a panel unit of finger
    static constexpr float kZoomGain = -0.1f;            ///< camera zoom a panel unit of spread

    LessonMainUI();
    ~LessonMainUI() override;

    // LessonScreen.
    ui::Element* Root() override { return this; }
    Callbacks& callbacks() override { return callbacks_; }
    void SetUIConfig(std::shared_ptr<UIConfig> config) override;
    std::shared_ptr<UIConfig> uiConfig() const override { return uiConfig_; }
    void SetModeChapter(LessonMode mode, Chapter chapter, LessonType lesson) override;
    void ReStart() override;
    void Update() override;
    void Release() override;
    void ShowCameraAutoBackBtn(bool show) override;
    void ShowRouteSelect() override;
    void HideK3Minimap() override;
    void ShowK3Minimap(std::vector<animation::Spline> splines, const MinimapSplineInfo& info,
                       Handle<scene::SceneObject> vehicleTransform) override;
    void SetEducationText(const std::string& text) override;
    void SetEducationTextAlpha(float alpha) override;
    void HideEducationText() override;
    /// -1 full left .. 1 full right, as the lesson car gives it.
    void SetSteeringWheelRotation(float value) override;
    void ShowEduFinishView() override;
    void SetTurnLight(int state) override;
    void SetRPGValue(float value) override;
    void SetSpeedValue(float value) override;
    void ShowGuideOn(ElementType element, int data) override;
    void SetPressed(ElementType element, bool animate) override;
    void SetHandBreak(bool pulled) override { SetHandbreak(pulled, false); }
    void SetGear(GearEnum gear, bool animate) override;
    void SetClutch(float value) override;
    void SetBreak(float value) override;
    void ShowAndSetAttentionText(const std::string& text, ui::Colour colour) override;
    void HideAttentionText() override;
    void ShowEduBeginTip(bool show) override;
    void ShowBasicPracticeFinishBtn() override;
    void HideBasicPracticeFinishBtn() override;
    void SetCountDown(int seconds) override;
    void HideCountDown() override;
    void SetScore(int score) override;
    void ShowSideCamera(render::RenderTarget& texture) override;
    void HideSideCamera() override;
    void ShowTopView() override;
    void HideTopView() override;
    void UpdateTopViewTexture(render::RenderTarget& texture) override;

    // The rest of the display.
    void ProcessUIConfig();
    void SetHandbreak(bool pulled, bool animated);
    void SetHeadlightVisible(bool visible) override;
    void SetHeadlightLit(bool on) override;
    void SetRearMirrorScaled(bool left, bool scaled) override;
    void ShowEduPlaySpeedBtn(bool show);
    void ShowPauseUI();
    void OnPauseUIClicked(PausedView::Element item);
    void ShowRearMirrorModify(bool show) override;
    void ShowSeatModify(bool show) override;
    void StartMoveSteeringWheel() override;
    void EndMoveSteeringWheel();
    /// The mode popup without the exam choice.
    void ShowModeSelectView(const ModeSelectAttitude& attitudes, std::function<void(LessonMode)> callback) override;
    void ShowAllTask(const std::vector<TaskItem>& tasks, std::function<void(int)> callback) override;
    void HideTasks() override;
    /// The wheel-turns setting of the chapter in `Context`; off for chapters that have none.
    static bool SteeringRouteShowOfChapter();
    bool GetSteeringRouteShow() override { return SteeringRouteShowOfChapter(); }
    void SetSteeringRouteShow(bool show) override;

    /// Every routed button event passes here: the screen's own reaction, then `buttonCallback`.
    void OnButtonClicked(ElementType element, EventType eventType);
    void AnimateClutchTo(float target);
    void AnimateBreakTo(float target);
    /// The report of a button of the end-of-demonstration popup, by its meta value.
    static ElementType eduFinishElement(int meta);
    /// Milliseconds of a pedal's travel between two values.
    static int pedalMs(float from, float to);

    // What the screen holds, for its window and tests.
    bool isInited() const { return isInited_; }
    int score() const { return score_; }
    bool indicatorVisible() const { return indicatorVisible_; }
    bool minimapVisible() const { return minimapVisible_; }
    bool autoBackVisible() const { return autoBackVisible_; }
    LessonMode lessonMode() const { return lessonMode_; }
    ThrottleView* throttleView() const { return throttleView_.get(); }
    BreakView* breakView() const { return breakView_.get(); }
    ClutchView* clutchView() const { return clutchView_.get(); }
    GearBoxView* gearboxView() const { return gearboxView_.get(); }
    SteeringWheelView* steerWheelView() const { return steerWheelView_.get(); }
    HandBreakView* handBreakView() const { return handBreakView_.get(); }
    LessonSwitchMode* switchMode() const { return switchMode_.get(); }
    AttentionTextView* attentionTextView() const { return attentionTextView_.get(); }
    ScoreView* scoreView() const { return scoreView_.get(); }
    HeadLightView* headLightView() const { return headLightView_.get(); }
    EduBeginTip* eduBeginTip() const { return eduBeginTip_.get(); }
    PlaySpeedView* playSpeedView() const { return playSpeedView_.get(); }
    EducationTextView* educationText() const { return educationTextViewInner_.get(); }
    CountDownView* countDownView() const { return countDownView_.get(); }
    ui::AnimatedContainer* topContainer() const;
    ui::AttitudeButton2* basicPracticeFinishBtn() const;
    EmergencyLight* emergencyLight() const { return emergencyLight_.get(); }
    ShiDengYiGua* shiDengYiGua() const { return shiDengYiGua_.get(); }
    RearMirrorView* rearMirror(bool left) const { return left ? rearMirrorLeft_.get() : rearMirrorRight_.get(); }
    CachedGuide* cachedGuide() const { return cachedGuide_.get(); }
    PausedView* pausedView() const { return pausedView_.get(); }
    LessonFinish_Education* eduFinishView() const { return eduFinishView_.get(); }
    RearMirrorModifyView* rearMirrorModify() const;
    SeatModifyView* seatModify() const;
    RouteSelectView* routeSelect() const;
    K3MinimapView* k3Minimap() const { return k3Minimap_.get(); }
    bool clutchAnimating() const;
    bool breakAnimating() const;

private:
    void init();
    void findElements();
    void routeEvents();
    void routeClick(ui::Element* element, ElementType type, bool stop = true);
    void isolate(ui::Element* element, std::initializer_list<ui::PointerEventType> types);
    void onIndicatorToggle();
    void onMinimapToggle();
    void startingAssist();
    void AnimateGearToOne();
    void AnimateHandbreakUnpolled();
    void onEmergencyLightStateChanged(bool enabled);
    void onShiDengYiGuaStateChanged(bool enabled);
    void updateHazardLamps();
    ui::AnimatedContainer& ensureTopContainer();
    void watchRowSize(ui::Element& item);
    ui::Element* guideTarget(ElementType element, int data) const;
    void pointerDown(ui::PointerEvent& e);
    void pointerMove(ui::PointerEvent& e);
    void pointerEnd(ui::PointerEvent& e, std::string_view what);

    Callbacks callbacks_;
    std::shared_ptr<UIConfig> uiConfig_;
    bool needProcessUIConfig_ = false;
    bool isInited_ = false;
    Chapter chapter_ = Chapter::K2;
    LessonType lesson_ = static_cast<LessonType>(0);
    LessonMode lessonMode_ = LessonMode::Exercise;
    int score_ = -1;
    bool autoBackVisible_ = false;
    bool indicatorVisible_ = false;
    bool minimapVisible_ = false;
    bool backPressed_ = false;
    std::map<int, Vec2> points_;
    float preDistance_ = -1;
    Handle<ui::ValueAnimation> clutchAnimation_, breakAnimation_;

    // From the layout.
    Handle<ui::Element> root_, controllerContainer_;
    Handle<ThrottleView> throttleView_;
    Handle<BreakView> breakView_;
    Handle<ClutchView> clutchView_;
    Handle<GearBoxView> gearboxView_;
    Handle<SteeringWheelView> steerWheelView_;
    Handle<HandBreakView> handBreakView_;
    Handle<ui::Element> rightButtons_, realviewMirror_, smallMap_, switchCamera_, pause_;
    Handle<ui::Element> leftButtonContainer_, autoBack_, showIndicator_, showMinimap_, changeLane_, sceneViewing_,
        switchToExam_;
    Handle<ui::Element> lookLeft_, lookRight_, headlight_;
    Handle<LessonSwitchMode> switchMode_;
    Handle<AttentionTextView> attentionTextView_;
    Handle<RPMGaugeView> rpmGaugeView_;
    Handle<SpeedGaugeView> speedGaugeView_;
    Handle<RearMirrorView> rearMirrorLeft_, rearMirrorRight_;
    std::unique_ptr<HeadLightView> headLightView_;
    std::unique_ptr<ScoreView> scoreView_;

    // Made on first use.
    Handle<EduBeginTip> eduBeginTip_;
    Handle<PlaySpeedView> playSpeedView_;
    Handle<ui::Element> topContainerInner_;
    Handle<EducationTextView> educationTextViewInner_;
    Handle<CountDownView> countDownView_;
    Handle<ui::Element> basicPracticeFinishBtn_;
    Handle<SideView> sideCameraView_;
    Handle<TopView> topView_;
    std::unique_ptr<CachedGuide> cachedGuide_;
    Handle<EmergencyLight> emergencyLight_;
    Handle<ShiDengYiGua> shiDengYiGua_;
    Handle<PausedView> pausedView_;
    Handle<K3MinimapView> k3Minimap_;
    Handle<ui::Element> rearMirrorModify_, seatModify_, routeSelect_;
    Handle<ModeSelectView> modeSelectView_;
    Handle<ui::TaskView> taskView_;
    Handle<LessonFinish_Education> eduFinishView_;
    std::unique_ptr<SteeringWheelDragger> dragger_;

    std::unique_ptr<KeyRouter> keys_;
    Connection layout_, escape_;
    Connections rowSizes_;
    Connections handlers_;
};

}  // namespace vesk
