/*
 * Drives a lesson screen, built from its layout document, with synthetic fingers and keys, then
 * checks what it shows and what it reports. The fixture opens a fresh panel and settings store for
 * each test; a test hands over a configuration, steps frames so that the layout and the tweens
 * advance, and compares the vectors that the screen's callbacks fill. Positions are real ones, so
 * a tap reaches whatever lies on top at that point. The selected chapter, the settings, the tweens
 * and the vehicle shadow are shared by the whole process, so tests set them up or put them back
 * themselves.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/assets/asset_store.h"
#include "engine/ui/layout_document.h"
#include "engine/ui/panel.h"
#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/widgets.h"
#include "foundation/data/context.h"
#include "foundation/settings/local_data.h"
#include "foundation/ui/animated_row.h"
#include "foundation/ui/kit.h"
#include "lessons/framework/popups/rear_mirror_modify_view.h"
#include "lessons/framework/results/lesson_finish_education.h"
#include "lessons/framework/screen/lesson_main_ui.h"
#include "lessons/framework/screen/lesson_screen_elements.h"
#include "vehicle/controls/controls.h"
#include "vehicle/controls/display_views.h"
#include "vehicle/controls/gear_box_view.h"
#include "vehicle/controls/hand_break_view.h"
#include "vehicle/controls/light_buttons.h"
#include "vehicle/controls/pedal_views.h"
#include "vehicle/controls/steering_wheel_view.h"
#include "vehicle/input/vehicle_state_shadow.h"

namespace vesk {
namespace {

using ET = LessonScreen::ElementType;
// Step used by frame and run, in seconds; run(0.5) takes about 30 of them.
constexpr double kFrame = 1.0 / 60;

/// The shipped driving screen on a panel at the reference size, with fingers and a record of its reports.
struct ScreenTest : ::testing::Test {
    // Runs once, ahead of every fixture constructor, because the constructor already opens a
    // document and needs the element types known by then.
    static void SetUpTestSuite() {
        ui::registerWidgets();
        ui::registerKit();
        registerControls();
        registerLessonScreen();
    }
    ScreenTest() : loader(ui::folderReader(assets::findAssetRoot().string())) {
        // mkdtemp writes the unique name over the six X's, so this has to be a writable array and
        // not a pointer to a literal. A folder for each test keeps one test's settings out of the
        // next.
        char pattern[] = "/tmp/vesk-screen-XXXXXX";
        folder = mkdtemp(pattern);
        LocalData::Instance().Open(folder / "preferences.db");
        panel.setScreenSize({1920, 1080});
        // Context is static, so the start values are set again for each test. The tests that pick
        // another chapter also return to K2 at their end.
        Context::selectedChapter = Chapter::K2;
        Context::selectedMode = LessonMode::Exercise;
        loader.open(panel, "ui/lesson/main.xml", "main");
        // The panel's document tree holds the screen; this pointer only looks into it and must not
        // be used once the panel is gone.
        screen = dynamic_cast<LessonMainUI*>(panel.documents().back()->root().find("Root"));
        auto& c = screen->callbacks();
        // Plus binds tighter than +=, so the event name is appended to the joined temporary and
        // push_back copies the result. An entry reads like "Pause Click".
        c.buttonCallback = [this](ET e, EventType t) { log.push_back(std::string(enumName(e)) + " " += enumName(t)); };
        // Gear and handbrake reports go into the same log as the buttons, so a test can check the
        // order between them. Clutch, camera and zoom keep their numbers in vectors of their own.
        c.gearChangeCallback = [this](GearEnum g) { log.push_back("gear " + std::string(enumName(g))); };
        c.handBreakPolled = [this](bool p) { log.push_back(p ? "handbrake on" : "handbrake off"); };
        c.clutchChangeCallback = [this](float v) { clutch.push_back(v); };
        c.moveCallback = [this](Vec3 d) { moves.push_back(d); };
        c.zoomCallback = [this](float z) { zooms.push_back(z); };
    }
    // Tweens::main() and the settings outlive the fixture, while panel and its elements are
    // destroyed only after this body. The tweens are therefore killed here, while the elements
    // they may act on still exist, and the store is closed before its folder is removed.
    ~ScreenTest() override {
        animation::Tweens::main().killAll();
        animation::Tweens::main().update(0);
        ui::deleteDestroyed();
        LocalData::Instance().Close();
        std::filesystem::remove_all(folder);
    }

    // One tick: the panel and the tweens get the same step, and endFrame comes last. A screen that
    // has never had a frame is not inited, so tests call this before they read positions or tap.
    void frame(double seconds = kFrame) {
        panel.update(seconds);
        animation::Tweens::main().update(static_cast<float>(seconds));
        panel.endFrame();
    }
    // Counts whole frames until their sum reaches the wanted time, so it can overshoot by up to
    // about a frame. Checks made after it need some tolerance or a settled animation.
    void run(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) frame();
    }
    // Takes the bound as it is now: x 100 with width 40 gives 120. The result is in the
    // coordinates that finger sends to the panel.
    Vec2 centre(const ui::Element& e) const {
        auto r = e.worldBound();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // The id tells fingers apart that are down together; the default serves tests with a single
    // touch.
    void finger(ui::PointerAction a, Vec2 at, int id = 0) { panel.handle(ui::PointerInput{a, id, at, false, 0}); }
    // The centre is worked out again for the release, so it follows an element whose bound changed
    // on the press.
    void tap(const ui::Element& e) {
        finger(ui::PointerAction::Down, centre(e));
        finger(ui::PointerAction::Up, centre(e));
    }
    // The name must exist below the screen, as the result of find is dereferenced straight away.
    ui::Element& named(std::string_view name) const { return *screen->find(name); }
    // Each call starts from the defaults and applies the edit on top, so a later configuration
    // also takes back whatever an earlier one had changed and this one does not mention.
    std::shared_ptr<UIConfig> config(const std::function<void(UIConfig&)>& edit = {}) {
        auto c = UIConfig::CreateDefault();
        if (edit) edit(*c);
        return c;
    }

    std::filesystem::path folder;
    ui::Panel panel;
    ui::UiLoader loader;
    LessonMainUI* screen = nullptr;
    std::vector<std::string> log;
    std::vector<float> clutch;
    std::vector<Vec3> moves;
    std::vector<float> zooms;
};

TEST_F(ScreenTest, AConfigurationBeforeTheFirstLayoutIsAppliedThenAndALaterOneAtOnce) {
    screen->SetUIConfig(config([](UIConfig& c) {
        c.showIndicatorIcon = true;
        c.showClutchView = false;
        c.showHeadlight = true;
        c.gear = GearEnum::Gear2;
    }));
    // No frame has run, so the configuration can only be waiting at this point.
    EXPECT_FALSE(screen->isInited());
    frame();
    ASSERT_TRUE(screen->isInited());
    EXPECT_TRUE(controls::shown(named("ShowIndicator")));
    // showIndicatorIcon brings up the button, while indicatorVisible keeps its default; the button
    // is there but drawn as switched off.
    EXPECT_TRUE(named("ShowIndicator").hasClass(LessonMainUI::DisabledStyle));
    EXPECT_FALSE(controls::shown(*screen->clutchView()->parent()));
    EXPECT_TRUE(screen->headLightView()->visible());
    EXPECT_EQ(screen->gearboxView()->currentGear(), GearEnum::Gear2);

    // Built from the defaults again: the clutch comes back and the headlight goes although neither
    // is named here. No frame follows, so the checks below prove that an inited screen applies a
    // configuration within the call.
    screen->SetUIConfig(config([](UIConfig& c) {
        c.showIndicatorIcon = true;
        c.indicatorVisible = true;
    }));
    EXPECT_FALSE(named("ShowIndicator").hasClass(LessonMainUI::DisabledStyle));
    EXPECT_TRUE(screen->indicatorVisible());
    EXPECT_TRUE(controls::shown(*screen->clutchView()->parent()));
    EXPECT_FALSE(screen->headLightView()->visible());
}

TEST_F(ScreenTest, AFreshConfigurationShowsOnlyTheDefaults) {
    screen->SetUIConfig(config());
    frame();
    for (auto [name, shown] :
         {std::pair{"SwitchCamera", true}, std::pair{"SceneViewing", true}, std::pair{"RearMirrorLeft", true},
          std::pair{"RearMirrorRight", true}, std::pair{"ShowIndicator", false}, std::pair{"ShowMinimap", false},
          std::pair{"ChangeLane", false}, std::pair{"LookLeft", false}, std::pair{"LookRight", false}})
        EXPECT_EQ(controls::shown(named(name)), shown) << name;
    EXPECT_TRUE(screen->handBreakView()->isPolled());
    EXPECT_EQ(screen->gearboxView()->currentGear(), GearEnum::GearN);
    // These two do not exist until a configuration asks for them, hence the check for null; the
    // buttons above are in the layout and merely hidden.
    EXPECT_EQ(screen->emergencyLight(), nullptr);
    EXPECT_EQ(screen->playSpeedView(), nullptr);
}

TEST_F(ScreenTest, TheHazardAndLightsCheckButtonsAreMadeOnceHoweverOftenTheyAreAsked) {
    frame();
    // Three rounds of restart and the same request: a button added anew in each round would be
    // counted three times below.
    for (int i = 0; i < 3; ++i) {
        screen->ReStart();
        screen->SetUIConfig(config([](UIConfig& c) {
            c.showEmergencyLightBtn = true;
            c.showShiDengYiGuaBtn = true;
        }));
        frame();
    }
    int hazards = 0, checks = 0;
    // Walks the whole tree instead of asking the accessors, which return one pointer each and
    // would not reveal a duplicate left beside it. Each comparison adds 0 or 1.
    screen->forEachDescendant([&](ui::Element& e) {
        hazards += dynamic_cast<EmergencyLight*>(&e) != nullptr;
        checks += dynamic_cast<ShiDengYiGua*>(&e) != nullptr;
    });
    EXPECT_EQ(hazards, 1);
    EXPECT_EQ(checks, 1);
}

TEST_F(ScreenTest, TheScoreDropsInOnceAndWritesOnlyNewValues) {
    screen->SetScore(100);
    frame();
    auto& badge = named("Score");
    auto* label = screen->scoreView()->scoreLabel();
    EXPECT_TRUE(controls::shown(badge));
    // After a single frame the badge still sits at the offset its drop starts from.
    EXPECT_FLOAT_EQ(controls::translateOf(badge).y, ScoreView::kTopY);
    EXPECT_EQ(label->text(), "100");
    // Long enough for the drop to finish, which leaves the badge at offset 0.
    run(1.1);
    EXPECT_FLOAT_EQ(controls::translateOf(badge).y, 0);

    // A planted text shows whether the label is written: it survives a second 100 and gives way to
    // 90.
    label->setText("marked");
    screen->SetScore(100);
    EXPECT_EQ(label->text(), "marked");  // a repeated value is not written again
    EXPECT_FLOAT_EQ(controls::translateOf(badge).y, 0);
    screen->SetScore(90);
    EXPECT_EQ(label->text(), "90");

    screen->ReStart();
    EXPECT_FALSE(controls::shown(badge));
    // After a restart 0 counts as a new value, not as an empty score, so the badge returns and
    // drops in again. No frame has run since, so it is still at the top offset.
    screen->SetScore(0);
    EXPECT_TRUE(controls::shown(badge));
    EXPECT_FLOAT_EQ(controls::translateOf(badge).y, ScoreView::kTopY);
    EXPECT_EQ(label->text(), "0");
}

TEST_F(ScreenTest, TheBrakeHintMovesOnlyAnAutomaticCarsPedal) {
    for (auto gear : {GearType::Manual, GearType::Auto}) {
        screen->SetUIConfig(config([gear](UIConfig& c) { c.gearType = gear; }));
        frame();
        auto* knob = screen->breakView()->btn();
        // Read after the frame and before the hint, as the position the knob has to come back to.
        Vec2 rest = controls::translateOf(*knob);
        screen->SetPressed(ET::Break, true);
        // Stops in the middle of the hint, when an automatic car's knob is away from its rest.
        run(0.2);
        bool moved = controls::translateOf(*knob) != rest;
        EXPECT_EQ(moved, gear == GearType::Auto) << enumName(gear);
        // Three times the hint's length, so the knob is back before the next gear type is tried on
        // the same screen.
        run(BreakView::kHintSeconds * 3);
        EXPECT_EQ(controls::translateOf(*knob), rest);
    }
}

TEST_F(ScreenTest, AThrottlePressReadiesAManualCarBeforeItIsReportedAndHidesTheRouteForThatRun) {
    Context::selectedChapter = Chapter::K2RealEnv;  // a chapter whose car is always manual
    // The defaults are neutral gear with the handbrake on, so a press of the throttle has both to
    // change.
    screen->SetUIConfig(config());
    frame();
    finger(ui::PointerAction::Down, centre(*screen->throttleView()));
    // The exact count comes first because the next lines index the log. Their order matters too: a
    // lesson that hears of the throttle must already have the gear and the handbrake in place.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "gear Gear1");
    EXPECT_EQ(log[1], "handbrake off");
    EXPECT_EQ(log[2], "Throttle PointerDown");
    EXPECT_FALSE(screen->handBreakView()->isPolled());
    EXPECT_TRUE(named("ChangeLane").hasClass(LessonMainUI::FadeOutStyle));
    // A full clutch travel takes 200 ms by pedalMs, so 0.1 s stops it somewhere near the middle.
    // The bounds of 0.2 and 0.8 are wide to allow for easing and for the rounding in run.
    run(0.1);
    finger(ui::PointerAction::Up, centre(*screen->throttleView()));
    ASSERT_FALSE(clutch.empty());
    float held = clutch.back();
    EXPECT_GT(held, 0.2f);
    EXPECT_LT(held, 0.8f);
    run(0.3);
    EXPECT_EQ(clutch.back(), held);  // the release froze the clutch where it was
    EXPECT_NEAR(screen->clutchView()->value(), held, 0.02f);
    screen->ReStart();
    EXPECT_FALSE(named("ChangeLane").hasClass(LessonMainUI::FadeOutStyle)) << "a new run may choose its route again";
    Context::selectedChapter = Chapter::K2;
}

TEST_F(ScreenTest, PedalEasingTakesItsShareOfTwoHundredMillisecondsOrNothing) {
    // The time is the distance travelled times 200 ms, in either direction: 0 to 1 gives 200, 1 to
    // 0.5 gives 100.
    EXPECT_EQ(LessonMainUI::pedalMs(0, 1), 200);
    EXPECT_EQ(LessonMainUI::pedalMs(1, 0.5f), 100);
    screen->SetUIConfig(config([](UIConfig& c) { c.clutch = 0.995f; }));
    frame();
    // From 0.995 to 1 only 0.005 of the travel is left, too little to animate. The next target,
    // 0.5, is 0.495 away and does start an animation.
    screen->AnimateClutchTo(1);
    EXPECT_FALSE(screen->clutchAnimating());
    screen->AnimateClutchTo(0.5f);
    EXPECT_TRUE(screen->clutchAnimating());
}

TEST_F(ScreenTest, OneFingerOnTheBackgroundMovesTheCameraTwoZoomAndAPedalDoesNeither) {
    frame();
    // A spot on the 1920 by 1080 panel with no control under it in this layout.
    Vec2 free{960, 500};
    finger(ui::PointerAction::Down, free, 1);
    finger(ui::PointerAction::Move, free + Vec2{10, 4}, 1);
    ASSERT_EQ(moves.size(), 1u);
    // The drag of 10 and 4 arrives multiplied by 5 on both axes, with nothing on the third.
    EXPECT_EQ(moves[0], Vec3(50, 20, 0));
    // The first finger rests at offset 10, so the second one lands 90 away from it. Its moves then
    // make the gap 100 and 110.
    finger(ui::PointerAction::Down, free + Vec2{100, 4}, 2);
    finger(ui::PointerAction::Move, free + Vec2{110, 4}, 2);
    EXPECT_TRUE(zooms.empty());  // the first move only measures
    finger(ui::PointerAction::Move, free + Vec2{120, 4}, 2);
    ASSERT_EQ(zooms.size(), 1u);
    // The gap grew from 100 to 110, and those 10 units give -1: spreading the fingers reports a
    // negative zoom, a tenth of the change.
    EXPECT_FLOAT_EQ(zooms[0], -1.0f);
    finger(ui::PointerAction::Up, free + Vec2{120, 4}, 2);
    finger(ui::PointerAction::Up, free + Vec2{10, 4}, 1);

    moves.clear();
    Vec2 pedal = centre(*screen->breakView());
    finger(ui::PointerAction::Down, pedal, 3);
    // The finger travels well away from the pedal's centre, yet the gesture belongs to the control
    // it began on and the camera must stay still.
    finger(ui::PointerAction::Move, pedal + Vec2{-200, -60}, 3);
    finger(ui::PointerAction::Up, pedal + Vec2{-200, -60}, 3);
    EXPECT_TRUE(moves.empty());
}

TEST_F(ScreenTest, ReleaseDropsEveryCallbackSoLaterTapsReportNothing) {
    frame();
    // Proves that the button reports while the callbacks are in place; without it the silence
    // after Release would mean nothing.
    tap(named("Pause"));
    EXPECT_EQ(log, std::vector<std::string>{"Pause Click"});
    screen->Release();
    EXPECT_FALSE(screen->callbacks().buttonCallback);
    EXPECT_FALSE(screen->callbacks().zoomCallback);
    log.clear();
    tap(named("Pause"));
    tap(named("SwitchCamera"));
    EXPECT_TRUE(log.empty());
    screen->SetScore(50);  // harmless once released
    screen->SetCountDown(3);
}

TEST_F(ScreenTest, TheModePanelOffersTheExamByConfigurationAndAnyTapOnItEndsTheSwitch) {
    LessonMode chosen = LessonMode::Invalid;
    screen->callbacks().modeChangeCallback = [&](LessonMode m) { chosen = m; };
    screen->SetUIConfig(config([](UIConfig& c) { c.needExamMode = false; }));
    frame();
    auto* panelView = screen->switchMode();
    EXPECT_FALSE(controls::shown(*panelView));
    // Sent straight to the handler in place of a tap. The frame after it lays out the panel, so
    // that its buttons have a place to be tapped.
    screen->OnButtonClicked(ET::SwitchToExam, EventType::Click);
    frame();
    EXPECT_TRUE(controls::shown(*panelView));
    EXPECT_FALSE(controls::shown(*panelView->button(LessonMode::Exam)));
    // One tap does two things: it picks the mode through modeChangeCallback, and it closes the
    // panel, with CancelSwitch as the last report.
    tap(*panelView->button(LessonMode::Exercise));
    EXPECT_EQ(chosen, LessonMode::Exercise);
    EXPECT_FALSE(controls::shown(*panelView));
    EXPECT_EQ(log.back(), "CancelSwitch Click");
}

TEST_F(ScreenTest, TheWheelTurnsSettingBelongsToTheChapter) {
    auto& s = LocalData::Instance();
    // The two settings are given opposite values, so a chapter that read the other one's setting
    // would fail.
    s.SetShowSteeringRouteInfoK2(true);
    s.SetShowSteeringRouteInfoB2K2(false);
    struct Case {
        Chapter chapter;
        bool shown;
    };
    // K2RealEnv gives false although K2's setting is true, so it does not borrow that setting.
    for (auto [chapter, shown] :
         {Case{Chapter::K2, true}, Case{Chapter::B2K2, false}, Case{Chapter::K2RealEnv, false}}) {
        Context::selectedChapter = chapter;
        EXPECT_EQ(screen->GetSteeringRouteShow(), shown) << enumName(chapter);
    }
    Context::selectedChapter = Chapter::B2K2;
    screen->SetSteeringRouteShow(true);
    EXPECT_TRUE(s.ShowSteeringRouteInfoB2K2());
    // This one was true from the start; the check is that writing for B2K2 left it alone.
    EXPECT_TRUE(s.ShowSteeringRouteInfoK2());
    Context::selectedChapter = Chapter::K2;
}

TEST_F(ScreenTest, ACountDownHiddenAndSetAgainIsANewReadOut) {
    frame();
    screen->SetCountDown(7);
    auto* first = screen->countDownView();
    EXPECT_EQ(first->label()->text(), "倒计时:7s");
    // The accessor forgets the view at once, though the element stays in the row while it fades.
    // That is why the next SetCountDown makes a second view, and why first must not be used after
    // the fade.
    screen->HideCountDown();
    EXPECT_EQ(screen->countDownView(), nullptr);
    screen->SetCountDown(5);
    ASSERT_NE(screen->countDownView(), nullptr);
    EXPECT_EQ(screen->countDownView()->label()->text(), "倒计时:5s");
    EXPECT_EQ(screen->topContainer()->childCount(), 2u);  // the old one is still fading out
    run(1);
    EXPECT_EQ(screen->topContainer()->childCount(), 1u);
}

TEST_F(ScreenTest, EveryItemOfTheTopRowFadesInEvenWhenTwoComeInOneFrame) {
    frame();
    // Three items enter the row with no frame between them, so each has to get its own fade, not
    // just the last one added.
    screen->ShowTopView();
    screen->SetCountDown(9);
    screen->SetEducationText("倒车入库");
    run(0.5);
    auto* row = screen->topContainer();
    ASSERT_EQ(row->childCount(), 3u);
    for (std::size_t i = 0; i < row->childCount(); ++i)
        EXPECT_TRUE(row->child(i).hasClass(ui::AnimatedContainer::kFadeUss)) << row->child(i).name();
    // The item leaves the row after its fade and not on the call, hence the second of waiting
    // before the count.
    screen->HideTopView();
    run(1);
    EXPECT_EQ(row->childCount(), 2u);
}

TEST_F(ScreenTest, TheCaptionGoesBetweenTwoLinesOfNarration) {
    frame();
    screen->SetEducationText("向右打满");
    ASSERT_NE(screen->educationText(), nullptr);
    EXPECT_TRUE(controls::shown(*screen->educationText()));
    // A gap hides the caption but keeps the view, so the accessor still returns it and the next
    // line of narration shows it again.
    for (const char* gap : {"", " "}) {
        screen->SetEducationText(gap);
        EXPECT_FALSE(controls::shown(*screen->educationText())) << "no empty pill for \"" << gap << "\"";
    }
    screen->SetEducationText("回正方向");
    EXPECT_TRUE(controls::shown(*screen->educationText()));
    EXPECT_EQ(screen->educationText()->label()->text(), "回正方向");
}

// Strict comparisons mean that rectangles which only share an edge do not overlap: one spanning 0
// to 10 and one starting at 10 are clear of each other.
bool overlap(const render::Rect& a, const render::Rect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// The top band on a 16:9 and a 20:9 screen: the longest caption and the top view side by side, the play speed, and
// each mirror enlarged, which must leave the caption, the lever and the play speed clear. The score steps aside
// for the left one.
TEST_F(ScreenTest, EnlargedMirrorsAndThePlaySpeedKeepClearOfTheTopRowAndTheLever) {
    const std::string longest = "左后视镜下沿离停止线还有零点三米，停车。踩下离合，挂倒挡，看右后视镜";
    for (Vec2 size : {Vec2{1920, 1080}, Vec2{2400, 1080}}) {
        // Adds the screen width to each failure message, since both sizes run the same checks.
        SCOPED_TRACE(size.x);
        panel.setScreenSize(size);
        screen->SetUIConfig(config([](UIConfig& c) { c.showEduPlaySpeedBtn = true; }));
        screen->SetScore(100);
        screen->SetEducationText(longest);
        // Lets the score's drop and the caption's entry finish, so that settled positions are
        // compared.
        run(1.2);
        // A missing view yields an empty rectangle, which could slip through the overlap checks;
        // the widths of the caption and the play speed are therefore asserted first.
        auto box = [](const ui::Element* e) { return e ? e->worldBound() : render::Rect{}; };
        render::Rect caption = box(screen->educationText()), lever = box(&named("GearBox")),
                     speed = box(screen->playSpeedView());
        ASSERT_GT(caption.width, 0);
        ASSERT_GT(speed.width, 0);
        EXPECT_FALSE(overlap(speed, caption));
        EXPECT_FALSE(overlap(speed, lever));
        for (bool left : {true, false}) {
            auto* mirror = screen->rearMirror(left);
            ASSERT_NE(mirror, nullptr);
            mirror->addClass(RearMirrorView::ScaledUSS);
            screen->SetRearMirrorScaled(left, true);  // without a picture it only tells the score
            frame();
            render::Rect enlarged = mirror->worldBound();
            // The product is 504. It makes sure the class really enlarged the mirror, as the small
            // one could keep clear of everything and prove nothing.
            EXPECT_GT(enlarged.width, 1.2f * 420) << left;
            EXPECT_FALSE(overlap(enlarged, caption)) << left;
            EXPECT_FALSE(overlap(enlarged, lever)) << left;
            EXPECT_FALSE(overlap(enlarged, speed)) << left;
            EXPECT_EQ(screen->scoreView()->underMirror(), left);
            // Undone before the other side's turn, so the mirrors are never enlarged together and
            // the score is back in its place.
            mirror->removeClass(RearMirrorView::ScaledUSS);
            screen->SetRearMirrorScaled(left, false);
            EXPECT_FALSE(screen->scoreView()->underMirror());
        }
    }
    // With the top view beside it the caption takes the whole row, and the play speed still lies clear of both.
    screen->ShowTopView();
    run(1.2);
    ASSERT_NE(screen->topContainer(), nullptr);
    for (std::size_t i = 0; i < screen->topContainer()->childCount(); ++i)
        EXPECT_FALSE(overlap(screen->topContainer()->child(i).worldBound(), screen->playSpeedView()->worldBound()))
            << screen->topContainer()->child(i).name();
}

TEST_F(ScreenTest, TheBeginTipStartsOnATapBesideItsBoxAndRemembersEveryChangeOfTheBox) {
    auto& s = LocalData::Instance();
    // Fixes the starting value, so the first tap on the box must turn it to true and the second
    // back to false.
    s.SetEduStartTipDisabled(false);
    frame();
    screen->ShowEduBeginTip(true);
    frame();
    auto* tip = screen->eduBeginTip();
    ASSERT_NE(tip, nullptr);
    tap(*tip->toggle());
    EXPECT_TRUE(s.EduStartTipDisabled());
    tap(*tip->toggle());
    EXPECT_FALSE(s.EduStartTipDisabled());
    // Both taps landed on the box, and neither may count as a start of the demonstration.
    EXPECT_TRUE(log.empty());
    // The play speed, made afterwards, stays under the tip: a tap on it starts the demonstration too.
    screen->SetUIConfig(config([](UIConfig& c) { c.showEduPlaySpeedBtn = true; }));
    frame();
    ASSERT_NE(screen->playSpeedView(), nullptr);
    tap(*screen->playSpeedView()->persistBtn());
    // A single entry: the tip took the tap, and the button at that spot reported nothing.
    EXPECT_EQ(log, std::vector<std::string>{"EduStartTip Click"});
    EXPECT_FALSE(controls::shown(*tip));
}

TEST_F(ScreenTest, ThePlaySpeedReportsOnlyANewSpeedAndMarksTheOneInUse) {
    std::vector<float> speeds;
    screen->callbacks().eduPlaySpeedChangeCalback = [&](float v) { speeds.push_back(v); };
    screen->SetUIConfig(config([](UIConfig& c) { c.showEduPlaySpeedBtn = true; }));
    frame();
    auto* view = screen->playSpeedView();
    ASSERT_NE(view, nullptr);
    view->ShowPopup();
    // 1.0 is the speed already in use, so picking it must stay silent.
    view->PopupItemClicked(1.0f, "1.0x");
    EXPECT_TRUE(speeds.empty());
    view->ShowPopup();
    view->PopupItemClicked(1.5f, "1.5x");
    EXPECT_EQ(speeds, std::vector<float>{1.5f});
    EXPECT_EQ(view->persistBtn()->label()->text(), "1.5x");
    view->ShowPopup();
    // Each item is checked both ways: the one at 1.5 carries the class and the rest do not,
    // including the 1.0 item that was in use before. The exact comparison works because 1.5 has an
    // exact float value.
    for (auto* item : view->items()) EXPECT_EQ(item->hasClass(SpeedItem::RootSelectedUSS), item->speed() == 1.5f);
}

TEST_F(ScreenTest, GuideRingsRunSideBySideAndAreReusedOnceFinished) {
    frame();
    screen->ShowGuideOn(ET::Throttle, 0);
    screen->ShowGuideOn(ET::HandBreak, 0);
    screen->ShowGuideOn(ET::TurnLight, 2);  // no such stalk position: nothing
    frame();
    std::vector<GuideView*> rings;
    screen->forEachDescendant([&](ui::Element& e) {
        if (auto* g = dynamic_cast<GuideView*>(&e)) rings.push_back(g);
    });
    // Three requests but two rings, side by side: the second did not replace the first, and the
    // third made nothing.
    ASSERT_EQ(rings.size(), 2u);
    frame();
    // A new ring centres itself on its control once it has been laid out.
    auto unscaledCentre = [](const ui::Element& e) {
        auto r = e.layout();
        return Vec2{r.x + r.width / 2, r.y + r.height / 2};
    };
    // The rings are collected in tree order, so index 0 is the throttle's, the first one asked
    // for.
    Vec2 ring = unscaledCentre(*rings[0]);
    Vec2 throttle = centre(*screen->throttleView());
    EXPECT_NEAR(ring.x, throttle.x, 1.0f);
    EXPECT_NEAR(ring.y, throttle.y, 1.0f);
    run(1);
    // Both rings have finished and wait in the cache. The next guide takes one of them, which
    // leaves 1 idle.
    EXPECT_EQ(screen->cachedGuide()->idleCount(), 2u);
    screen->ShowGuideOn(ET::Break, 0);
    EXPECT_EQ(screen->cachedGuide()->idleCount(), 1u);
}

TEST_F(ScreenTest, TheEndOfADemonstrationOffersQuitReplayAndPracticeAndHidesItselfFirst) {
    frame();
    screen->ShowEduFinishView();
    // Gives the popup time to come in, so the tap meets the button at its final place.
    run(0.5);
    auto* popup = screen->eduFinishView();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(controls::shown(*popup));
    tap(popup->buttons()->button(2));
    EXPECT_EQ(log, std::vector<std::string>{"SwitchToExercise Click"});
    EXPECT_FALSE(controls::shown(*popup));
    struct Case {
        int meta;
        ET sent;
    };
    // Covers each button's number and one value beyond either end, 3 and -1, which must map to
    // Invalid and not to a neighbouring action.
    for (auto [meta, sent] : {Case{0, ET::Quit}, Case{1, ET::Restart}, Case{2, ET::SwitchToExercise},
                              Case{3, ET::Invalid}, Case{-1, ET::Invalid}})
        EXPECT_EQ(LessonMainUI::eduFinishElement(meta), sent) << meta;
}

TEST_F(ScreenTest, BackPausesTheDriveAndLeavesTheDemonstrationsFinish) {
    frame();
    auto back = [&] {
        panel.handle(ui::KeyInput{"Escape", true, false});
        panel.handle(ui::KeyInput{"Escape", false, false});
        // Called by hand because frame steps the panel and the tweens but not the screen's own
        // Update.
        screen->Update();
        frame();
    };
    back();
    EXPECT_EQ(log, std::vector<std::string>{"Pause Click"});
    // Closes the pause menu that the first back opened. Resume is reported as well, so the log is
    // cleared before the second half.
    screen->OnPauseUIClicked(PausedView::Element::Resume);
    log.clear();
    screen->ShowEduFinishView();
    run(0.5);
    back();
    EXPECT_EQ(log, std::vector<std::string>{"Quit Click"}) << "no pause menu over the finish, which hides its buttons";
    EXPECT_FALSE(controls::shown(*screen->eduFinishView()));
    // The menu is made on demand, so the pointer is tested before its visibility.
    EXPECT_FALSE(screen->pausedView() && controls::shown(*screen->pausedView()));
}

TEST_F(ScreenTest, TheHeadlightTintFlipsOnEveryTapAndTheWarningPulsesOnlyWhileShown) {
    screen->SetUIConfig(config([](UIConfig& c) { c.showHeadlight = true; }));
    frame();
    auto& image = *named("HeadLight").find("Image");
    // Reads the tint set on the element itself, so it changes in the same call as the tap and
    // needs no frame.
    auto tint = [&] { return std::get<ui::Colour>(*image.inlineStyle(ui::StyleProperty::ImageTint)); };
    EXPECT_EQ(tint(), HeadLightView::unlightColor);
    tap(named("HeadLight"));
    EXPECT_EQ(tint(), HeadLightView::lightColor);
    tap(named("HeadLight"));
    EXPECT_EQ(tint(), HeadLightView::unlightColor);
    EXPECT_EQ(log, (std::vector<std::string>{"HeadLight Click", "HeadLight Click"}));
    // A demonstration lights it without a tap; the next tap flips it from there.
    screen->SetHeadlightLit(true);
    EXPECT_EQ(tint(), HeadLightView::lightColor);
    tap(named("HeadLight"));
    EXPECT_EQ(tint(), HeadLightView::unlightColor);

    auto* warning = screen->attentionTextView();
    screen->ShowAndSetAttentionText("请停车", {0.9f, 0.28f, 0.3f, 1});
    EXPECT_EQ(warning->label()->text(), "请停车");
    run(0.3);
    EXPECT_TRUE(warning->pulsing());
    float grown = controls::scaleOf(*warning->label());
    // Kept for later: after the hide the scale must equal this exact value, neither growing
    // further nor springing back to 1.
    EXPECT_GT(grown, 1.0f);
    screen->HideAttentionText();
    run(0.3);
    EXPECT_FALSE(warning->pulsing());
    EXPECT_EQ(controls::scaleOf(*warning->label()), grown);  // it stops where it is
    // The same text once more: a repeat must start the pulse again after a hide and not be skipped
    // as unchanged.
    screen->ShowAndSetAttentionText("请停车", {0.9f, 0.28f, 0.3f, 1});
    EXPECT_TRUE(warning->pulsing());
}

TEST_F(ScreenTest, PauseMenuItemsAndTheMirrorPadsReportAsTheLessonExpects) {
    frame();
    screen->OnButtonClicked(ET::Pause, EventType::Click);
    frame();
    auto* menu = screen->pausedView();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(controls::shown(*menu));
    using E = PausedView::Element;
    screen->OnPauseUIClicked(E::Quit);
    EXPECT_TRUE(controls::shown(*menu));  // the menu stays while the lesson exits
    // ModifySeat has no report of its own and arrives as "Invalid Click"; the menu stays up until
    // Resume.
    screen->OnPauseUIClicked(E::ModifySeat);
    screen->OnPauseUIClicked(E::Resume);
    EXPECT_FALSE(controls::shown(*menu));
    EXPECT_EQ(log, (std::vector<std::string>{"Pause Click", "Quit Click", "Invalid Click", "Resume Click"}));

    log.clear();
    // Steps once with the menu hidden, so the next tap goes to the mirror pad.
    frame();
    tap(named("RearMirrorLeft"));
    ASSERT_NE(screen->rearMirrorModify(), nullptr);
    EXPECT_TRUE(controls::shown(*screen->rearMirrorModify()));
    screen->rearMirrorModify()->closeCallback();
    EXPECT_FALSE(controls::shown(*screen->rearMirrorModify()));
    // The pad sends its press and its release and no Click, and closing the view adds no entry.
    EXPECT_EQ(log, (std::vector<std::string>{"RealviewMirror PointerDown", "RealviewMirror PointerUp"}));
}

TEST_F(ScreenTest, BothLampsBlinkWhileEitherTheHazardOrTheLightsCheckIsOn) {
    screen->SetUIConfig(config([](UIConfig& c) {
        c.showEmergencyLightBtn = true;
        c.showShiDengYiGuaBtn = true;
    }));
    frame();
    // The first frame applies the waiting configuration, which makes the two buttons; the second
    // lays them out, so that a tap has a real centre to aim at.
    frame();
    auto* lamps = screen->steerWheelView()->turnLight()->internalState();
    // Looks at the left lamp, and anything but Disabled counts, so the dark half of a blink still
    // reads as blinking.
    auto blinking = [&] { return lamps->leftLightState() != TurnLightInternalState::LightState::Disabled; };
    // Shared by the whole process; both switches are off again at the end, so no later test
    // inherits a lit lamp.
    auto& shadow = VehicleStateShadow::Instance();
    tap(*screen->emergencyLight()->icon());
    tap(*screen->shiDengYiGua()->icon());
    EXPECT_TRUE(shadow.emergencyLightState());
    EXPECT_TRUE(shadow.shiDengYiGuaState());
    tap(*screen->shiDengYiGua()->icon());
    EXPECT_FALSE(shadow.shiDengYiGuaState());
    // A full second gives a wrong switch-off time to show before the lamp is read.
    run(1);
    EXPECT_TRUE(blinking());  // the hazard lights are still on
    tap(*screen->emergencyLight()->icon());
    EXPECT_FALSE(shadow.emergencyLightState());
    run(1);
    EXPECT_FALSE(blinking());
}

TEST(EducationTextViewTest, ABackslashAndNBreakTheCaption) {
    EducationTextView caption;
    // The doubled backslash puts two characters into the string, a backslash and an n, as
    // narration text may hold them; SetText has to turn the pair into one line break.
    caption.SetText("踩下离合\\n挂入倒挡");
    EXPECT_EQ(caption.label()->text(), "踩下离合\n挂入倒挡");
}

}  // namespace
}  // namespace vesk
