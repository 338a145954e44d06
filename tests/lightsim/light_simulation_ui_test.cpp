#include <gtest/gtest.h>

#include "foundation/ui/attitude_button.h"
#include "lightsim/light_panel_controls.h"
#include "lightsim/light_simulation_header.h"
#include "lightsim/light_simulation_panels.h"
#include "screen_fixture.h"
#include "vehicle/controls/light_buttons.h"

namespace vesk::lightsim {
namespace {

using testing::ScreenTest;

TEST_F(ScreenTest, TheExerciseIntroductionClosesWithItsButton) {
    screen.ShowExerciseView(true);
    frame();
    auto* intro = screen.exerciseView()->confirmView();
    tap(*intro->confirmBtn());
    EXPECT_FALSE(intro->displayedInHierarchy());
}

}  // namespace
}  // namespace vesk::lightsim

namespace vesk::lightsim {
namespace {

TEST_F(ScreenTest, EachControlSetsItsLampsAndReportsOnce) {
    int reports = 0;
    screen.lightOperationCallback = [&] { ++reports; };
    LightSimulationData::Item knobCar;
    knobCar.HaveLightKnob = true;
    screen.SetUiData(knobCar);
    frame();
    auto& s = *screen.lightState();
    auto* knob = screen.knob();
    tap(*knob->find("NearLightBtn"));
    EXPECT_TRUE(s.NearLight && !s.WidthLight && scene.nearLight && !scene.widthLight);
    tap(*knob->find("WidthLightBtn"));
    EXPECT_TRUE(!s.NearLight && s.WidthLight && !scene.nearLight && scene.widthLight);
    tap(*knob->find("WidthLightBtn"));  // already there: nothing
    EXPECT_EQ(reports, 2);
    tap(*knob->LightSwitcher());  // pulls the fog switch
    EXPECT_TRUE(s.FogLight);
    tap(*knob->find("OffBtn"));  // off releases it
    EXPECT_FALSE(s.FogLight || s.WidthLight || knob->LightSwitcher()->pulled());

    auto* pad = screen.lifting();
    using L = LightLiftingView::Element;
    tap(*pad->button(L::Forward));
    EXPECT_TRUE(s.FarLight && scene.farLight);
    for (int i = 0; i < 2; ++i) tap(*pad->button(L::Backwrad));
    press(*pad->button(L::Backwrad));  // held, not yet let go: no flash counted
    EXPECT_EQ(s.NearFarLightSwitchNum, 2);
    EXPECT_FALSE(s.FarLight);
    EXPECT_TRUE(scene.farLight) << "the high beam burns while the stalk is held back";
    release(*pad->button(L::Backwrad));
    EXPECT_EQ(s.NearFarLightSwitchNum, 3);
    EXPECT_FALSE(scene.farLight);
    tap(*pad->button(L::Up));
    EXPECT_TRUE(s.TurnRight && !s.TurnLeft);
    tap(*pad->button(L::Center));
    EXPECT_FALSE(s.TurnRight || s.FarLight);
    const int before = reports;
    tap(*screen.emergencyLight()->icon());
    EXPECT_TRUE(s.Emergency);
    EXPECT_EQ(reports, before) << "the hazard button is no light operation";
}

TEST_F(ScreenTest, TheBlinkerTicksOnceASecondAndHazardsTakeBothArrows) {
    auto& blinker = *screen.turnLightManager();
    auto run = [&](float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) screen.Update(1.0f / 60);
    };
    tap(*screen.lifting()->button(LightLiftingView::Element::Up));
    run(0.05f);
    ASSERT_NE(blinker.right(), nullptr);
    EXPECT_TRUE(blinker.right()->Enabled());
    run(0.8f);
    EXPECT_FALSE(blinker.right()->Enabled());
    run(3.0f);
    EXPECT_EQ(scene.ticks, 4);
    tap(*screen.emergencyLight()->icon());
    run(1.0f);
    ASSERT_NE(blinker.left(), nullptr);
    EXPECT_EQ(blinker.leftLightState(), TurnLightManager::LightState::Enabled);
    tap(*screen.emergencyLight()->icon());  // off: the right turn set before blinks on alone
    run(2.0f);
    EXPECT_EQ(blinker.leftLightState(), TurnLightManager::LightState::Disabled);
    EXPECT_EQ(blinker.rightLightState(), TurnLightManager::LightState::Enabled);
    // On and off again before a frame: nothing lights.
    TurnLightManager fresh(screen, scene);
    fresh.EnableLeft(true);
    fresh.EnableLeft(false);
    fresh.Update(0.1f);
    EXPECT_EQ(fresh.left(), nullptr);
}

TEST_F(ScreenTest, AKnobTurnStepsOncePerGestureAndIsNoFogPull) {
    LightSimulationData::Item knobCar;
    knobCar.HaveLightKnob = true;
    screen.SetUiData(knobCar);
    frame();
    auto* knob = screen.knob();
    auto* sw = knob->LightSwitcher();
    const Vec2 c = centre(*sw);
    auto turn = [&](float degrees) {
        const float r = 80;
        finger(ui::PointerAction::Down, c + Vec2(0, -r));
        for (int i = 1; i <= 10; ++i) {
            const float a = glm::radians(degrees * static_cast<float>(i) / 10);
            finger(ui::PointerAction::Move, c + Vec2(r * std::sin(a), -r * std::cos(a)));
        }
        const float a = glm::radians(degrees);
        finger(ui::PointerAction::Up, c + Vec2(r * std::sin(a), -r * std::cos(a)));
        frame();
    };
    turn(4);
    EXPECT_EQ(knob->selected(), LightKnobView::Element::OffLight);
    turn(200);
    EXPECT_EQ(knob->selected(), LightKnobView::Element::WidthLightBtn);
    turn(8);  // short enough to click, but a turn: it steps and pulls nothing
    EXPECT_EQ(knob->selected(), LightKnobView::Element::NearLightBtn);
    EXPECT_FALSE(sw->pulled());
    turn(-30);
    EXPECT_EQ(knob->selected(), LightKnobView::Element::WidthLightBtn);
}

}  // namespace
}  // namespace vesk::lightsim
