#pragma once
// The screen as the model learner has it when the drive tool runs the program: the driver's visible elements and
// its fingers.

#include "drive/driver.h"
#include "learner/touch_screen.h"

namespace vesk::drive {

class DriverScreen : public learner::TouchScreen {
public:
    explicit DriverScreen(Driver& driver) : driver_(driver) {}
    ui::Element* find(std::initializer_list<std::string_view> path) override { return driver_.findVisible(path); }
    void touch(ui::PointerAction action, int finger, Vec2 point) override { driver_.finger(action, finger, point); }

private:
    Driver& driver_;
};

}  // namespace vesk::drive
