// The driving screen's input: where each control's events go, the starting assists, the pedal easing, the side
// toggles and the background's camera gestures.

#include <cmath>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "foundation/data/context.h"
#include "lessons/framework/screen/lesson_main_ui.h"
#include "vehicle/controls/display_views.h"
#include "vehicle/controls/gear_box_view.h"
#include "vehicle/controls/hand_break_view.h"
#include "vehicle/controls/light_buttons.h"
#include "vehicle/controls/pedal_views.h"
#include "vehicle/controls/steering_wheel_view.h"
#include "vehicle/input/vehicle_state_shadow.h"

namespace vesk {

using ui::PointerEventType;

// Stops the listed pointer events at this element, so that they do not bubble on to the elements
// above it. The connections are kept in `handlers_` with the other routed events. A null element
// is skipped, so a part absent from the layout needs no check by the caller.
void LessonMainUI::isolate(ui::Element* element, std::initializer_list<PointerEventType> types) {
    if (!element) return;
    for (auto type : types) handlers_ += element->on(type, [](ui::PointerEvent& e) { e.stopPropagation(); });
}

// Turns a click on a plain button into an `OnButtonClicked` report of the given type. The report
// is made first and the event stopped after it; with `stop` false the click bubbles on to the
// parents as well.
void LessonMainUI::routeClick(ui::Element* element, ElementType type, bool stop) {
    if (!element) return;
    handlers_ += element->on(PointerEventType::Click, [this, type, stop](ui::PointerEvent& e) {
        OnButtonClicked(type, EventType::Click);
        if (stop) e.stopPropagation();
    });
}

void LessonMainUI::routeEvents() {
    // The controls' container holds back the whole press, from Down to Up or Cancel. The two
    // button columns below hold back only Down and Move, so a release over them still bubbles;
    // `pointerEnd` ignores it when the finger's Down was never recorded in `points_`.
    isolate(controllerContainer_.get(),
            {PointerEventType::Down, PointerEventType::Up, PointerEventType::Cancel, PointerEventType::Move});
    isolate(rightButtons_.get(), {PointerEventType::Down, PointerEventType::Move});
    isolate(leftButtonContainer_.get(), {PointerEventType::Down, PointerEventType::Move});
    for (auto* e : {lookLeft_.get(), lookRight_.get(), headlight_.get()}) isolate(e, {PointerEventType::Down});

    // The pedal's press and release go through `OnButtonClicked`, because they start and stop the
    // assists there. Values, as with the brake's `breakChangeCallback` below, go straight to the
    // outside callback.
    if (auto* t = throttleView_.get()) {
        t->PointerDownCallbck = [this] { OnButtonClicked(ElementType::Throttle, EventType::PointerDown); };
        t->PointerUpCallback = [this] { OnButtonClicked(ElementType::Throttle, EventType::PointerUp); };
    }
    if (auto* b = breakView_.get()) {
        b->PointerDownCallbck = [this] { OnButtonClicked(ElementType::Break, EventType::PointerDown); };
        b->PointerUpCallback = [this] { OnButtonClicked(ElementType::Break, EventType::PointerUp); };
        b->breakChangeCallback = [this](float v) { invokeSlot(callbacks_.breakChangeCallback, v); };
    }
    if (auto* c = clutchView_.get())
        c->clutchChangeCallback = [this](float v) { invokeSlot(callbacks_.clutchChangeCallback, v); };
    if (auto* g = gearboxView_.get())
        g->gearChangeCallback = [this](GearEnum gear) { invokeSlot(callbacks_.gearChangeCallback, gear); };
    if (auto* w = steerWheelView_.get()) {
        w->lightStateChangeCallback = [this](TurnLightState s) { invokeSlot(callbacks_.lightStateChangeCallback, s); };
        w->steerWheelCallback = [this](EventType t, float v) { invokeSlot(callbacks_.steerWheelCallback, t, v); };
        // The horn reports its press and its release separately, so a listener can sound it for as
        // long as it is held.
        w->soundButtonPresseCallback = [this] { OnButtonClicked(ElementType::Horn, EventType::PointerDown); };
        w->soundButtonReleaseCallback = [this] { OnButtonClicked(ElementType::Horn, EventType::PointerUp); };
    }
    if (auto* h = handBreakView_.get())
        h->pressCallback = [this](bool pulled) { invokeSlot(callbacks_.handBreakPolled, pulled); };

    routeClick(realviewMirror_.get(), ElementType::RealviewMirror);
    routeClick(smallMap_.get(), ElementType::SmallMap);
    routeClick(switchCamera_.get(), ElementType::SwitchCamera);
    routeClick(pause_.get(), ElementType::Pause);
    routeClick(autoBack_.get(), ElementType::AutoBack);
    routeClick(changeLane_.get(), ElementType::ChangeLane);
    routeClick(sceneViewing_.get(), ElementType::SceneViewing);
    routeClick(switchToExam_.get(), ElementType::SwitchToExam);
    routeClick(lookLeft_.get(), ElementType::LookLeft);
    routeClick(lookRight_.get(), ElementType::LookRight);
    routeClick(headlight_.get(), ElementType::HeadLight);
    if (auto* b = showIndicator_.get())
        handlers_ += b->on(PointerEventType::Click, [this](ui::PointerEvent&) { onIndicatorToggle(); });
    if (auto* b = showMinimap_.get())
        handlers_ += b->on(PointerEventType::Click, [this](ui::PointerEvent& e) {
            onMinimapToggle();
            e.stopPropagation();
        });

    if (auto* m = switchMode_.get()) {
        m->modeClickCallback = [this](LessonMode mode) { invokeSlot(callbacks_.modeChangeCallback, mode); };
        // The panel hears its buttons' clicks too: any click on it ends the switch.
        handlers_ += m->on(PointerEventType::Click, [this](ui::PointerEvent&) {
            // The panel is looked up again through its handle when the click comes, rather than
            // captured as a pointer, so a panel that is gone by then is simply skipped.
            if (auto* panel = switchMode_.get()) panel->Hide();
            OnButtonClicked(ElementType::CancelSwitch, EventType::Click);
        });
    }
    for (auto* m : {rearMirrorLeft_.get(), rearMirrorRight_.get()})
        if (m) m->clickCallback = [this] { ShowRearMirrorModify(true); };
}

// The screen reacts first and reports last, so the listener of `buttonCallback` finds the display
// already changed. Elements without a case of their own, such as Horn or SmallMap, are only
// reported.
void LessonMainUI::OnButtonClicked(ElementType element, EventType eventType) {
    switch (element) {
        case ElementType::Throttle:
            if (eventType == EventType::PointerDown) {
                startingAssist();
                // The route is chosen before driving off.
                if (auto* b = changeLane_.get()) b->addClass(FadeOutStyle);
            } else if (eventType == EventType::PointerUp) {
                // Letting go of the throttle freezes the clutch where its easing has brought it:
                // released halfway through a move from 0 to 1, it stays near 0.5. The brake's
                // easing of an automatic car is not stopped here and runs to its end.
                if (auto* a = clutchAnimation_.get()) a->stop();
                clutchAnimation_.reset();
            }
            break;
        case ElementType::Break:
            if (eventType == EventType::PointerDown) {
                // Pressing the brake eases the clutch to 0, the opposite way to the throttle's
                // assist. Without a clutch view the call does nothing. Releasing the brake early
                // leaves the clutch at the value it has reached.
                AnimateClutchTo(0);
            } else if (eventType == EventType::PointerUp) {
                if (auto* a = clutchAnimation_.get()) a->stop();
                clutchAnimation_.reset();
            }
            break;
        case ElementType::Pause: ShowPauseUI(); break;
        case ElementType::SwitchToExam:
            // Without a configuration the panel is asked for no exam mode.
            if (auto* m = switchMode_.get()) m->Show(uiConfig_ && uiConfig_->needExamMode);
            break;
        case ElementType::CancelSwitch:
            if (auto* m = switchMode_.get()) m->Hide();
            break;
        case ElementType::EduStartTip: ShowEduBeginTip(false); break;
        default: break;
    }
    invokeSlot(callbacks_.buttonCallback, element, eventType);
}

void LessonMainUI::onIndicatorToggle() {
    // The flag flips first, so the button's style and the callback below both get the new state.
    // `DisabledStyle` marks the off state.
    indicatorVisible_ = !indicatorVisible_;
    if (auto* b = showIndicator_.get()) b->enableClass(DisabledStyle, !indicatorVisible_);
    invokeSlot(callbacks_.showIndicatorCallback, indicatorVisible_);
}

void LessonMainUI::onMinimapToggle() {
    minimapVisible_ = !minimapVisible_;
    if (auto* b = showMinimap_.get()) b->enableClass(DisabledStyle, !minimapVisible_);
    invokeSlot(callbacks_.showMinimapCallback, minimapVisible_);
}

void LessonMainUI::ShowCameraAutoBackBtn(bool show) {
    auto* b = autoBack_.get();
    if (!b) return;
    // The flag lets only a real change through, so repeated calls with the same value leave the
    // style classes alone. The two classes are swapped together, since the button must not carry
    // the show and the hide style at once.
    if (show && !autoBackVisible_) {
        b->addClass(FadeInStyle);
        b->removeClass(FadeOutStyle);
        autoBackVisible_ = true;
    } else if (!show && autoBackVisible_) {
        b->addClass(FadeOutStyle);
        b->removeClass(FadeInStyle);
        autoBackVisible_ = false;
    }
}

// --- Starting assist and pedal easing ---

void LessonMainUI::startingAssist() {
    // An automatic car has its brake eased to 0, any other its clutch to 1. The easing takes time,
    // while the gear and the handbrake below are changed and reported within this same call, so a
    // listener may hear of the new gear before the pedal has arrived.
    if (Context::VehicleGear() == GearType::Auto)
        AnimateBreakTo(0);
    else
        AnimateClutchTo(1);
    AnimateGearToOne();
    AnimateHandbreakUnpolled();
}

void LessonMainUI::AnimateGearToOne() {
    auto* g = gearboxView_.get();
    if (!g) return;
    GearEnum current = g->currentGear();
    // Only a car in neutral or park is put into a driving gear. One already in another gear keeps
    // it, so pressing the throttle again while driving changes nothing here.
    if (current != GearEnum::GearN && current != GearEnum::GearP) return;
    GearEnum to = Context::VehicleGear() == GearType::Auto ? GearEnum::GearD : GearEnum::Gear1;
    g->SetGear(to, true);
    invokeSlot(callbacks_.gearChangeCallback, to);
}

void LessonMainUI::AnimateHandbreakUnpolled() {
    auto* h = handBreakView_.get();
    // A handbrake already released is left alone, which keeps `handBreakPolled` from being sent
    // again at each press of the throttle.
    if (!h || !h->isPolled()) return;
    h->SetPolled(false, true, false);
    invokeSlot(callbacks_.handBreakPolled, false);
}

// The time grows with the distance, so a pedal moves at the same speed whatever its start. From
// 0.25 to 1 it is 0.2 * 0.75 * 1000 = 150 ms, and the full travel takes 200 ms. The direction does
// not matter.
int LessonMainUI::pedalMs(float from, float to) {
    return static_cast<int>(roundHalfEven(ClutchAnimationSpeed * std::abs(from - to) * 1000));
}

bool LessonMainUI::clutchAnimating() const {
    // The handle can still refer to an animation that has ended, so holding one is not enough and
    // `running()` is asked too.
    return clutchAnimation_ && clutchAnimation_->running();
}

bool LessonMainUI::breakAnimating() const {
    return breakAnimation_ && breakAnimation_->running();
}

void LessonMainUI::AnimateClutchTo(float target) {
    // The former easing is stopped before anything else, even when no new one follows. Otherwise
    // two animations with different targets could move the same pedal, as when the brake is
    // pressed just after the throttle.
    if (auto* a = clutchAnimation_.get()) a->stop();
    clutchAnimation_.reset();
    auto* c = clutchView_.get();
    if (!c) return;
    // The move starts from the pedal's present value, so an easing broken off halfway is taken up
    // without a jump.
    float from = c->value();
    // A pedal close enough to its target is not moved and nothing is reported: from 0.995 to 1 the
    // distance is 0.005, within the tolerance of 0.01.
    if (std::abs(target - from) <= kPedalTolerance) return;
    // The animation holds a handle instead of the raw pointer, so a step that comes after the
    // pedal is gone skips it.
    Handle<ClutchView> pedal(c);
    clutchAnimation_ = animate<float>(
        from, target, pedalMs(from, target),
        [this, pedal](const float& v) {
            if (auto* p = pedal.get()) p->setValue(v);
            // Each step is reported like a move by the learner's finger, so the listener follows
            // the pedal all the way and not just at the end.
            invokeSlot(callbacks_.clutchChangeCallback, v);
        },
        ui::TimingFunction::Linear);
}

void LessonMainUI::AnimateBreakTo(float target) {
    // Works as `AnimateClutchTo` does, but with its own animation handle, so the brake and the
    // clutch can ease at the same time without stopping each other.
    if (auto* a = breakAnimation_.get()) a->stop();
    breakAnimation_.reset();
    auto* b = breakView_.get();
    if (!b) return;
    float from = b->value();
    if (std::abs(target - from) <= kPedalTolerance) return;
    Handle<BreakView> pedal(b);
    breakAnimation_ = animate<float>(
        from, target, pedalMs(from, target),
        [this, pedal](const float& v) {
            if (auto* p = pedal.get()) p->setValue(v);
            invokeSlot(callbacks_.breakChangeCallback, v);
        },
        ui::TimingFunction::Linear);
}

// --- Hazard lights and the lights check ---

void LessonMainUI::updateHazardLamps() {
    bool blinking = (emergencyLight_ && emergencyLight_->isLighted()) || (shiDengYiGua_ && shiDengYiGua_->isLighted());
    auto* w = steerWheelView_.get();
    if (auto* stalk = w ? w->turnLight() : nullptr) stalk->SetEmergencyLightEnabled(blinking);
}

void LessonMainUI::onEmergencyLightStateChanged(bool enabled) {
    // Both lamps blink while either button is on, so switching one off leaves the other's blinking.
    updateHazardLamps();
    // The shadow is told the state of this button alone, while the lamps follow both buttons
    // together. With the other button still on, it hears false here although the lamps go on
    // blinking.
    VehicleStateShadow::Instance().emergencyLightState(enabled);
    log::info("Emergency light changed: {}", enabled);
}

void LessonMainUI::onShiDengYiGuaStateChanged(bool enabled) {
    updateHazardLamps();
    VehicleStateShadow::Instance().shiDengYiGuaState(enabled);
}

// --- Background gestures ---

void LessonMainUI::pointerDown(ui::PointerEvent& e) {
    points_[e.pointerId] = e.position;
    // A new finger makes the last spread meaningless. With -1 stored, the next two-finger move
    // only measures the distance, and zooming begins with the one after it.
    preDistance_ = -1;
    // Capturing the pointer keeps its moves and its release coming to the screen when the finger
    // slides over another element.
    capturePointer(e.pointerId);
    e.stopPropagation();
    log::info("Point Down id {}, Count {}", e.pointerId, points_.size());
}

void LessonMainUI::pointerMove(ui::PointerEvent& e) {
    Vec2 delta{0, 0};
    if (auto it = points_.find(e.pointerId); it != points_.end()) {
        // The stored point moves along with the finger, so each delta covers only the way since
        // the last event. A pointer that was not recorded keeps a delta of zero.
        delta = e.position - it->second;
        it->second = e.position;
    }
    if (points_.size() == 1) {
        // One finger moves the camera in the panel's plane, with z left at 0: a delta of (3, -2)
        // is reported as (15, -10, 0). With three or more fingers down, neither a move nor a zoom
        // is sent.
        invokeSlot(callbacks_.moveCallback, Vec3(delta, 0) * kMoveGain);
    } else if (points_.size() == 2) {
        Vec2 a = points_.begin()->second, b = std::next(points_.begin())->second;
        float d = glm::length(a - b);
        // The first event of a pinch has no earlier distance to compare with, so it sends no zoom
        // and only stores its own.
        if (preDistance_ > 0) {
            // Spreading the fingers gives a negative zoom: from 100 to 120 units it is 20 * -0.1 =
            // -2. Pinching back from 120 to 100 gives +2.
            float zoom = (d - preDistance_) * kZoomGain;
            invokeSlot(callbacks_.zoomCallback, zoom);
            log::info("Zoom {}", zoom);
        }
        preDistance_ = d;
    }
    e.stopPropagation();
}

void LessonMainUI::pointerEnd(ui::PointerEvent& e, std::string_view what) {
    auto it = points_.find(e.pointerId);
    // One finger can bring more than one ending event. The first that counts erases the point, and
    // later ones return here without touching the fingers that are still down.
    if (it == points_.end()) return;
    // A held finger that passes over a button has not left the screen; its release still comes.
    if (what == "Leave" && e.pressed) return;
    points_.erase(it);
    // The fingers that remain may be a different pair, as when one of three is lifted, so their
    // spread is measured anew instead of jumping from the old value.
    preDistance_ = -1;
    releasePointer(e.pointerId);
    e.stopPropagation();
    log::info("Point {} id {}, Count {}", what, e.pointerId, points_.size());
}

}  // namespace vesk
