/*
 * Puts sliders, check boxes, buttons and progress bars through touches and values, and checks both
 * what they report and where their parts end up. Touches go in at panel coordinates, so a control
 * has to be placed and laid out by a frame before a finger can land on it. Values and press states
 * are read straight after the touch, while the positions of knobs and fills need another frame.
 */
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/check_box.h"
#include "engine/ui/widgets/progress_bar.h"
#include "engine/ui/widgets/slider.h"
#include "widget_fixture.h"

namespace vesk::ui {
namespace {

using ControlsTest = testing::WidgetTest;

// One drag and the value it must end on. The low value may be above the high one; low then still
// means the left end or the bottom.
struct SliderCase {
    const char* name;
    float low, high;
    SliderDirection direction;
    Vec2 from, to;  ///< panel units; the slider spans 100..500 across, or 100..500 down
    float expected;
};

// The value follows the finger's share of the track, held within 0 to 1. Across, x = 400 gives
// (400 - 100) / 400 = 0.75, which is 7.5 in 0..10 and 2.5 in 10..0. Upwards the share is measured
// from the bottom: (500 - 200) / 400 = 0.75.
TEST_F(ControlsTest, ASliderFollowsItsDragBothWaysEvenOutsideItself) {
    const SliderCase cases[] = {
        {"across", 0, 10, SliderDirection::Horizontal, {150, 150}, {400, 150}, 7.5f},
        {"across, backwards range", 10, 0, SliderDirection::Horizontal, {150, 150}, {400, 150}, 2.5f},
        {"across, dragged far past the end and off it", 0, 10, SliderDirection::Horizontal, {150, 150}, {900, 700}, 10},
        {"across, past the low end", 0, 10, SliderDirection::Horizontal, {450, 150}, {20, 150}, 0},
        {"up, low at the bottom", 0, 1, SliderDirection::Vertical, {150, 450}, {150, 200}, 0.75f},
        {"up, backwards range", 100, 0, SliderDirection::Vertical, {150, 450}, {150, 200}, 25},
        {"up, dragged above it", 0, 1, SliderDirection::Vertical, {150, 450}, {900, 20}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& s = root.make<Slider>();
        s.setDirection(c.direction);
        s.setRange(c.low, c.high);
        if (c.direction == SliderDirection::Horizontal)
            place(s, 100, 100, 400, 100);
        else
            place(s, 100, 100, 100, 400);
        frame();
        std::vector<float> told;
        auto conn = s.valueChanged.connect([&](float v) { told.push_back(v); });
        finger(PointerAction::Down, c.from);
        // The capture, taken on the press, keeps the moves coming to the slider after the finger
        // has left it; the cases that end at (900, 700) and (900, 20) depend on it.
        EXPECT_TRUE(s.hasPointerCapture(0));
        for (int i = 1; i <= 5; ++i) finger(PointerAction::Move, c.from + (c.to - c.from) * (i / 5.0f));
        EXPECT_NEAR(s.value(), c.expected, 1e-3f);
        finger(PointerAction::Up, c.to);
        EXPECT_FALSE(s.hasPointerCapture(0));
        ASSERT_FALSE(told.empty());
        EXPECT_NEAR(told.back(), c.expected, 1e-3f);
        // The knob stands at the value, the fill reaches it from the low end.
        frame();
        Vec2 knob = centre(s.knob());
        // This holds for backwards ranges too, since both differences change sign: (2.5 - 10) / (0
        // - 10) = 0.75.
        float t = (c.expected - c.low) / (c.high - c.low);
        if (c.direction == SliderDirection::Horizontal) {
            EXPECT_NEAR(knob.x, 100 + 400 * t, 0.5f);
            EXPECT_NEAR(s.fill().layout().width, s.track().layout().width * t, 0.5f);
        } else {
            EXPECT_NEAR(knob.y, 500 - 400 * t, 0.5f);
            EXPECT_NEAR(s.fill().layout().height, s.track().layout().height * t, 0.5f);
        }
        // Every case puts its slider in the same region of the root, so the old one has to be gone
        // before the next takes its touches.
        s.destroy();
        frame();
    }
}

TEST_F(ControlsTest, ACheckBoxTogglesOnATapAndNotWhenThePressLeavesIt) {
    auto& box = place(root.make<CheckBox>("倒车影像"), 100, 100, 400, 88);
    frame();
    std::vector<bool> told;
    auto conn = box.valueChanged.connect([&](bool v) { told.push_back(v); });
    tap(centre(box));
    EXPECT_TRUE(box.value());
    EXPECT_TRUE(has(box.pseudoStates(), PseudoState::Checked));
    drag(centre(box), {900, 900});  // pressed, then dragged off and let go elsewhere
    EXPECT_TRUE(box.value());
    tap(centre(box));
    EXPECT_FALSE(box.value());
    // Two taps give two reports; the press that was dragged away gives none.
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    box.setEnabled(false);
    tap(centre(box));
    EXPECT_FALSE(box.value());
}

TEST_F(ControlsTest, AButtonIsAtLeastAFingerAcrossAndShowsItsPress) {
    auto& b = root.make<Button>("好");
    b.setAttribute("style", "position: absolute; left: 0; top: 0; width: 20px; height: 20px");
    int clicks = 0;
    auto conn = b.clicked.connect([&] { ++clicks; });
    frame();
    EXPECT_EQ(b.layout().width, 88);
    EXPECT_EQ(b.layout().height, 88);
    // (44, 44) is the middle of the enlarged box and lies outside the 20 px the style asks for, so
    // the press also shows that the added area takes touches.
    finger(PointerAction::Down, {44, 44});
    EXPECT_TRUE(has(b.pseudoStates(), PseudoState::Active));
    finger(PointerAction::Up, {44, 44});
    EXPECT_FALSE(has(b.pseudoStates(), PseudoState::Active));
    EXPECT_EQ(clicks, 1);
}

// Values outside 0..1 are held to the ends, so 1.7 fills all 400. NaN must give an empty bar; it
// compares false with everything, so a plain clamp would pass it on into the layout.
TEST_F(ControlsTest, AProgressFillReachesItsShareOfTheBarFromTheLowEnd) {
    auto& bar = place(root.make<ProgressBar>(), 100, 100, 400, 24);
    for (auto [value, width] : {std::pair{0.0f, 0.0f},
                                {0.25f, 100.0f},
                                {1.0f, 400.0f},
                                {1.7f, 400.0f},
                                {-0.3f, 0.0f},
                                {std::nanf(""), 0.0f}}) {
        bar.setValue(value);
        frame();
        EXPECT_NEAR(bar.fill().layout().width, width, 0.01f) << value;
        EXPECT_EQ(bar.fill().layout().x, 0);
    }
}

}  // namespace
}  // namespace vesk::ui
