/*
 * Puts the light-usage screen on a test panel with a fixed layout and drives it by finger, against
 * a scene that only keeps flags, counters and call names. The constructor loads the style sheet,
 * hands the scene to the screen and runs a frame, so a test starts with elements that have places
 * to tap. Taps find an element by its laid-out centre, so an element without a size in the sheet
 * may not be reachable. After each test the screen is released while the scene still exists.
 */
#pragma once
// A panel at the reference size with square glyphs and the light-usage screen on it, a scene that records what
// the screen asks of it, and a finger.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../engine/ui/panel_fixture.h"
#include "lightsim/light_simulation_ui.h"

namespace vesk::lightsim::testing {

/// Glyphs a third of the font size wide, as narrow as the screen's captions are.
constexpr float kGlyphWidthShare = 1.0f / 3;

/// Lamps and stalk as plain flags; every call is also written down by name.
struct RecordingScene : ISceneController {
    bool nearLight = false, farLight = false, widthLight = false;
    // Both switches have the positions 0, 1 and 2 and start at 0.
    int nearState = 0, fogState = 0;
    int ticks = 0, clicks = 0;
    std::vector<std::string> calls;
    void EnableSceneNearLight(bool e) override { nearLight = e; }
    void EnableSceneFarLight(bool e) override { farLight = e; }
    // Fog light calls leave no trace here; fogState follows the switch, not the lamp.
    void EnableSceneFogLight(bool) override {}
    void EnableSceneWidthLight(bool e) override { widthLight = e; }
    // The stalk calls are logged in order, so a test can check the sequence as well as the fact of
    // a movement.
    void LiftingUp() override { calls.push_back("Up"); }
    void LiftingDown() override { calls.push_back("Down"); }
    void LiftingForward() override { calls.push_back("Forward"); }
    void LiftingBackward() override { calls.push_back("Backward"); }
    void LiftingForbackCenter() override { calls.push_back("ForbackCenter"); }
    void LiftingReset() override { calls.push_back("Reset"); }
    // Reports nothing under the finger at any point, so no press is answered by a scene object.
    scene::SceneObject* Hit(Vec2) override { return nullptr; }
    // Returns the new position, held at the ends: from 1 a step of +1 gives 2, and another +1
    // gives 2 again.
    int RotateNearLight(int d) override { return nearState = std::clamp(nearState + d, 0, 2); }
    int RotateWuDeng(int d) override { return fogState = std::clamp(fogState + d, 0, 2); }
    void PlayTurnLightAudio() override { ++ticks; }
    void PlaySoundEffectAudio() override { ++clicks; }
    // These points only need to differ from one another: the light positions lie 40 apart at x
    // 300, and the fog positions stand to either side at x 200 and 500.
    Vec2 LightClosePosition() override { return {300, 700}; }
    Vec2 WithLightPosition() override { return {300, 660}; }
    Vec2 NearLightPosition() override { return {300, 620}; }
    Vec2 FogPosition() override { return {500, 700}; }
    Vec2 FrontFogPosition() override { return {200, 660}; }
    Vec2 BackFogPosition() override { return {200, 620}; }
    Vec2 CloseFogPosition() override { return {200, 700}; }
};

struct ScreenTest : ui::testing::PanelFixture {
    // Destroyed before the base class with its panel, which is why TearDown releases the screen
    // first.
    RecordingScene scene;
    LightSimulationUI& screen = root.make<LightSimulationUI>();

    ScreenTest() : PanelFixture(kGlyphWidthShare) {
        // Gives the controls fixed places that do not overlap within their group. The stalk's box
        // starts at 1200, 700 and its Up button 110 to the right, so a tap on Up lands at 1360,
        // 750. The container of the right-hand buttons stays out of the layout until the screen
        // gives it its _Show class.
        sheet(R"(
            .LightSimulation { position: absolute; left: 0; top: 0; width: 1920px; height: 1080px; }
            .LightSimulation_BoGan { position: absolute; left: 0; top: 0; width: 1024px; height: 1024px; }
            .LightSimulation_Exercise, .LightSimulation_Simulation, .LightSimulation_Exam { position: absolute;
                left: 1100px; top: 150px; width: 700px; height: 400px; }
            .LightSimulationConfirmView_Button, .LightSimulation_Question_RightBtn,
            .LightSimulation_Question_BottomBtn, .LightSimulation_QuestionSets_Item { width: 120px; height: 90px; }
            .LightSimulation_Lifting { position: absolute; left: 1200px; top: 700px; width: 330px; height: 330px; }
            .LightLifting_Up, .LightLifting_Down, .LightLifting_Forward, .LightLifting_Backward, .LightLifting_Center {
                position: absolute; width: 100px; height: 100px; }
            .LightLifting_Up { left: 110px; top: 0; } .LightLifting_Down { left: 110px; top: 220px; }
            .LightLifting_Forward { left: 0; top: 110px; } .LightLifting_Backward { left: 220px; top: 110px; }
            .LightLifting_Center { left: 110px; top: 110px; }
            .LightSimulation_EmergencyLight { position: absolute; left: 1000px; top: 900px; width: 120px; height: 120px; }
            .EmergencyLight_Icon { width: 100px; height: 100px; }
            .LightSimulation_TopHeader { position: absolute; left: 0; top: 0; width: 1920px; height: 100px;
                flex-direction: row; }
            .LightSimulation_TopHeader_RightPart { flex-direction: row; }
            .LightSimulation_TopHeader_Item, .ReturnButton { width: 120px; height: 100px; }
            .LightSimulation_Knob { position: absolute; left: 100px; top: 600px; width: 360px; height: 360px; }
            .LightKnob_OffBtn, .LightKnob_WidthLightBtn, .LightKnob_NearLightBtn { position: absolute; width: 90px;
                height: 90px; }
            .LightKnob_OffBtn { left: 130px; top: 0; } .LightKnob_WidthLightBtn { left: 240px; top: 40px; }
            .LightKnob_NearLightBtn { left: 270px; top: 130px; }
            .LightKnob_LightSwitcher { position: absolute; left: 60px; top: 120px; width: 200px; height: 200px; }
            .CarTypeSelect { position: absolute; left: 0; top: 0; width: 1920px; height: 1080px; }
            .CarTypeSelect_Row { flex-direction: row; }
            .CarTypeSelect_Item { width: 200px; height: 200px; }
            .LightSimulation_Question_RightBtnsContainer { display: none; }
            .LightSimulation_Question_RightBtnsContainer_Show { display: flex; }
        )");
        // Comes after the sheet, so that the frame that follows lays the screen out with these
        // sizes.
        screen.Init(scene);
        frame();
    }
    void TearDown() override {
        screen.Release();
        // Deletes the elements destroyed during the test now, before the members of the fixture
        // go.
        ui::deleteDestroyed();
    }
    // With the default of 0 a frame updates the panel without letting time pass, so animations and
    // timers stay where they are.
    void frame(double seconds = 0) { panelFrame(seconds); }
    // The first frame brings the bounds up to date, since the centre is read from them; the last
    // lets the effect of the tap reach the layout before the test looks.
    void tap(const ui::Element& e) {
        frame();
        finger(ui::PointerAction::Down, centre(e));
        finger(ui::PointerAction::Up, centre(e));
        frame();
    }
    // Leaves the finger down, for checks on what happens while a control is held; release ends it.
    void press(const ui::Element& e) {
        frame();
        finger(ui::PointerAction::Down, centre(e));
    }
    // Runs no frame of its own, so a test that checks the layout afterwards has to call frame
    // itself.
    void release(const ui::Element& e) { finger(ui::PointerAction::Up, centre(e)); }
};

}  // namespace vesk::lightsim::testing
