/*
 * Checks the pedals and the handbrake with finger events at panel coordinates, collecting what
 * their callbacks report. A sliding pedal's value is its knob's place along the travel, which is
 * the view's height less the knob's, so a view needs its knob and one frame before it can be
 * dragged. The two sliders run opposite ways: at the bottom the brake reads 1 and the clutch 0.
 */
#include "vehicle/controls/pedal_views.h"

#include <cmath>

#include "controls_fixture.h"
#include "vehicle/controls/control_style.h"
#include "vehicle/controls/hand_break_view.h"

namespace vesk {
namespace {

struct PedalTest : testing::ControlsTest {};

TEST_F(PedalTest, WithNoTravelThePedalsAnswerTheLastValueNeverNaN) {
    // Neither pedal is in a document, so there is no travel to divide by. Each answers the value
    // last set, which starts at 1 for the brake and 0 for the clutch.
    BreakView brake;
    ClutchView clutch;
    EXPECT_FLOAT_EQ(brake.value(), 1);
    EXPECT_FLOAT_EQ(clutch.value(), 0);
    brake.SetValue(0.3f, false);
    clutch.SetValue(0.7f, false);
    EXPECT_FLOAT_EQ(brake.value(), 0.3f);
    EXPECT_FLOAT_EQ(clutch.value(), 0.7f);

    // A clutch that is laid out with no room for its knob (hidden, or no taller than it) keeps answering so.
    auto& flat = placeAs<ClutchView>(root, "Flat", 0, 0, 100, 80);
    place(flat, "Clutch", 0, 0, 100, 80);
    frame();
    flat.SetValue(0.4f, false);
    EXPECT_FALSE(std::isnan(flat.value()));
    EXPECT_FLOAT_EQ(flat.value(), 0.4f);
}

TEST_F(PedalTest, AutomaticBrakeDragsWithinItsTravelAndReportsTheEnds) {
    auto& brake = placeAs<BreakView>(root, "Break", 100, 100, 120, 300);
    // The view is 300 high and its button 100, which leaves 200 of travel. At rest the button
    // covers y 300 to 400 on the panel, so a finger at 350 meets its middle.
    brake.btn()->setAttribute("style", "position: absolute; left: 0; top: 0; width: 120px; height: 100px");
    brake.SetGearType(GearType::Auto);
    frame();
    EXPECT_FLOAT_EQ(brake.value(), 1);  // at rest fully pressed
    std::vector<float> reported;
    brake.breakChangeCallback = [&](float v) { reported.push_back(v); };

    down({160, 350});
    up({160, 350});
    EXPECT_TRUE(reported.empty());  // a press without a move reports nothing
    down({160, 350});
    // Up by 100 of the 200 is half the travel, so 1 falls to 0.5.
    move({160, 250});
    EXPECT_NEAR(brake.value(), 0.5f, 1e-5);
    move({160, -500});
    EXPECT_FLOAT_EQ(brake.value(), 0);
    EXPECT_FLOAT_EQ(reported.back(), 0);
    up({160, -500});
    // A value out of range is clamped before it is reported, so 1.7 is heard as 1.
    brake.SetValue(1.7f, true);
    EXPECT_FLOAT_EQ(reported.back(), 1);
}

TEST_F(PedalTest, ManualBrakeIsAButtonAndClutchStartsDown) {
    auto& brake = placeAs<BreakView>(root, "Break", 100, 100, 120, 300);
    brake.btn()->setAttribute("style", "position: absolute; left: 0; top: 0; width: 120px; height: 100px");
    auto& clutch = placeAs<ClutchView>(root, "Clutch", 300, 100, 120, 300);
    place(clutch, "Clutch", 0, 0, 120, 100);
    frame();
    int presses = 0, drags = 0;
    brake.PointerDownCallbck = [&] { ++presses; };
    brake.PointerUpCallback = [&] { presses += 10; };
    brake.breakChangeCallback = [&](float) { ++drags; };
    // Without the automatic gear type the button stays at the top, y 100 to 200, and does not
    // slide. One press adds 1 and one release adds 10, so 11 means that each came once.
    down({160, 150});
    move({160, 400});
    up({160, 400});
    EXPECT_EQ(presses, 11);
    EXPECT_EQ(drags, 0);

    EXPECT_FLOAT_EQ(clutch.value(), 0);
    float last = -1;
    clutch.clutchChangeCallback = [&](float v) { last = v; };
    down({360, 350});
    move({360, 250});
    EXPECT_NEAR(last, 0.5f, 1e-5);
    up({360, 250});
    clutch.ReStart();
    EXPECT_FLOAT_EQ(clutch.value(), 0);
}

TEST_F(PedalTest, ThrottleIsHeldByOneFingerAtATime) {
    auto& throttle = placeAs<ThrottleView>(root, "Throttle", 0, 0, 120, 200);
    frame();
    std::vector<std::string> log;
    throttle.PointerDownCallbck = [&] { log.push_back("down"); };
    throttle.PointerUpCallback = [&] { log.push_back("up"); };
    down({60, 100}, 1);
    down({60, 120}, 2);
    up({60, 100}, 1);  // the second finger holds it now
    EXPECT_TRUE(throttle.hasClass("controller_pressed"));
    // A cancel from the finger that holds the pedal ends the press just as lifting it would.
    finger(ui::PointerAction::Cancel, {60, 120}, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "down", "up"}));
    EXPECT_FALSE(throttle.hasClass("controller_pressed"));
}

TEST_F(PedalTest, HandbrakeTogglesOnTapOnceLaidOut) {
    auto& hand = placeAs<HandBreakView>(root, "HandBreak", 0, 0, 120, 200);
    place(hand, "Hand", 0, 0, 120, 200);
    std::vector<bool> pulled;
    hand.pressCallback = [&](bool p) { pulled.push_back(p); };
    frame();
    EXPECT_TRUE(hand.isPolled());
    // The callback comes at the tap itself, while the lever needs the following frames to reach
    // its angle.
    tap({60, 100});
    EXPECT_EQ(pulled, std::vector<bool>{false});
    run(0.5);
    EXPECT_FLOAT_EQ(controls::rotationOf(*hand.hand()), 0);
    tap({60, 100});
    run(0.5);
    EXPECT_EQ(pulled, (std::vector<bool>{false, true}));
    EXPECT_FLOAT_EQ(controls::rotationOf(*hand.hand()), HandBreakView::kPulledAngle);
}

}  // namespace
}  // namespace vesk
