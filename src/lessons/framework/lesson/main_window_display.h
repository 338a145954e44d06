/*
 * Carries display calls from the vehicle side to the lesson's main window. Each call looks the
 * window up again through a handle and is dropped when there is none, so callers need no check of
 * their own. Values pass through unchanged; controls are first translated from the vehicle's enum
 * to the screen's.
 */
#pragma once
/// The lesson main window as the lesson car and the demonstrations see it: their display calls, forwarded to the
/// window, which ignores them while it has no screen.

#include "engine/core/enum_names.h"
#include "lessons/framework/lesson/lesson_main_window.h"
#include "vehicle/car/lesson_display.h"

namespace vesk {

class MainWindowDisplay : public LessonDisplay {
public:
    explicit MainWindowDisplay(LessonMainWindow& window) : window_(&window) {}

    void ShowGuideOn(ElementType element, int value) override {
        if (auto* w = window()) w->ShowGuideOn(screenElement(element), value);
    }
    void SetSteeringWheelRotation(float value) override {
        if (auto* w = window()) w->SetSteeringWheelRotation(value);
    }
    void SetUILightState(int state) override {
        if (auto* w = window()) w->SetUILightState(state);
    }
    void SetPressed(ElementType element, bool animated) override {
        if (auto* w = window()) w->SetPressed(screenElement(element), animated);
    }
    void SetHandBreak(bool pulled) override {
        if (auto* w = window()) w->SetHandBreak(pulled);
    }
    // The gear stays a plain number here; the window turns it into the screen's gear and ignores
    // numbers it does not know.
    void SetGear(int gear, bool animated) override {
        if (auto* w = window()) w->SetGear(gear, animated);
    }
    void SetHorn() override {
        if (auto* w = window()) w->SetHorn();
    }
    void SetClutch(float value) override {
        if (auto* w = window()) w->SetClutch(value);
    }
    void SetBreak(float value) override {
        if (auto* w = window()) w->SetBreak(value);
    }
    void SetSpeedValue(float value) override {
        if (auto* w = window()) w->SetSpeedValue(value);
    }
    void SetRPGValue(float value) override {
        if (auto* w = window()) w->SetRPGValue(value);
    }
    void SetEducationText(const std::string& text) override {
        if (auto* w = window()) w->SetEducationText(text);
    }
    void SetEducationTextAlpha(float alpha) override {
        if (auto* w = window()) w->SetEducationTextAlpha(alpha);
    }
    void SetHeadlightLit(bool on) override {
        if (auto* w = window()) w->SetHeadlightLit(on);
    }

    /// The screen's control of the same name.
    static LessonScreen::ElementType screenElement(ElementType element) {
        // Matched by name because the two enums are separate types whose numbers need not agree: a
        // control named Horn becomes the screen's Horn, 6, whatever its own number. Renaming an
        // enumerator on one side only therefore breaks the match without a compile error. A name
        // the screen lacks gives Invalid, which is still forwarded to the window.
        return enumFromName<LessonScreen::ElementType>(enumName(element)).value_or(LessonScreen::ElementType::Invalid);
    }

private:
    LessonMainWindow* window() const { return window_.get(); }
    // Does not own the window; the accessor's result is tested on each call rather than kept.
    Handle<LessonMainWindow> window_;
};

}  // namespace vesk
