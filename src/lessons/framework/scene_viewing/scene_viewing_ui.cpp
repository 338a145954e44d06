/*
 * Builds the viewer's controls and passes their events on through the callbacks that the window
 * sets. Pointers that reach the screen itself are tracked in points_: one finger reports drags,
 * two fingers in the top view report a zoom. Values set from code go through SwitchViewModeTo and
 * SetHightValue, whose flags keep them from being reported back as the user's input. Release drops
 * the callbacks and connections.
 */
#include "lessons/framework/scene_viewing/scene_viewing_ui.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/panel.h"
#include "engine/ui/widgets/label.h"
#include "vehicle/controls/control_style.h"

namespace vesk {

namespace {
constexpr ui::Colour kSwitchSelected{50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1};
constexpr ui::Colour kWhite{1, 1, 1, 1};
}  // namespace

SceneViewingUI::SceneViewingUI() : ElementBase(true, true, "SceneViewingUI") {
    addClass(RootUSS);

    returnBtn_ = &make<ui::CommonButton>("返回");
    returnBtn_->setName("ReturnBtn");
    returnBtn_->addClass(ReturnBtnUSS);
    returnBtn_->addClass(CommonBtnUSS);
    auto& back = returnBtn_->insert(0, std::make_unique<ui::Element>());
    back.addClass(ReturnIconUSS);
    // The icon lets presses through, so that they land on the button.
    back.setPickingMode(ui::PickingMode::Ignore);
    returnBtn_->clickCallback = [this] {
        log::info("{} clicked.", "ReturnBtn");
        invokeSlot(clickCallback, Elements::ReturnBtn);
    };

    joystick_ = &make<JoyStick>();
    joystick_->setName("JoyStic");
    // The lambda looks up this screen's callback at each event, so the window may set or clear it
    // after construction.
    joystick_->pressCallback = [this](bool pressed) { invokeSlot(pressCallback, pressed); };
    joystick_->directionChangeCallback = [this](float angle, float strength) {
        invokeSlot(directionChangeCallback, angle, strength);
    };

    sliderRoot_ = &make<ui::Element>();
    sliderRoot_->setName("HeightSlider");
    sliderRoot_->addClass(SliderUSS);
    auto& label = sliderRoot_->make<ui::Label>("高度");
    label.addClass(SliderLabelUSS);
    label.setPickingMode(ui::PickingMode::Ignore);
    slider_ = &sliderRoot_->make<ui::SettingSlider>();
    slider_->setName("Slider");
    slider_->addClass("HeightSlider_Slider");
    slider_->setDirection(ui::SliderDirection::Vertical);
    slider_->setRange(0, kSliderMax);
    connections_ += slider_->valueChanged.connect([this](float v) {
        if (!settingHeight_) invokeSlot(heightChangeCallback, v);
    });
    // The slider's frame takes presses, so that a press beside the track turns no view.
    connections_ += sliderRoot_->on(ui::PointerEventType::Down, [](ui::PointerEvent& e) { e.stopPropagation(); });

    modeSwitchBtn_ = &make<ui::ToggleButton2>("上帝视角", kSwitchSelected, kWhite, "第一视角", kSwitchSelected, kWhite);
    modeSwitchBtn_->setName("ModeSwitch");
    modeSwitchBtn_->addClass(ModeSwitchBtnUSS);
    modeSwitchBtn_->stateChangeCallback = [this](bool open) {
        // A change made by SwitchViewModeTo is not a user's choice and is not reported.
        if (settingMode_) return;
        log::info("State changed to: {}", open);
        invokeSlot(ViewModeChangeCallback, open ? SceneViewMode::GodView : SceneViewMode::FirstPersion);
    };
    // Keeps a press on the switch from also starting a drag in OnPointerDown.
    connections_ += modeSwitchBtn_->on(ui::PointerEventType::Down, [](ui::PointerEvent& e) { e.stopPropagation(); });
}

// Brings the switch, the stick and the slider in line with `mode` without calling
// ViewModeChangeCallback. Any mode but first person, Invalid included, hides the stick and the
// slider.
void SceneViewingUI::SwitchViewModeTo(SceneViewMode mode) {
    settingMode_ = true;
    modeSwitchBtn_->setOpened(mode == SceneViewMode::GodView);
    settingMode_ = false;
    curViewMode_ = mode;
    bool firstPerson = mode == SceneViewMode::FirstPersion;
    controls::show(*joystick_, firstPerson);
    controls::show(*sliderRoot_, firstPerson);
}

// Takes a slider value from 0 to kSliderMax, not metres.
void SceneViewingUI::SetHightValue(float h) {
    settingHeight_ = true;
    slider_->SetValueWithoutNotify(h);
    settingHeight_ = false;
}

void SceneViewingUI::Reset() {
    // A finger lifted while the screen was hidden could otherwise stay in the map and make the
    // next one-finger drag count as a pinch.
    points_.clear();
}

void SceneViewingUI::OnPointerDown(ui::PointerEvent& e) {
    pointerDown_ = true;
    pointPos_ = e.localPosition();
    // Each new finger starts the pinch afresh, so a distance from an earlier pair gives no jump in
    // zoom.
    preDistance_ = kNoDistance;
    // Pinches use `position`, drags use `localPosition()`; the two are kept apart in points_ and
    // pointPos_.
    points_[e.pointerId] = e.position;
    log::info("Zoom pointer down, pt id: {}, pt count: {}", e.pointerId, points_.size());
}

void SceneViewingUI::OnPointerMove(ui::PointerEvent& e) {
    if (points_.contains(e.pointerId)) points_[e.pointerId] = e.position;
    if (!pointerDown_) return;
    // A drag reports the step since the last event, not the way from the press.
    if (points_.size() == 1) {
        Vec2 local = e.localPosition();
        Vec2 delta = local - pointPos_;
        pointPos_ = local;
        invokeSlot(moveCallback, Vec3{delta.x, delta.y, 0});
        log::info("position: ({}, {})", local.x, local.y);
    } else if (points_.size() == 2 && curViewMode_ == SceneViewMode::GodView) {
        Vec2 a = points_.begin()->second, b = std::next(points_.begin())->second;
        float d = glm::length(a - b);
        // The first move of a pair just records the distance. After that, fingers going from 200
        // to 250 apart give (200 - 250) * 0.1 = -5: spreading is negative and lowers the top
        // camera, closing is positive and raises it.
        if (preDistance_ != kNoDistance) {
            float zoom = (preDistance_ - d) * kZoomPerUnit;
            invokeSlot(ZoomCallback, zoom, (a + b) * 0.5f);
            log::info("Zoom diff: {}", zoom);
        }
        preDistance_ = d;
    }
}

void SceneViewingUI::OnPointerUp(ui::PointerEvent& e) {
    // Lifting either of two fingers ends the gesture. The one left moves nothing until the next
    // press, since pointPos_ may hold the other finger's place and would make the view jump.
    pointerDown_ = false;
    if (points_.erase(e.pointerId)) log::info("Zoom point up, pt id: {}, point count: {}", e.pointerId, points_.size());
}

void SceneViewingUI::OnPointerCancel(ui::PointerEvent& e) {
    if (points_.erase(e.pointerId))
        log::info("Zoom point cancel, pt id: {}, point count: {}", e.pointerId, points_.size());
}

void SceneViewingUI::Init() {
    ElementBase::Init();
    // Just notes the press; the window collects it with TakeBackPressed in its Update. A press
    // while the screen is hidden leaves false.
    if (auto* p = panel()) escape_ = p->escapePressed.connect([this] { backPressed_ = visibleInHierarchy(); });
}

void SceneViewingUI::Release() {
    escape_.disconnect();
    pressCallback = nullptr;
    directionChangeCallback = nullptr;
    moveCallback = nullptr;
    clickCallback = nullptr;
    ViewModeChangeCallback = nullptr;
    ZoomCallback = nullptr;
    heightChangeCallback = nullptr;
    if (joystick_) joystick_->Release();
    if (returnBtn_) returnBtn_->clickCallback = nullptr;
    connections_.clear();
}

}  // namespace vesk
