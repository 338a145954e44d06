/*
 * Finds the lesson screen and turns demonstrated inputs into a guide-hand call followed by a
 * control call. The helpers keep no state of their own; only the hand brake is compared with, and
 * written to, the shared VehicleStateShadow.
 */
#include "vehicle/car/lesson_display.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "vehicle/input/vehicle_state_shadow.h"

namespace vesk {

LessonDisplay* findLessonDisplay(scene::World& world) {
    auto* launcher = world.find("Launcher");
    if (!launcher) {
        log::error("Cannot find launcher.");
        return nullptr;
    }
    // The first component that is a source decides, even when its window is still null.
    for (auto& c : launcher->components())
        if (auto* source = dynamic_cast<LessonDisplaySource*>(c.get())) return source->lessonMainWindow();
    return nullptr;
}

void showTurnLight(LessonDisplay* display, int turnLight) {
    if (!display) return;
    display->ShowGuideOn(LessonDisplay::ElementType::TurnLight, turnLight);
    display->SetUILightState(turnLight);
}

void showPressed(LessonDisplay* display, LessonDisplay::ElementType pedal, int pressed, bool animated) {
    // Values other than 1, a release among them, are ignored, so this never lifts a pedal on
    // screen.
    if (!display || pressed != 1) return;
    display->ShowGuideOn(pedal, 0);
    display->SetPressed(pedal, animated);
}

void showHandBreak(LessonDisplay* display, int handBreak) {
    bool pulled = handBreak == 1;
    auto& bus = VehicleStateShadow::Instance();
    // Compared with the bus and not the display, so repeating a state does not move the guide hand
    // again.
    if (pulled == bus.handBreak()) return;
    if (display) {
        display->ShowGuideOn(LessonDisplay::ElementType::HandBreak, 0);
        display->SetHandBreak(pulled);
    }
    bus.handBreak(pulled);
}

void showGear(LessonDisplay* display, int gear) {
    if (!display) return;
    display->ShowGuideOn(LessonDisplay::ElementType::Gear, gear);
    display->SetGear(gear, true);
}

void showHorn(LessonDisplay* display) {
    if (!display) return;
    display->ShowGuideOn(LessonDisplay::ElementType::SteerWheel, 0);
    display->SetHorn();
}

}  // namespace vesk
