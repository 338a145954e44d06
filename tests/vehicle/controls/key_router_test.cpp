/*
 * Checks that key events sent to the panel come out as the callbacks of the driving controls.
 * SetUp builds the controls, lays them out, and attaches callbacks that write to one shared list,
 * then makes the router from the panel and the root element. A key press goes in through the
 * panel. Steering by a held arrow also needs the router's own update, which frame does not call,
 * so the wheel test calls both.
 */
#include "vehicle/controls/key_router.h"

#include "controls_fixture.h"
#include "vehicle/controls/gear_box_view.h"
#include "vehicle/controls/hand_break_view.h"
#include "vehicle/controls/pedal_views.h"
#include "vehicle/controls/steering_wheel_view.h"

namespace vesk {
namespace {

// One of each control, where the keys must find them; each reports what it hears.
struct KeyRouterTest : testing::ControlsTest {
    std::vector<std::string> heard;
    // A member of the derived fixture is destroyed before those of its base, so the router goes
    // before the panel it was built on.
    std::unique_ptr<KeyRouter> router;
    SteeringWheelView* wheel = nullptr;
    BreakView* brake = nullptr;
    ClutchView* clutch = nullptr;
    GearBoxView* box = nullptr;

    void SetUp() override {
        ControlsTest::SetUp();
        wheel = &placeAs<SteeringWheelView>(place(root, "SteeringWheel", 0, 500, 600, 580), "Root", 0, 0, 600, 580);
        auto& wheelRoot = place(*wheel, "WheelRoot", 0, 0, 400, 400);
        auto& w = place(wheelRoot, "Wheel", 0, 0, 400, 400);
        place(w, "Image", 0, 0, 400, 400);
        place(w, "SoundBtn", 160, 160, 80, 80);
        auto& turn = place(*wheel, "Turn", 420, 0, 150, 300);
        place(turn, "Left", 0, 0, 150, 100);
        place(turn, "Idle", 0, 100, 150, 100);
        place(turn, "Right", 0, 200, 150, 100);

        auto& pedals = place(root, "ControllerContainer", 1300, 500, 620, 580);
        clutch = &placeAs<ClutchView>(place(pedals, "Clutch", 0, 200, 120, 300), "Root", 0, 0, 120, 300);
        place(*clutch, "Clutch", 0, 0, 120, 100);
        brake = &placeAs<BreakView>(place(pedals, "Break", 150, 200, 120, 300), "Root", 0, 0, 120, 300);
        brake->btn()->setAttribute("style", "position: absolute; left: 0; top: 0; width: 120px; height: 100px");
        placeAs<ThrottleView>(place(pedals, "Throttle", 300, 200, 120, 300), "Root", 0, 0, 120, 300);
        auto& hand = placeAs<HandBreakView>(pedals, "HandBreak", 450, 0, 120, 200);
        place(hand, "Hand", 0, 0, 120, 200);
        box = &placeAs<GearBoxView>(pedals, "GearBox", 0, 0, 300, 180);
        auto& gate = place(*box, "ManualH", 0, 0, 300, 180);
        auto& knob = place(gate, "Move", 110, 60, 60, 60);
        place(knob, "Label", 0, 0, 60, 60);
        // Seven slots 40 apart and 36 wide end at x 276, inside the gate's 300, and at y 36 they
        // stay clear of the knob, which starts at y 60.
        int i = 0;
        for (auto* slot : {"GearN", "Gear1", "Gear2", "Gear3", "Gear4", "Gear5", "GearR"})
            place(gate, slot, 40 * i++, 0, 36, 36);
        frame();
        // The lever is chosen before the callbacks are attached, so a gear announced by the choice
        // itself cannot land in the list.
        box->SetType(GearType::Manual, ManualGearType::H);

        wheel->steerWheelCallback = [this](EventType t, float) {
            heard.push_back("wheel " + std::string(enumName(t)));
        };
        wheel->soundButtonPresseCallback = [this] { heard.push_back("horn"); };
        wheel->lightStateChangeCallback = [this](TurnLightState s) {
            heard.push_back("signal " + std::string(enumName(s)));
        };
        brake->PointerDownCallbck = [this] { heard.push_back("brake"); };
        clutch->clutchChangeCallback = [this](float v) { heard.push_back(fmt::format("clutch {}", v)); };
        root.findByType<ThrottleView>()->PointerDownCallbck = [this] { heard.push_back("throttle"); };
        hand.pressCallback = [this](bool p) { heard.push_back(fmt::format("handbrake {}", p)); };
        box->gearChangeCallback = [this](GearEnum g) { heard.push_back("gear " + std::string(enumName(g))); };
        router = std::make_unique<KeyRouter>(panel, root);
    }
    void press(const char* name) {
        key(name, true);
        key(name, false);
    }
};

TEST_F(KeyRouterTest, EachKeyPressesItsControl) {
    // Nine presses give nine reports in the same order. The handbrake starts pulled, so Space lets
    // it go, and the second Q switches off the signal the first one set.
    for (auto* k : {"Up", "Down", "H", "Space", "Q", "Q", "E", "1", "R"}) press(k);
    EXPECT_EQ(heard, (std::vector<std::string>{"throttle", "brake", "horn", "handbrake false", "signal Left",
                                               "signal Off", "signal Right", "gear Gear1", "gear GearR"}));
    heard.clear();
    // The clutch reports on both edges, 0 when the key goes down and 1 when it comes up.
    key("C", true);
    key("C", false);
    EXPECT_EQ(heard, (std::vector<std::string>{"clutch 0", "clutch 1"}));
    EXPECT_FLOAT_EQ(clutch->value(), 1);
}

TEST_F(KeyRouterTest, ArrowsTurnTheWheelSmoothlyWhileHeldAndLetItReturn) {
    key("Right", true);
    // Thirty updates of 1/60 s make half a second, hence half the turn rate, within 6 degrees.
    for (int i = 0; i < 30; ++i) {
        router->update(1.0f / 60);
        frame(1.0 / 60);
    }
    EXPECT_NEAR(wheel->currentRotation(), KeyRouter::kWheelTurnRate / 2, 6);
    key("Right", false);
    // The router gets one update after the release, and then the frames alone bring the wheel back
    // to centre.
    router->update(1.0f / 60);
    run(1);
    EXPECT_FLOAT_EQ(wheel->currentRotation(), 0);

    key("Left", true);
    // Two seconds of holding run the wheel into its left stop, where it stays at exactly -520.
    for (int i = 0; i < 120; ++i) router->update(1.0f / 60);
    EXPECT_FLOAT_EQ(wheel->currentRotation(), -520);
}

}  // namespace
}  // namespace vesk
