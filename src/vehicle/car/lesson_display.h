#pragma once
/// What a demonstration shows on the lesson screen: the controls it works and the gauges it feeds. The lesson main
/// window implements it; the car finds it through the scene object "Launcher", whose component answers
/// `LessonDisplaySource`. Every call is a display only: nothing here drives the car.

#include <string>

#include "engine/core/handle.h"

namespace vesk {

class LessonDisplay : public Trackable {
public:
    /// The lesson screen's controls a demonstration points the guide hand at.
    enum class ElementType { Throttle, Break, HandBreak, Gear, Clutch, TurnLight, SteerWheel, LookLeft, LookRight };

    virtual void ShowGuideOn(ElementType element, int value) = 0;
    /// -1 full left .. 1 full right.
    virtual void SetSteeringWheelRotation(float value) = 0;
    /// -1 left, 0 off, 1 right.
    virtual void SetUILightState(int state) = 0;
    virtual void SetPressed(ElementType element, bool animated) = 0;
    virtual void SetHandBreak(bool pulled) = 0;
    /// A gear number: -1 reverse, 0 neutral, 1 to 5, 8 drive.
    virtual void SetGear(int gear, bool animated) = 0;
    virtual void SetHorn() = 0;
    virtual void SetClutch(float value) = 0;
    virtual void SetBreak(float value) = 0;
    virtual void SetSpeedValue(float value) = 0;
    virtual void SetRPGValue(float value) = 0;
    virtual void SetEducationText(const std::string& text) = 0;
    virtual void SetEducationTextAlpha(float alpha) = 0;
    /// The headlight button's lit look, as the demonstrated lamps are.
    virtual void SetHeadlightLit(bool) {}
};

/// Answered by the component on the scene object "Launcher": its lesson main window, null until there is one.
class LessonDisplaySource {
public:
    virtual ~LessonDisplaySource() = default;
    virtual LessonDisplay* lessonMainWindow() = 0;
};

namespace scene {
class World;
}

/// Finds the lesson main window through "Launcher"; logs "Cannot find launcher." when there is no such object.
LessonDisplay* findLessonDisplay(scene::World& world);

// How a demonstration shows the controls it works, the same for every demonstration car: the guide hand points at
// the control and the control moves. A null display shows nothing.

/// -1 left, 0 off, 1 right.
void showTurnLight(LessonDisplay* display, int turnLight);
/// The throttle or the brake, shown only when pressed (`pressed` 1).
void showPressed(LessonDisplay* display, LessonDisplay::ElementType pedal, int pressed, bool animated);
/// 1 pulled; the bus learns of it too, whether or not a display shows it. Nothing happens when it is already so.
void showHandBreak(LessonDisplay* display, int handBreak);
/// A gear number, as `SetGear` takes it.
void showGear(LessonDisplay* display, int gear);
void showHorn(LessonDisplay* display);

}  // namespace vesk
