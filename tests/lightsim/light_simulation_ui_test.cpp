/*
 * Taps and turns the light simulation screen's controls and compares three things: the light state
 * the screen keeps, the lamps and ticks the fixture's scene receives, and the callbacks a
 * controller would get. State and lamps are checked apart because they can differ, as when the
 * high beam burns only while the stalk is held. The screen is also told directly which views to
 * show, since a view's parts can be looked up only once it is there. Frames are stepped after such
 * changes so that layout is current before a tap looks for its target.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ui/widgets/label.h"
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
    // The knob is looked up only after a car that has one is set and a frame has run.
    LightSimulationData::Item knobCar;
    knobCar.HaveLightKnob = true;
    screen.SetUiData(knobCar);
    frame();
    auto& s = *screen.lightState();
    auto* knob = screen.knob();
    tap(*knob->find("NearLightBtn"));
    EXPECT_TRUE(s.NearLight && !s.WidthLight && scene.nearLight && !scene.widthLight);
    tap(*knob->find("WidthLightBtn"));
    // The knob's positions exclude each other: choosing the width lamp puts the near light out, in
    // the state and in the scene.
    EXPECT_TRUE(!s.NearLight && s.WidthLight && !scene.nearLight && scene.widthLight);
    tap(*knob->find("WidthLightBtn"));  // already there: nothing
    // Three taps but two reports, because the last one chose the position the knob was already in.
    EXPECT_EQ(reports, 2);
    tap(*knob->LightSwitcher());  // pulls the fog switch
    EXPECT_TRUE(s.FogLight);
    tap(*knob->find("OffBtn"));  // off releases it
    EXPECT_FALSE(s.FogLight || s.WidthLight || knob->LightSwitcher()->pulled());

    auto* pad = screen.lifting();
    using L = LightLiftingView::Element;
    // Forward latches the high beam, so it stays on after the finger is lifted.
    tap(*pad->button(L::Forward));
    EXPECT_TRUE(s.FarLight && scene.farLight);
    // Each completed pull counts as one flash and leaves the high beam off in the state.
    for (int i = 0; i < 2; ++i) tap(*pad->button(L::Backwrad));
    press(*pad->button(L::Backwrad));  // held, not yet let go: no flash counted
    EXPECT_EQ(s.NearFarLightSwitchNum, 2);
    EXPECT_FALSE(s.FarLight);
    EXPECT_TRUE(scene.farLight) << "the high beam burns while the stalk is held back";
    // Letting go is what completes the flash: the count goes from 2 to 3 and the lamp goes out.
    release(*pad->button(L::Backwrad));
    EXPECT_EQ(s.NearFarLightSwitchNum, 3);
    EXPECT_FALSE(scene.farLight);
    tap(*pad->button(L::Up));
    EXPECT_TRUE(s.TurnRight && !s.TurnLeft);
    // The centre ends the turn signal and the high beam together.
    tap(*pad->button(L::Center));
    EXPECT_FALSE(s.TurnRight || s.FarLight);
    const int before = reports;
    tap(*screen.emergencyLight()->icon());
    EXPECT_TRUE(s.Emergency);
    EXPECT_EQ(reports, before) << "the hazard button is no light operation";
}

TEST_F(ScreenTest, TheBlinkerTicksOnceASecondAndHazardsTakeBothArrows) {
    auto& blinker = *screen.turnLightManager();
    // Feeds the screen fixed steps of a sixtieth of a second, so the blink phase depends only on
    // the seconds asked for.
    auto run = [&](float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) screen.Update(1.0f / 60);
    };
    tap(*screen.lifting()->button(LightLiftingView::Element::Up));
    run(0.05f);
    ASSERT_NE(blinker.right(), nullptr);
    EXPECT_TRUE(blinker.right()->Enabled());
    run(0.8f);
    // About 0.85 s into the blink the arrow is in its dark half, though the right side is still
    // switched on.
    EXPECT_FALSE(blinker.right()->Enabled());
    run(3.0f);
    // 3.85 s in all at one tick a second gives four ticks.
    EXPECT_EQ(scene.ticks, 4);
    tap(*screen.emergencyLight()->icon());
    run(1.0f);
    ASSERT_NE(blinker.left(), nullptr);
    // This state says whether the side is blinking, whereas Enabled() above says whether the arrow
    // is lit at that instant. Checking the state keeps the test independent of the phase.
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
    // The arrow stays null until an update finds its side switched on, so a switch undone before
    // the update leaves no trace.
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
    // Draws an arc of radius 80 round the switch in ten moves, starting straight above its centre.
    // With y pointing down, positive degrees run clockwise.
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
    // Four degrees are too little to count as a turn, while the eight further down are enough.
    EXPECT_EQ(knob->selected(), LightKnobView::Element::OffLight);
    turn(200);
    // A single gesture moves the knob by one position however far it goes: 200 degrees lead from
    // off to the width lamp and no further.
    EXPECT_EQ(knob->selected(), LightKnobView::Element::WidthLightBtn);
    turn(8);  // short enough to click, but a turn: it steps and pulls nothing
    EXPECT_EQ(knob->selected(), LightKnobView::Element::NearLightBtn);
    EXPECT_FALSE(sw->pulled());
    // An anticlockwise turn steps back by one, from the near light to the width lamp.
    turn(-30);
    EXPECT_EQ(knob->selected(), LightKnobView::Element::WidthLightBtn);
}

}  // namespace
}  // namespace vesk::lightsim

namespace vesk::lightsim {
namespace {

TEST_F(ScreenTest, PanelsAndHeaderShowWhatTheControllerTellsThem) {
    // The simulation's question panel: an empty start, a column that only its class shows, greyed buttons that
    // still report.
    std::vector<LightSimulationUI::Element> events;
    screen.clickCallback = [&](LightSimulationUI::Element e, int) { events.push_back(e); };
    screen.ShowSimulationView(true);
    frame();
    tap(*screen.simulationView()->confirmView()->confirmBtn());
    // Fetched after the introduction has been confirmed, and asserted because the rest of the test
    // reads through it.
    auto* q = screen.simulationView()->questionView();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(events, std::vector{LightSimulationUI::Element::SimulationConfirm});
    EXPECT_FALSE(q->rightBtnContainer()->displayedInHierarchy());
    screen.SimulationShowRightBtns(true);
    // Repeated on purpose: a second show must leave the column visible and not toggle it away.
    screen.SimulationShowRightBtns(true);
    screen.SimulationSetBtnGray(true, true);
    frame();
    EXPECT_TRUE(q->rightBtnContainer()->displayedInHierarchy());
    tap(*q->rightBtnContainer()->find("PreQuestion"));
    EXPECT_EQ(events.back(), LightSimulationUI::Element::PreQuestion);
    // The simulation's question view has no score line; only the exam's has one.
    EXPECT_EQ(q->examScore(), nullptr);

    // The exam: nothing to show before a set is chosen; the score line comes back with a score.
    screen.ShowExamView(true, 8);
    frame();
    screen.ExamClearQuestionAnswer();
    // The grid counts from zero, so child 1 is the second set. The tap goes to the label's parent,
    // which is the item that reports the choice.
    tap(*screen.examView()->find("ListView")->find("Grid")->child(1).find("Label")->parent());
    EXPECT_EQ(events.back(), LightSimulationUI::Element::QuestionSetSelect);
    auto* exam = screen.examView()->questionView();
    ASSERT_NE(exam, nullptr);
    exam->ShowRestartAndNextSetBtn(false);
    EXPECT_EQ(exam->btnContainer(), nullptr);
    screen.ExamShowScore(false);
    // Setting a score is enough to bring back the line hidden just before; no second call to show
    // it is needed.
    screen.ExamSetScore(100);
    frame();
    EXPECT_TRUE(exam->examScore()->displayedInHierarchy());
    EXPECT_EQ(std::string(exam->examScore()->text()), "当前的分数为: 100");

    // The header labels the set and marks the mode pressed, even one the controller keeps.
    screen.ShowHeaderQuestionSet(true, 1);
    // The set index is zero-based and its label is not: index 1 reads as the second set.
    EXPECT_EQ(std::string(screen.topHeader()->questionSetLabel()->text()), "第二组");
    EXPECT_EQ(getChinese(9), "九");
    // Ten is outside the range of numerals and throws instead of giving a wrong or empty text.
    EXPECT_THROW(getChinese(10), std::out_of_range);
}

TEST_F(ScreenTest, TheChooserRowsHoldFiveCarsAndItsReturnChoosesTheCurrentCar) {
    LightSimulationData data;
    // Six cars at five a row need a second row for the last one.
    data.Items.resize(6);
    for (auto& i : data.Items) i.CarName = "车";
    // Neither a car index nor the -1 used for no choice, so a callback that did not run would
    // show.
    int chosen = -2;
    screen.ShowCarTypeSelectView(data, 4, [&](int i) { chosen = i; });
    frame();
    EXPECT_EQ(screen.carTypeSelectView()->rowCount(), 2);
    tap(*screen.carTypeSelectView()->find("ReturnBtn"));
    // Returning reports the current car, index 4, through the same callback as a choice, so the
    // caller gets an answer either way.
    EXPECT_EQ(chosen, 4);
    screen.HideCarTypeSelectView();
    EXPECT_EQ(screen.carTypeSelectView(), nullptr);
}

}  // namespace
}  // namespace vesk::lightsim
