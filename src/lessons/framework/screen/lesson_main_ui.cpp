/*
 * Ties the driving screen's layout to the views that work it. The first layout pass runs init(),
 * which looks up the elements, wires the events and applies any configuration or score that came
 * earlier. From then on the owner pushes values in through the setters and calls Update() each
 * frame, which also acts on a Back press noted since the last one. Almost everything is held by
 * handle and checked before use, so a layout that lacks a part still works without it. Release()
 * cuts the input first, then releases the views and empties the handles.
 */
#include "lessons/framework/screen/lesson_main_ui.h"
#include "lessons/framework/views/k3_minimap_view.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/ui/panel.h"
#include "engine/ui/widgets/label.h"
#include "foundation/data/context.h"
#include "foundation/settings/local_data.h"
#include "foundation/ui/animated_row.h"
#include "foundation/ui/attitude_button.h"
#include "lessons/framework/popups/rear_mirror_modify_view.h"
#include "lessons/framework/popups/route_select_view.h"
#include "lessons/framework/popups/steering_wheel_dragger.h"
#include "lessons/framework/results/lesson_finish_education.h"
#include "vehicle/controls/display_views.h"
#include "vehicle/controls/gauge_view.h"
#include "vehicle/controls/gear_box_view.h"
#include "vehicle/controls/hand_break_view.h"
#include "vehicle/controls/key_router.h"
#include "vehicle/controls/light_buttons.h"
#include "vehicle/controls/pedal_views.h"
#include "vehicle/controls/steering_wheel_view.h"

namespace vesk {

namespace {
constexpr std::string_view kHazardCaption = "双闪";
constexpr std::string_view kLightCaptionUSS = "dash-caption";

// Looks for the named holder, then for an element called "Root" inside it, and casts that to the
// wanted view. A missing parent, holder or root, or a root of another type, gives an empty handle.
template <class T>
Handle<T> rootOf(ui::Element* parent, std::string_view name) {
    auto* holder = parent ? parent->find(name) : nullptr;
    auto* r = holder ? holder->find("Root") : nullptr;
    return Handle<T>(dynamic_cast<T*>(r));
}
// Unlike rootOf(), casts the named element itself, with no inner "Root".
template <class T>
Handle<T> named(ui::Element* parent, std::string_view name) {
    return Handle<T>(dynamic_cast<T*>(parent ? parent->find(name) : nullptr));
}
void showIf(ui::Element* e, bool shown) {
    if (e) controls::show(*e, shown);
}
}  // namespace

// Nothing is looked up here: the work waits for the first geometry change. Up, Cancel and Leave
// all end in pointerEnd() with their own name, so a touch that is cancelled or slides off is ended
// just as a lifted one is.
LessonMainUI::LessonMainUI() : Element("LessonMainUI") {
    layout_ = geometryChanged.connect([this](const render::Rect&, const render::Rect&) { init(); });
    handlers_ += on(ui::PointerEventType::Down, [this](ui::PointerEvent& e) { pointerDown(e); });
    handlers_ += on(ui::PointerEventType::Move, [this](ui::PointerEvent& e) { pointerMove(e); });
    handlers_ += on(ui::PointerEventType::Up, [this](ui::PointerEvent& e) { pointerEnd(e, "Up"); });
    handlers_ += on(ui::PointerEventType::Cancel, [this](ui::PointerEvent& e) { pointerEnd(e, "Cancel"); });
    handlers_ += on(ui::PointerEventType::Leave, [this](ui::PointerEvent& e) { pointerEnd(e, "Leave"); });
}

LessonMainUI::~LessonMainUI() = default;

// Null both when there is no container and when the element is of another type.
ui::AnimatedContainer* LessonMainUI::topContainer() const {
    return dynamic_cast<ui::AnimatedContainer*>(topContainerInner_.get());
}

ui::AttitudeButton2* LessonMainUI::basicPracticeFinishBtn() const {
    return dynamic_cast<ui::AttitudeButton2*>(basicPracticeFinishBtn_.get());
}

// Before init() there are no views to configure, so the config is only kept and flagged. If
// several arrive by then, the last one is applied. Later ones take effect at once.
void LessonMainUI::SetUIConfig(std::shared_ptr<UIConfig> config) {
    uiConfig_ = std::move(config);
    if (isInited_)
        ProcessUIConfig();
    else
        needProcessUIConfig_ = true;
}

// Searches from the outside in: the root and the button containers come first because the later
// lookups run inside them. With a container missing, the lookups inside it give empty handles
// instead of failing.
void LessonMainUI::findElements() {
    root_ = Handle<ui::Element>(find("Root"));
    auto* root = root_.get();
    controllerContainer_ = Handle<ui::Element>(root ? root->find("ControllerContainer") : nullptr);
    auto* controllers = controllerContainer_.get();
    throttleView_ = rootOf<ThrottleView>(controllers, "Throttle");
    breakView_ = rootOf<BreakView>(controllers, "Break");
    clutchView_ = rootOf<ClutchView>(controllers, "Clutch");
    gearboxView_ = rootOf<GearBoxView>(controllers, "GearBox");
    steerWheelView_ = rootOf<SteeringWheelView>(root, "SteeringWheel");
    handBreakView_ = rootOf<HandBreakView>(root, "HandBreak");
    rightButtons_ = Handle<ui::Element>(find("RightButtons"));
    auto* right = rightButtons_.get();
    realviewMirror_ = named<ui::Element>(right, "RealviewMirror");
    smallMap_ = named<ui::Element>(right, "SmallMap");
    switchCamera_ = named<ui::Element>(right, "SwitchCamera");
    pause_ = named<ui::Element>(right, "Pause");
    leftButtonContainer_ = Handle<ui::Element>(find("LeftButtons"));
    auto* left = leftButtonContainer_.get();
    autoBack_ = named<ui::Element>(left, "TurnBack");
    showIndicator_ = named<ui::Element>(left, "ShowIndicator");
    showMinimap_ = named<ui::Element>(left, "ShowMinimap");
    changeLane_ = named<ui::Element>(left, "ChangeLane");
    sceneViewing_ = named<ui::Element>(left, "SceneViewing");
    switchToExam_ = named<ui::Element>(left, "SwitchToExam");
    lookLeft_ = named<ui::Element>(this, "LookLeft");
    lookRight_ = named<ui::Element>(this, "LookRight");
    headlight_ = named<ui::Element>(this, "HeadLight");
    switchMode_ = rootOf<LessonSwitchMode>(this, "LessonSwitchMode");
    attentionTextView_ = rootOf<AttentionTextView>(this, "AttentionText");
    rpmGaugeView_ = rootOf<RPMGaugeView>(this, "RPMGaugeView");
    speedGaugeView_ = rootOf<SpeedGaugeView>(this, "SpeedGaugeView");
    // A mirror handle that is already filled is kept, while the others are looked up afresh.
    if (!rearMirrorLeft_) rearMirrorLeft_ = named<RearMirrorView>(this, "RearMirrorLeft");
    if (!rearMirrorRight_) rearMirrorRight_ = named<RearMirrorView>(this, "RearMirrorRight");
    // Missing parts are only logged, and the screen carries on. The list covers the main parts, so
    // a missing button such as "Pause" gives no message.
    for (auto [name, present] :
         {std::pair{"Root", root != nullptr}, std::pair{"ControllerContainer", controllers != nullptr},
          std::pair{"Throttle", throttleView_.get() != nullptr}, std::pair{"RightButtons", right != nullptr},
          std::pair{"LeftButtons", left != nullptr}, std::pair{"HeadLight", headlight_.get() != nullptr},
          std::pair{"LessonSwitchMode", switchMode_.get() != nullptr},
          std::pair{"AttentionText", attentionTextView_.get() != nullptr},
          std::pair{"Score", find("Score") != nullptr}})
        if (!present) log::error("The driving screen's layout has no \"{}\".", name);
}

// Runs once, on the first layout, since it disconnects the signal that called it. The order
// matters: elements are found before events are routed to them, and the headlight and score
// wrappers exist before the waiting config is applied.
void LessonMainUI::init() {
    layout_.disconnect();
    findElements();
    routeEvents();
    // Puts the wheel back at the position kept in the local settings.
    if (auto* wheel = steerWheelView_.get()) controls::setTranslate(*wheel, LocalData::Instance().SteeringWheelPos());
    if (auto* h = headlight_.get()) {
        headLightView_ = std::make_unique<HeadLightView>(*h);
        // Hidden until a config asks for it; ProcessUIConfig() further down may show it again.
        headLightView_->visible(false);
    }
    if (auto* m = switchMode_.get()) m->Hide();
    if (auto* a = attentionTextView_.get()) a->visible(false);
    if (auto* s = find("Score")) {
        scoreView_ = std::make_unique<ScoreView>(*s);
        scoreView_->visible(false);
        // Parks the hidden badge above its place before a waiting score can start the drop.
        scoreView_->setPositionToTop();
        // SetScore() may have run before the badge existed; the value it kept is shown now. A
        // negative one counts as no score.
        if (score_ >= 0) scoreView_->SetScore(score_);
    }
    try {
        if (auto* m = rearMirrorLeft_.get()) m->SetBackground(Context::LeftMirror());
        if (auto* m = rearMirrorRight_.get()) m->SetBackground(Context::RightMirror());
    } catch (const std::exception& e) {
        // Without a drawing context there are no mirror pictures; the rest of the screen works.
        log::error("The mirror pictures: {}", e.what());
    }
    // Comes after the default hiding above, so that the config has the last word on what is
    // visible. The flag is cleared because from here on SetUIConfig() applies configs directly.
    if (needProcessUIConfig_) {
        needProcessUIConfig_ = false;
        ProcessUIConfig();
    }
    HideBasicPracticeFinishBtn();
    if (auto* menu = pausedView_.get()) controls::show(*menu, false);
    autoBackVisible_ = true;
    isInited_ = true;
    // The Back signal and the key bindings hang on the panel, so without one the screen works by
    // touch alone. A Back press is only noted here and acted on in Update().
    if (auto* p = panel()) {
        // Back counts only while the screen is up: not behind the scene viewer or the result.
        escape_ = p->escapePressed.connect([this] { backPressed_ = visibleInHierarchy(); });
        keys_ = std::make_unique<KeyRouter>(*p, *this);
        // The keys name the same elements that findElements() looks up, so renaming one in the
        // layout means changing it here too.
        keys_->bindTap("L", "HeadLight");
        keys_->bindTap("V", "SwitchCamera");
        keys_->bindTap("Z", "LookLeft");
        keys_->bindTap("X", "LookRight");
    }
}

// Brings the whole screen into line with the config. It can run again for each new config, so it
// sets both the shown and the hidden case of the layout's parts. With a null config it returns at
// once and the screen stays as it was.
void LessonMainUI::ProcessUIConfig() {
    const UIConfig* c = uiConfig_.get();
    if (!c) return;
    if (auto* h = handBreakView_.get()) h->SetPolled(c->handBreakPolled, false, false);
    if (auto* g = gearboxView_.get()) {
        // The type goes in before the gear, so that the gear is set on the kind of box the config
        // asks for. The gear is placed without animation.
        g->SetType(c->gearType, c->manualGearType);
        g->SetGear(c->gear, false);
    }
    if (auto* b = breakView_.get()) {
        b->SetGearType(c->gearType);
        // The config's brake value is used only with an automatic gearbox; otherwise the pedal
        // keeps the value it has.
        if (c->gearType == GearType::Auto) b->SetValue(c->carBreak, false);
    }
    if (auto* cl = clutchView_.get()) {
        cl->SetValue(c->clutch, false);
        // The pedal is shown or hidden through its parent, so whatever else lies in that parent
        // goes with it.
        showIf(cl->parent(), c->showClutchView);
    }
    if (auto* g = speedGaugeView_.get()) g->setVisible(c->showSpeedAndRPMPanel);
    if (auto* g = rpmGaugeView_.get()) g->setVisible(c->showSpeedAndRPMPanel);
    showIf(lookLeft_.get(), c->showLeftRightLookIcon);
    showIf(lookRight_.get(), c->showLeftRightLookIcon);
    if (headLightView_) headLightView_->visible(c->showHeadlight);
    showIf(switchCamera_.get(), c->showSwitchCamera);
    // Comes from the learner's saved choice for the chapter, not from the config.
    if (auto* w = steerWheelView_.get()) w->ShowTurnInfo(SteeringRouteShowOfChapter());
    if (auto* b = showIndicator_.get()) {
        controls::show(*b, c->showIndicatorIcon);
        // The config's state is taken over only when the icon is shown. With the icon hidden,
        // indicatorVisible_ and the button's style keep their earlier values. The minimap button
        // below follows the same rule.
        if (c->showIndicatorIcon) {
            indicatorVisible_ = c->indicatorVisible;
            b->enableClass(DisabledStyle, !indicatorVisible_);
        }
    }
    if (auto* b = showMinimap_.get()) {
        controls::show(*b, c->showMinimapIcon);
        if (c->showMinimapIcon) {
            minimapVisible_ = c->minimapVisible;
            b->enableClass(DisabledStyle, !minimapVisible_);
        }
    }
    showIf(changeLane_.get(), c->showRouteSelectIcon);
    showIf(sceneViewing_.get(), c->showSceneViewIcon);
    ShowEduPlaySpeedBtn(c->showEduPlaySpeedBtn);
    showIf(rearMirrorLeft_.get(), c->showRearMirrorUI);
    showIf(rearMirrorRight_.get(), c->showRearMirrorUI);
    showIf(controllerContainer_.get(), c->showDrivingControls);
    showIf(steerWheelView_.get(), c->showDrivingControls);
    // Made on first demand. The handle test keeps a second config from adding another button. The
    // same holds for the button made below.
    if (c->showEmergencyLightBtn && !emergencyLight_) {
        auto& e = make<EmergencyLight>();
        e.setName("EmergencyLight");
        auto& caption = e.make<ui::Label>(std::string(kHazardCaption));
        caption.addClass(kLightCaptionUSS);
        e.stateChangeCallback = [this](bool on) { onEmergencyLightStateChanged(on); };
        emergencyLight_ = Handle<EmergencyLight>(&e);
    }
    if (c->showShiDengYiGuaBtn && !shiDengYiGua_) {
        auto& e = make<ShiDengYiGua>();
        e.setName("ShiDengYiGua");
        e.stateChangeCallback = [this](bool on) { onShiDengYiGuaStateChanged(on); };
        shiDengYiGua_ = Handle<ShiDengYiGua>(&e);
    }
}

// Goes by Context::selectedChapter, not by the chapter_ given to SetModeChapter(). Chapters
// without a setting of their own give false.
bool LessonMainUI::SteeringRouteShowOfChapter() {
    auto& s = LocalData::Instance();
    switch (Context::selectedChapter) {
        case Chapter::BasicPractice: return s.ShowSteeringRouteInfoBasicPractice();
        case Chapter::K2: return s.ShowSteeringRouteInfoK2();
        case Chapter::K3: return s.ShowSteeringRouteInfoK3();
        case Chapter::AdvancedPractice: return s.ShowSteeringRouteInfoAdvancedPractice();
        case Chapter::B2K2: return s.ShowSteeringRouteInfoB2K2();
        case Chapter::B2K3: return s.ShowSteeringRouteInfoB2K3();
        default: return false;
    }
}

// The counterpart of SteeringRouteShowOfChapter(); the two switches must list the same chapters,
// or a choice would be saved and not read back. For a chapter without a setting the wheel still
// changes, but nothing is saved, and the next config turns the information off again.
void LessonMainUI::SetSteeringRouteShow(bool show) {
    auto& s = LocalData::Instance();
    switch (Context::selectedChapter) {
        case Chapter::BasicPractice: s.SetShowSteeringRouteInfoBasicPractice(show); break;
        case Chapter::K2: s.SetShowSteeringRouteInfoK2(show); break;
        case Chapter::K3: s.SetShowSteeringRouteInfoK3(show); break;
        case Chapter::AdvancedPractice: s.SetShowSteeringRouteInfoAdvancedPractice(show); break;
        case Chapter::B2K2: s.SetShowSteeringRouteInfoB2K2(show); break;
        case Chapter::B2K3: s.SetShowSteeringRouteInfoB2K3(show); break;
        default: break;
    }
    if (auto* w = steerWheelView_.get()) w->ShowTurnInfo(show);
}

// The values are kept as well as passed on, because the pause menu may not exist yet.
void LessonMainUI::SetModeChapter(LessonMode mode, Chapter chapter, LessonType lesson) {
    lessonMode_ = mode;
    chapter_ = chapter;
    lesson_ = lesson;
    if (auto* menu = pausedView_.get()) menu->SetModeChapter(mode, chapter, lesson);
}

// Returns the controls to their starting state for another run on the same screen. The elements,
// the connections and the config all stay, so init() is not needed again.
void LessonMainUI::ReStart() {
    if (auto* g = gearboxView_.get()) g->ReStart();
    if (auto* c = clutchView_.get()) c->ReStart();
    if (auto* b = breakView_.get()) b->ReStart();
    if (auto* w = steerWheelView_.get()) w->ReStart();
    if (auto* h = handBreakView_.get()) h->ReStart();
    if (headLightView_) headLightView_->ReStart();
    // Hides the badge only; score_ keeps its value, and the next SetScore() drops the badge in
    // again.
    if (scoreView_) scoreView_->ReStart();
    HideEducationText();
    // The route is chosen before driving off, and a new run starts back at the start.
    if (auto* b = changeLane_.get()) b->removeClass(FadeOutStyle);
    // A new run starts on the bare screen: an adjuster left open as the last one ended (its result came up over
    // it) would lie there unseen and take every touch.
    if (auto* pad = rearMirrorModify_.get(); pad && controls::shown(*pad)) ShowRearMirrorModify(false);
    ShowSeatModify(false);
    // Ends a wheel drag still in progress, so that it does not carry over into the new run.
    if (dragger_) dragger_->End();
}

// Called once per frame. Back is handled first, then the keys, the wheel, the pause menu and the
// minimap get their turn.
void LessonMainUI::Update() {
    // Reading the flag also clears it, so one press acts once, and two presses within a frame
    // count as one. A press made while the screen was hidden has set the flag to false and does
    // nothing here.
    if (std::exchange(backPressed_, false)) {
        // Over the demonstration's finish Back is its way out; a pause menu over it would hide every way out.
        if (auto* finish = eduFinishView_.get(); finish && finish->visibleInHierarchy())
            invokeSlot(finish->buttonCallback, 0);  // its first button, 退出
        else
            OnButtonClicked(ElementType::Pause, EventType::Click);
    }
    float dt = Clock::main().deltaTime();
    if (keys_) keys_->update(dt);
    if (auto* w = steerWheelView_.get()) w->Update(dt);
    if (auto* menu = pausedView_.get()) menu->Update();
    if (auto* map = k3Minimap_.get()) map->Update();
}

// Takes the screen apart in two passes: first each view is released, then the handles are emptied.
// Accessors such as basicPracticeFinishBtn() read those handles, so emptying one early would skip
// its view's Release(). Afterwards the plain setters find nothing to act on and return.
void LessonMainUI::Release() {
    callbacks_ = {};
    // The pointer handlers and the Back connection call into this object, so they go before the
    // views they would reach.
    handlers_.clear();
    escape_.disconnect();
    rowSizes_.clear();
    keys_.reset();
    uiConfig_.reset();
    // The pedal animations are stopped while the pedals are still there, before either view is
    // released.
    for (auto* a : {clutchAnimation_.get(), breakAnimation_.get()})
        if (a) a->stop();
    if (auto* v = throttleView_.get()) v->Release();
    if (auto* v = breakView_.get()) v->Release();
    if (auto* v = gearboxView_.get()) v->Release();
    if (auto* v = steerWheelView_.get()) v->Release();
    if (auto* v = clutchView_.get()) v->Release();
    if (auto* v = handBreakView_.get()) v->Release();
    if (auto* v = switchMode_.get()) v->Release();
    if (headLightView_) headLightView_->Release();
    if (auto* v = eduBeginTip_.get()) v->Release();
    if (auto* v = attentionTextView_.get()) v->Release();
    if (auto* v = rpmGaugeView_.get()) v->Release();
    if (auto* v = speedGaugeView_.get()) v->Release();
    if (auto* v = basicPracticeFinishBtn()) v->Release();
    if (auto* v = countDownView_.get()) v->Release();
    if (auto* v = rearMirrorLeft_.get()) v->Release();
    if (auto* v = rearMirrorRight_.get()) v->Release();
    if (auto* v = playSpeedView_.get()) v->Release();
    // This one is owned through a pointer, not a handle: it releases its idle rings here and is
    // destroyed further down.
    if (cachedGuide_) cachedGuide_->Release();
    if (auto* v = educationTextViewInner_.get()) v->Release();
    if (auto* v = emergencyLight_.get()) v->Release();
    if (auto* v = shiDengYiGua_.get()) v->Release();
    if (scoreView_) scoreView_->Release();
    if (auto* v = pausedView_.get()) v->Release();
    if (auto* v = rearMirrorModify()) v->Release();
    if (auto* v = seatModify()) v->Release();
    if (auto* v = routeSelect()) v->Release();
    if (auto* v = modeSelectView_.get()) v->Release();
    if (auto* v = eduFinishView()) v->Release();
    eduFinishView_.reset();
    dragger_.reset();
    pausedView_.reset();
    rearMirrorModify_.reset();
    seatModify_.reset();
    routeSelect_.reset();
    modeSelectView_.reset();
    headLightView_.reset();
    scoreView_.reset();
    cachedGuide_.reset();
    throttleView_.reset();
    breakView_.reset();
    gearboxView_.reset();
    steerWheelView_.reset();
    clutchView_.reset();
    handBreakView_.reset();
    switchMode_.reset();
    eduBeginTip_.reset();
    attentionTextView_.reset();
    rpmGaugeView_.reset();
    speedGaugeView_.reset();
    basicPracticeFinishBtn_.reset();
    countDownView_.reset();
    rearMirrorLeft_.reset();
    rearMirrorRight_.reset();
    playSpeedView_.reset();
    topContainerInner_.reset();
    educationTextViewInner_.reset();
    emergencyLight_.reset();
    shiDengYiGua_.reset();
    sideCameraView_.reset();
    topView_.reset();
    // These are plain layout elements with no Release() call of their own in the first pass, so
    // letting go of the handles is enough.
    for (auto* h : {&root_, &controllerContainer_, &rightButtons_, &realviewMirror_, &smallMap_, &switchCamera_,
                    &pause_, &leftButtonContainer_, &autoBack_, &showIndicator_, &showMinimap_, &changeLane_,
                    &sceneViewing_, &switchToExam_, &lookLeft_, &lookRight_, &headlight_})
        h->reset();
}

// --- Plain setters ---

void LessonMainUI::SetSteeringWheelRotation(float value) {
    // The lesson car gives the steering, -1 full left .. 1 full right.
    if (auto* w = steerWheelView_.get()) w->setRotation(value);
}

// Only the sign counts: -1 gives left, 0 off, and 1 or 3 right.
void LessonMainUI::SetTurnLight(int state) {
    auto* w = steerWheelView_.get();
    if (!w) return;
    TurnLightState s = state < 0 ? TurnLightState::Left : state > 0 ? TurnLightState::Right : TurnLightState::Off;
    w->SetTurnLightState(s);
}

void LessonMainUI::SetGear(GearEnum gear, bool animate) {
    if (auto* g = gearboxView_.get()) g->SetGear(gear, animate);
}

// Takes its animation choice from the caller, while ProcessUIConfig() sets the lever without
// animation.
void LessonMainUI::SetHandbreak(bool pulled, bool animated) {
    if (auto* h = handBreakView_.get()) h->SetPolled(pulled, animated, false);
}

// Passes the value straight to the pedal; without a clutch view it is dropped, not kept for later.
// The brake and the two gauges below work the same way.
void LessonMainUI::SetClutch(float value) {
    if (auto* c = clutchView_.get()) c->SetValue(value, false);
}

void LessonMainUI::SetBreak(float value) {
    if (auto* b = breakView_.get()) b->SetValue(value, false);
}

void LessonMainUI::SetRPGValue(float value) {
    if (auto* g = rpmGaugeView_.get()) g->setValue(value);
}

void LessonMainUI::SetSpeedValue(float value) {
    if (auto* g = speedGaugeView_.get()) g->setValue(value);
}

// Kept even when there is no badge yet: a 100 set before the first layout waits in score_ until
// init() shows it.
void LessonMainUI::SetScore(int score) {
    score_ = score;
    if (scoreView_) scoreView_->SetScore(score);
}

// Works only once init() has made the headlight wrapper. Unlike the score, an earlier call is not
// remembered.
void LessonMainUI::SetHeadlightVisible(bool visible) {
    if (headLightView_) headLightView_->visible(visible);
}

// Sets the tint without a tap. The learner's next tap flips from this state: after true, a tap
// shows it unlit.
void LessonMainUI::SetHeadlightLit(bool on) {
    if (headLightView_) headLightView_->lighted(on);
}

// Only the brake pedal can be shown pressed this way; a call for another element is ignored. The
// pedal goes to the fixed kBrakeHint, so the caller chooses just whether it moves there with
// animation.
void LessonMainUI::SetPressed(ElementType element, bool animate) {
    if (element != ElementType::Break) return;
    if (auto* b = breakView_.get()) b->SetPressed(kBrakeHint, animate);
}

}  // namespace vesk
