/*
 * Tests the controls a learner uses to adjust mirrors, seat and steering wheel place, by sending
 * finger events at positions on a laid-out screen. Style sheets written here fix the sizes, so the
 * expected numbers follow from them. Callbacks count steps, closes and presses, which shows both
 * what a touch did and what it must not reach. A frame has to run after elements are made or
 * changed, before their positions are used.
 */
#include "lessons/framework/popups/rear_mirror_modify_view.h"
#include "lessons/framework/popups/steering_wheel_dragger.h"
#include "popup_fixture.h"
#include "vehicle/controls/control_style.h"
#include "vehicle/controls/display_views.h"
#include "vehicle/controls/steering_wheel_view.h"

namespace vesk {
namespace {

// Each pad is 312 px square, three cells of 104, with the arrows around the centre cell. Both pads
// span 340 to 652 px from the top; the tap beside them relies on this.
constexpr const char* kPadSheet = R"(
    .RearMirrorModify, .SeatModifyView { position: absolute; left: 0; top: 0; width: 100%; height: 100%; }
    .RearMirrorModifyItem { width: 312px; height: 312px; }
    .RearMirrorModifyItemLeft { position: absolute; left: 200px; top: 340px; }
    .RearMirrorModifyItemRight { position: absolute; right: 200px; top: 340px; }
    .RearMirrorModifyBtn { position: absolute; width: 104px; height: 104px; }
    .RearMirrorModifyBtnTop { left: 104px; top: 0; }
    .RearMirrorModifyBtnBottom { left: 104px; top: 208px; }
    .RearMirrorModifyBtnLeft { left: 0; top: 104px; }
    .RearMirrorModifyBtnRight { left: 208px; top: 104px; }
    .RearMirrorModifyBtnCenter { left: 104px; top: 104px; }
    .SeatModifyView_Content { flex-direction: row; margin-top: 400px; }
    .SeatModifyView_Label { width: 560px; }
)";

struct PadTest : testing::PopupTest {
    std::vector<std::pair<bool, ModifyBtns>> steps;
    int closed = 0;
    PadTest() { sheet(kPadSheet); }

    // Runs a frame before returning, because the tests take button centres from the layout at
    // once.
    RearMirrorModifyView& mirrors() {
        auto& view = root.make<RearMirrorModifyView>();
        view.clickCallback = [this](bool left, ModifyBtns b) { steps.emplace_back(left, b); };
        view.closeCallback = [this] { ++closed; };
        frame();
        return view;
    }
    int count(bool left, ModifyBtns b) const {
        return static_cast<int>(std::count(steps.begin(), steps.end(), std::pair{left, b}));
    }
};

TEST_F(PadTest, AHeldArrowStepsEvery30MillisecondsAndTheCentreOnce) {
    auto& view = mirrors();
    Vec2 up = centre(*view.left()->button(ModifyBtns::Top));
    finger(ui::PointerAction::Down, up);
    run(1000);
    finger(ui::PointerAction::Up, up);
    // If the arrow went on after the release, 200 ms would add about six steps, more than the
    // tolerance of two allows.
    run(200);
    // One step at once, then one each 30 ms; the frames are 16.7 ms apart, so a step may wait a frame.
    EXPECT_NEAR(count(true, ModifyBtns::Top), 1000 / 30, 2);
    EXPECT_EQ(steps.size(), static_cast<std::size_t>(count(true, ModifyBtns::Top))) << "nothing after the release";

    steps.clear();
    Vec2 reset = centre(*view.right()->button(ModifyBtns::Center));
    finger(ui::PointerAction::Down, reset);
    // An arrow held for 500 ms would step about 16 times; the centre must give exactly one.
    run(500);
    finger(ui::PointerAction::Up, reset);
    frame();
    EXPECT_EQ(steps, (std::vector<std::pair<bool, ModifyBtns>>{{false, ModifyBtns::Center}}));
    EXPECT_EQ(closed, 0) << "a pad's buttons never close the adjuster";
}

TEST_F(PadTest, EachFingerRepeatsItsOwnArrowAndReleasesOnlyIt) {
    auto& view = mirrors();
    Vec2 left = centre(*view.left()->button(ModifyBtns::Left));
    Vec2 down = centre(*view.left()->button(ModifyBtns::Bottom));
    finger(ui::PointerAction::Down, left, 1);
    run(100);
    finger(ui::PointerAction::Down, down, 2);
    run(300);
    finger(ui::PointerAction::Up, left, 1);
    // Read straight after the release with no frame between, so any later growth can only come
    // from a repeat that did not stop.
    int leftSteps = count(true, ModifyBtns::Left);
    int downSteps = count(true, ModifyBtns::Bottom);
    EXPECT_GT(downSteps, 5);
    run(300);
    EXPECT_EQ(count(true, ModifyBtns::Left), leftSteps) << "the first finger's arrow stopped";
    // 300 ms hold about ten steps; asking for more than five leaves room for steps that wait for a
    // frame.
    EXPECT_GT(count(true, ModifyBtns::Bottom), downSteps + 5) << "the second goes on";
    // A cancelled touch must stop the repeat just as a release does.
    finger(ui::PointerAction::Cancel, down, 2);
    int afterCancel = count(true, ModifyBtns::Bottom);
    run(200);
    EXPECT_EQ(count(true, ModifyBtns::Bottom), afterCancel);
}

TEST_F(PadTest, ATapBesideThePadsClosesTheMirrorAdjuster) {
    mirrors();
    // 900 px down is below both pads, which end at 652.
    tap(Vec2{960, 900});
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(steps.empty());
}

TEST_F(PadTest, TheSeatAdjusterClosesOnItsTextButNotOnItsButtons) {
    auto& seat = root.make<SeatModifyView>();
    std::vector<ModifyBtns> seatSteps;
    seat.clickCallback = [&](ModifyBtns b) { seatSteps.push_back(b); };
    frame();
    // The button takes its step and the view must stay open, so the tap may not pass on to the
    // view as a tap beside the buttons.
    tap(*seat.btns()->button(ModifyBtns::Center));
    frame();
    EXPECT_EQ(seatSteps, std::vector<ModifyBtns>{ModifyBtns::Center});
    EXPECT_TRUE(seat.displayedInHierarchy());
    tap(*seat.label());
    frame();
    EXPECT_FALSE(seat.displayedInHierarchy());
    EXPECT_EQ(seat.label()->text(), SeatModifyView::kWarning);
}

struct DraggerTest : testing::PopupTest {
    ui::Element* screen = nullptr;
    SteeringWheelView* wheel = nullptr;
    int wheelPresses = 0, closed = 0;

    // The drag area ends at 1080 px across, and the element under test for stray touches begins at
    // 1400. A tap at (1500, 900) therefore hits its middle and lies outside both wheel and area.
    DraggerTest() {
        sheet(R"(
            .screen { position: absolute; left: 0; top: 0; width: 100%; height: 100%; }
            .wheel { position: absolute; left: 16px; top: 532px; width: 640px; height: 540px; }
            .SteeringWheelDragArea { position: absolute; left: 0; top: 300px; width: 1080px; bottom: 0; }
            .SteeringWheelDragArea_CloseBtn { position: absolute; right: 24px; top: 24px; width: 104px; height: 104px; }
            .under { position: absolute; left: 1400px; top: 800px; width: 200px; height: 200px; }
        )");
        screen = &root.make<ui::Element>();
        screen->addClass("screen");
        auto& under = screen->make<ui::Element>();
        under.addClass("under");
        probe_ = under.on(ui::PointerEventType::Down, [this](ui::PointerEvent&) { ++underPresses; });
        wheel = &screen->make<SteeringWheelView>();
        wheel->addClass("wheel");
        wheelProbe_ = wheel->on(ui::PointerEventType::Down, [this](ui::PointerEvent&) { ++wheelPresses; });
        frame();
    }
    int underPresses = 0;
    Connection probe_, wheelProbe_;
};

TEST_F(DraggerTest, TheWheelFollowsTheFingerButStaysInTheArea) {
    SteeringWheelDragger dragger(*screen, *wheel);
    dragger.closeCallback = [this] { ++closed; };
    dragger.Start();
    frame();
    // Lies inside the wheel, which spans 16 to 656 by 532 to 1072 px.
    Vec2 grip{300, 800};
    finger(ui::PointerAction::Down, grip);
    finger(ui::PointerAction::Move, grip + Vec2{100, -50});
    frame();
    EXPECT_EQ(controls::translateOf(*wheel), (Vec2{100, -50}));
    // Past the area's right and top edges: stopped there (area 0..1080 by 300..1080, wheel 16..656 by 532..1072).
    finger(ui::PointerAction::Move, grip + Vec2{2000, -2000});
    frame();
    // The right edge allows 1080 - 656 = 424 px and the top edge 300 - 532 = -232 px, in place of
    // the 2000 asked for each way.
    EXPECT_EQ(controls::translateOf(*wheel), (Vec2{1080 - 656, 300 - 532}));
    // Back again, from the clamped place.
    finger(ui::PointerAction::Move, grip + Vec2{10, -20});
    frame();
    // The offset is still measured from where the finger went down. If the excess beyond the edge
    // were added up, the wheel would not return to (10, -20).
    EXPECT_EQ(controls::translateOf(*wheel), (Vec2{10, -20}));
    finger(ui::PointerAction::Up, grip + Vec2{10, -20});
    EXPECT_EQ(wheelPresses, 0) << "the wheel itself never turns during a placement";

    finger(ui::PointerAction::Move, grip + Vec2{300, 0});
    frame();
    EXPECT_EQ(controls::translateOf(*wheel), (Vec2{10, -20})) << "a released finger moves nothing";
    tap(*dragger.dragArea()->btnClose());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(dragger.started());
    frame();
    EXPECT_EQ(screen->findByType<ScreenBlocker>(), nullptr) << "the blocker goes with the placement";
}

TEST_F(DraggerTest, TouchesBesideTheWheelReachNothingAndClosingWithoutADragKeepsThePlace) {
    // Starts from a place other than zero, so that a close which reset the wheel would show.
    controls::setTranslate(*wheel, {40, 0});
    frame();
    SteeringWheelDragger dragger(*screen, *wheel);
    dragger.closeCallback = [this] { ++closed; };
    dragger.Start();
    frame();
    tap(Vec2{1500, 900});
    // While the placement runs, the press must stop at the blocker even outside the drag area.
    EXPECT_EQ(underPresses, 0);
    dragger.End();
    dragger.End();
    EXPECT_EQ(closed, 1) << "a second end does nothing";
    EXPECT_EQ(controls::translateOf(*wheel), (Vec2{40, 0}));
    // The blocker is gone only after a frame, so the same tap is repeated after this one.
    frame();
    tap(Vec2{1500, 900});
    EXPECT_EQ(underPresses, 1) << "the controls answer again";
}

// The wheel is 640 px wide and the area 500, so no x would fit. The current 5 is kept although 300
// is asked for; in height the wheel fits and 0 needs no clamping.
TEST(DraggerClamp, AWheelLargerThanTheAreaKeepsItsPlaceAlongThatAxis) {
    render::Rect area{0, 300, 500, 780};
    render::Rect wheel{16, 532, 640, 540};
    EXPECT_EQ(SteeringWheelDragger::clampedTranslation({5, 0}, wheel, area, {300, 0}), (Vec2{5, 0}));
}

}  // namespace
}  // namespace vesk
