#include "vehicle/controls/gear_box_view.h"

#include "controls_fixture.h"
#include "vehicle/controls/control_style.h"

namespace vesk {
namespace {

struct GearTest : testing::ControlsTest {
    GearBoxView* box = nullptr;
    std::vector<GearEnum> chosen;

    // The gate's slots: H puts 1 3 5 above and 2 4 R below; the knob rests in the middle row at x 150.
    void gate(const char* name, bool tGate) {
        auto& gate = place(*box, name, 0, 0, 300, 300);
        auto& knob = place(gate, "Move", 110, 110, 80, 80);
        place(knob, "Label", 0, 0, 80, 80).make<ui::Label>("N").setName("Label");
        const std::array<std::tuple<const char*, float, float>, 7> h{{{"GearN", 110, 110},
                                                                      {"Gear1", 10, 10},
                                                                      {"Gear2", 10, 210},
                                                                      {"Gear3", 110, 10},
                                                                      {"Gear4", 110, 210},
                                                                      {"Gear5", 210, 10},
                                                                      {"GearR", 210, 210}}};
        for (auto [slot, x, y] : h) place(gate, slot, tGate ? 300 - 80 - x : x, y, 80, 80);
    }
    void SetUp() override {
        ControlsTest::SetUp();
        box = &placeAs<GearBoxView>(root, "GearBox", 100, 100, 300, 400);
        auto& lever = place(*box, "Auto", 0, 0, 300, 400);
        place(lever, "Grip", 110, 0, 80, 80);
        float y = 0;
        for (auto* label : {"P", "R", "N", "D"}) {
            place(lever, label, 0, y, 100, 80);
            y += 100;
        }
        gate("ManualH", false);
        gate("ManualT", true);
        frame();
        box->gearChangeCallback = [this](GearEnum g) { chosen.push_back(g); };
    }
};

TEST_F(GearTest, SetGearBeforeALeverIsChosenKeepsTheGearAndMovesNothing) {
    box->SetGear(GearEnum::Gear2, false);
    EXPECT_EQ(box->currentGear(), GearEnum::Gear2);
    box->ReStart();
    EXPECT_EQ(box->currentGear(), GearEnum::GearN);
    EXPECT_EQ(box->GetGearVE(GearEnum::GearN), nullptr);
}

TEST_F(GearTest, ManualGatesMoveTheKnobToTheTappedSlotAndAnnounceOnlyTaps) {
    for (auto [gate, gateName, slot1] : {std::tuple{ManualGearType::H, "ManualH", Vec2{150, 150}},
                                         std::tuple{ManualGearType::T, "ManualT", Vec2{350, 150}}}) {
        chosen.clear();
        box->SetType(GearType::Manual, gate);
        frame();
        auto* manu = static_cast<GearManu*>(box->gearBase());
        // The knob lies over N, yet a tap on N reaches the slot: it is the gear the knob is in, so nothing happens.
        tap({250, 250});
        EXPECT_TRUE(chosen.empty()) << gateName;
        tap(slot1);  // slot "Gear1" of this gate
        EXPECT_EQ(chosen, std::vector<GearEnum>{GearEnum::Gear1}) << gateName;
        EXPECT_TRUE(manu->moving());
        run(1);
        EXPECT_FALSE(manu->moving());
        Vec2 knob = controls::centreInParent(*manu->knob());
        EXPECT_EQ(knob, controls::centreInParent(*box->GetGearVE(GearEnum::Gear1))) << gateName;
        EXPECT_EQ(box->currentGear(), GearEnum::Gear1);

        box->SetGear(GearEnum::GearR, false);  // from outside: not announced
        EXPECT_EQ(chosen.size(), 1u);
        EXPECT_EQ(manu->knobGear(), GearEnum::GearR);
        box->SetGear(GearEnum::GearN, false);
    }
}

TEST_F(GearTest, AutomaticLeverFollowsADragOnlyWhileItsPointerIsDown) {
    box->SetType(GearType::Auto, ManualGearType::H);
    frame();
    box->SetGear(GearEnum::Gear3, false);  // a numbered gear is drive
    EXPECT_EQ(chosen.back(), GearEnum::GearD);
    chosen.clear();

    // Grip on D (y 340 on the panel); drag it up past N's and R's centres.
    down({260, 440});
    move({260, 330});
    move({260, 220});
    EXPECT_EQ(chosen, (std::vector<GearEnum>{GearEnum::GearN, GearEnum::GearR}));
    up({1000, 900});  // released off the lever: the lever never hears it

    // A mouse hovering over the lever afterwards changes nothing.
    panel.handle(ui::PointerInput{ui::PointerAction::Move, ui::kMousePointer, {260, 120}, true, 0});
    EXPECT_EQ(box->currentGear(), GearEnum::GearR);
    move({260, 120});
    EXPECT_EQ(box->currentGear(), GearEnum::GearR);

    tap({150, 140});  // the label "P"
    EXPECT_EQ(box->currentGear(), GearEnum::GearP);
}

}  // namespace
}  // namespace vesk
