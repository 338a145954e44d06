/*
 * Tests the kit's visible elements: gradients, the animated row, attitude buttons, tabs, switches,
 * sliders, the blur crop and the spinner. Tests that need geometry style an element under the
 * fixture's root, run a frame so that sizes are known, then act on it and let time pass with run()
 * before reading styles, classes or callbacks. Gradients are checked on the vertices they emit.
 * One test builds the kit types by name from a layout text, which is how a document would create
 * them.
 */
#include <gtest/gtest.h>

#include "engine/ui/layout_document.h"
#include "engine/ui/paint/painter.h"
#include "engine/ui/widgets/widgets.h"
#include "foundation/ui/animated_row.h"
#include "foundation/ui/attitude_button.h"
#include "foundation/ui/plain_elements.h"
#include "foundation/ui/popups.h"
#include "foundation/ui/screen_blur.h"
#include "foundation/ui/selectors.h"
#include "kit_fixture.h"

namespace vesk::ui {
namespace {

using testing::KitTest;

// A packed colour holds red in its lowest byte and alpha in its highest. Opaque red is 0xFF0000FF,
// which gives 255 from both helpers.
std::uint32_t red(render::Rgba c) {
    return c & 0xFF;
}
std::uint32_t alpha(render::Rgba c) {
    return c >> 24;
}

// Calls paintContent directly and returns the raw vertices, so a test can look at shape and colour
// without a renderer. A frame has to lay the element out first.
std::vector<render::UiVertex> painted(const Element& e) {
    render::UiDrawList list;
    Painter painter(list, nullptr, nullptr, {0, 0, 4000, 4000});
    e.paintContent(painter);
    return list.vertices;
}

TEST_F(KitTest, AGradientIsTransparentUntilItsStyleGivesItColours) {
    auto& plain = root.make<GradientElement>();
    plain.setAttribute("style", "width: 200px; height: 100px");
    auto& vertical = root.make<GradientElement>();
    // The direction is matched without regard to case: VERTICAL works here and vertical in the
    // rounded test.
    vertical.setAttribute("style",
                          "width: 200px; height: 100px; --gradient-from: #FF0000; --gradient-to: #0000FF; "
                          "--gradient-direction: VERTICAL");
    auto& other = root.make<GradientElement>();
    // A direction that is not known, such as diagonal, falls back to horizontal.
    other.setAttribute("style",
                       "width: 200px; height: 100px; --gradient-from: #FF0000; --gradient-to: #0000FF; "
                       "--gradient-direction: diagonal");
    frame();

    for (const auto& v : painted(plain)) EXPECT_EQ(alpha(v.colour), 0u);
    EXPECT_EQ(vertical.direction(), GradientDirection::Vertical);
    EXPECT_EQ(other.direction(), GradientDirection::Horizontal);
    // Vertices are in the element's own space. A square-cornered gradient is a single quad with y
    // at 0 or 100, so 50 splits top from bottom; the horizontal one is split at x = 100 of 200.
    auto v = painted(vertical);
    ASSERT_EQ(v.size(), 4u);
    // Top vertices take the first colour, bottom ones the second.
    for (const auto& vertex : v) EXPECT_EQ(red(vertex.colour) > 0, vertex.position.y < 50) << vertex.position.y;
    auto h = painted(other);
    for (const auto& vertex : h) EXPECT_EQ(red(vertex.colour) > 0, vertex.position.x < 100) << vertex.position.x;

    // At a width of 0.05 the element emits no vertices at all, rather than a quad with almost no
    // area.
    auto& thin = root.make<GradientElement>();
    thin.setAttribute("style", "width: 0.05px; height: 100px; --gradient-from: #FF0000; --gradient-to: #0000FF");
    frame();
    EXPECT_TRUE(painted(thin).empty());
}

TEST_F(KitTest, ARoundedGradientKeepsItsCorners) {
    auto& card = root.make<GradientElement>();
    card.setAttribute("style",
                      "width: 200px; height: 100px; border-radius: 24px; --gradient-from: #FF0000; "
                      "--gradient-to: #0000FF; --gradient-direction: vertical");
    frame();
    auto v = painted(card);
    ASSERT_GT(v.size(), 4u);
    // This is the centre of the top left corner's arc. A visible vertex inside that 24-unit square
    // has to lie within the radius of it, with 0.01 left for rounding; fully transparent vertices
    // may lie further out and are skipped.
    const Vec2 corner{24, 24};
    for (const auto& vertex : v) {
        if (alpha(vertex.colour) == 0) continue;
        if (vertex.position.x < 24 && vertex.position.y < 24)
            EXPECT_LE(glm::length(vertex.position - corner), 24.01f) << vertex.position.x << "," << vertex.position.y;
        // An even blend over 100 units still leaves about 230 of 255 red at y = 10, so 200 allows
        // some slack.
        if (vertex.position.y < 10) EXPECT_GT(red(vertex.colour), 200u) << "the top takes the first colour";
    }
}

TEST_F(KitTest, TheRowPutsItsFirstChildRightmostWithTenUnitsBetween) {
    auto& row = root.make<AnimatedContainer>();
    row.setAttribute("style", "width: 800px; height: 100px");
    for (float w : {100.0f, 60.0f, 40.0f}) {
        auto& c = row.Add(std::make_unique<Element>(), false);
        c.setAttribute("style", fmt::format("position: absolute; width: {}px; height: 20px", w));
    }
    frame();
    // Placing the children needs their widths, so the frame above has to come first.
    row.LayoutAllElement(0);
    run(600);
    std::vector<float> x;
    for (std::size_t i = 0; i < row.childCount(); ++i)
        x.push_back(row.child(i).style().pair(StyleProperty::Translate).x.value);
    ASSERT_EQ(x.size(), 3u);
    // A translate is the child's centre measured from the middle of the row. The widths 100, 60
    // and 40 with two gaps of 10 make 220, so the right edge is 110 and the first centre is 110 -
    // 50 = 60. The next right edges are 0 and -70, which give -30 and -90.
    EXPECT_NEAR(x[0], 60, 0.01);
    EXPECT_NEAR(x[1], -30, 0.01);
    EXPECT_NEAR(x[2], -90, 0.01);

    // Removal has two stages: the child is still counted after run(300) and gone 400 later, and
    // then the others need time to close the gap.
    row.Remove(row.child(1), true);
    run(300);
    EXPECT_EQ(row.childCount(), 3u) << "the leaving child fades first";
    run(400);
    ASSERT_EQ(row.childCount(), 2u);
    run(600);
    // The widths 100 and 40 with one gap make 150, so the right edge is 75. The centres are 75 -
    // 50 = 25 and -35 - 20 = -55.
    EXPECT_NEAR(row.child(0).style().pair(StyleProperty::Translate).x.value, 25, 0.01);
    EXPECT_NEAR(row.child(1).style().pair(StyleProperty::Translate).x.value, -55, 0.01);
}

TEST_F(KitTest, EveryChildAddedInOneFrameFadesIn) {
    auto& row = root.make<AnimatedContainer>();
    row.setAttribute("style", "width: 800px; height: 100px");
    // Both children are added before a frame has run, so the second must not take the place of the
    // first one's pending fade.
    auto& a = row.Add(std::make_unique<Element>(), true);
    auto& b = row.Add(std::make_unique<Element>(), true);
    for (auto* c : {&a, &b}) c->setAttribute("style", "position: absolute; width: 50px; height: 20px");
    frame();
    EXPECT_TRUE(a.hasClass(AnimatedContainer::kFadeUss));
    EXPECT_TRUE(b.hasClass(AnimatedContainer::kFadeUss));
}

TEST(IsHorizontal, FoldsTheDragAngleIntoTheSidewaysQuarters) {
    // The first two cases lie on either side of 45 degrees: (10, 12) is about 50 degrees and not
    // sideways, (10, 9) about 42 and sideways. (-10, 1) shows that a drag to the left counts like
    // one to the right, and a drag of no length counts as sideways.
    struct Case {
        Vec2 end;
        bool sideways;
    } cases[] = {{{10, 12}, false}, {{10, 9}, true}, {{-10, 1}, true}, {{0, 0}, true}, {{0, -30}, false}};
    for (auto c : cases) EXPECT_EQ(IsHorizontal({0, 0}, c.end), c.sideways) << c.end.x << "," << c.end.y;
}

TEST_F(KitTest, AnAttitudeButtonKeepsExactlyOneFaceAndReportsItsMetaData) {
    auto& b = root.make<AttitudeButton2>(7);
    b.setAttribute("style", "width: 240px; height: 96px");
    b.SetAttitude(Attitude::Negative);
    b.SetAttitude(Attitude::Positive);
    b.SetAttitude(Attitude::Invalid);  // logged, classes kept
    EXPECT_TRUE(b.background()->hasClass(AttitudeButton2::BGPositiveUSS));
    EXPECT_FALSE(b.background()->hasClass(AttitudeButton2::BGNegativeUSS));

    b.SetDisabled(true, false);  // before the first layout: applied right after it
    EXPECT_FALSE(b.background()->inlineStyle(StyleProperty::ImageTint));
    int reported = -1;
    // The number given to the constructor comes back through the callback, which lets one handler
    // serve several buttons.
    b.clickCallback = [&](int meta) { reported = meta; };
    frame();
    EXPECT_EQ(std::get<Colour>(*b.background()->inlineStyle(StyleProperty::ImageTint)), AttitudeButton2::kDisabledTint);
    tap(centre(b));
    EXPECT_EQ(reported, 7) << "a disabled button still reports";
}

TEST_F(KitTest, ALightSweepCrossesTheButtonAndHidesAfterItsLastPass) {
    auto& b = root.make<AttitudeButton2>();
    b.setAttribute("style", "width: 240px; height: 96px");
    frame();
    b.ShowShinny(1, 0);
    // Samples the sweep in mid-flight: it has left its start but not reached its end, which lies
    // past the button's width of 240.
    run(350);
    float x = b.shiny()->style().pair(StyleProperty::Translate).x.value;
    EXPECT_GT(x, AttitudeButton2::kShinyStartX);
    EXPECT_LT(x, 240 + AttitudeButton2::kShinyOvershoot);
    run(1500);
    EXPECT_FALSE(b.shiny()->displayedInHierarchy());
}

TEST_F(KitTest, SelectingOneTabOfAGroupUnselectsTheOthers) {
    auto& group = root.make<ButtonGroup>();
    group.setAttribute("style", "flex-direction: row; width: 900px; height: 100px");
    std::vector<ModeSelectButton*> tabs;
    for (int i = 0; i < 3; ++i) {
        auto& t = group.make<ModeSelectButton>();
        t.setAttribute("style", "width: 200px; height: 100px");
        tabs.push_back(&t);
    }
    frame();
    tabs[0]->SetSelected(false, true);
    tabs[2]->SetSelected(false, false);  // selected without telling the group
    // The press alone selects the tab, without a release. Tab 2 has to lose its class although the
    // group was not told about it, so remembering only the last reported tab would not be enough.
    finger(PointerAction::Down, centre(*tabs[1]));
    EXPECT_FALSE(tabs[0]->hasClass(ModeSelectButton::SelectedStyle));
    EXPECT_TRUE(tabs[1]->hasClass(ModeSelectButton::SelectedStyle));
    EXPECT_TRUE(tabs[1]->hasClass(ModeSelectButton::AnimStyle));
    EXPECT_FALSE(tabs[2]->hasClass(ModeSelectButton::SelectedStyle));
}

TEST_F(KitTest, ASelectorReportsEveryTapAndColoursItsHalves) {
    auto& t = root.make<ToggleButton2>();
    t.setAttribute("style", "flex-direction: row; width: 400px; height: 88px");
    std::vector<bool> reported;
    t.stateChangeCallback = [&](bool open) { reported.push_back(open); };
    frame();
    // The halves are looked up by name, so these two names are part of what the element has to
    // keep.
    Element& open = *t.find("OpenBtn");
    Element& close = *t.find("CloseBtn");
    finger(PointerAction::Down, centre(open));
    finger(PointerAction::Up, centre(open));
    finger(PointerAction::Down, centre(close));
    finger(PointerAction::Up, centre(close));
    EXPECT_EQ(reported, (std::vector<bool>{true, false}));
    // The colours change over time, so the alphas are read once the change has ended: 1 on the
    // chosen half, 0 on the other.
    run(200);
    EXPECT_EQ(close.style().colour(StyleProperty::BackgroundColor).a, 1);
    EXPECT_EQ(open.style().colour(StyleProperty::BackgroundColor).a, 0);
    t.setOpened(true);  // silently
    EXPECT_EQ(reported.size(), 2u);
    EXPECT_TRUE(t.isOpened());
}

TEST_F(KitTest, ASwitchMovesByItsCheckedClassAndJumpsWithoutAnimation) {
    auto& s = root.make<SlideToggle>();
    int changes = 0;
    auto c = s.valueChanged.connect([&](bool) { ++changes; });
    // Without animation the knob must jump, so an inline transition duration overrides the one
    // from the style sheet for a short while. The two frames below give the element time to take
    // it away again.
    s.SetValueWithoutNotify(true, false);
    EXPECT_TRUE(s.input().hasClass(SlideToggle::Checked));
    EXPECT_TRUE(s.input().inlineStyle(StyleProperty::TransitionDuration));
    frame(0.1);
    frame(0.1);
    EXPECT_FALSE(s.input().inlineStyle(StyleProperty::TransitionDuration)) << "the sheet's durations come back";
    s.SetValueWithoutNotify(false, true);
    EXPECT_FALSE(s.input().hasClass(SlideToggle::Checked));
    EXPECT_EQ(changes, 0);
    // This is the call that notifies; both SetValueWithoutNotify calls above left the counter at
    // 0.
    s.ToggleValue();
    EXPECT_EQ(changes, 1);
}

TEST_F(KitTest, ASettingSliderFillsFromItsLowEnd) {
    auto& s = root.make<SettingSlider>();
    s.setRange(0, 100);
    s.setValue(50);
    EXPECT_EQ(s.progress()->inlineStyle(StyleProperty::Scale).value(), StyleValue(Vec2{0.5f, 1}));
    // With a low end of 50 the value 75 fills (75 - 50) / (100 - 50) = 0.5. Dividing by the high
    // end alone would give 0.75, which the first range cannot show because it starts at 0.
    s.setRange(50, 100);
    s.SetValueWithoutNotify(75);
    EXPECT_EQ(s.progress()->inlineStyle(StyleProperty::Scale).value(), StyleValue(Vec2{0.5f, 1}));
}

TEST(ScreenBlur, CropsTheScreenTextureToThePanelsPlace) {
    // The texture is half the size of the screen area, 1000 by 500 against 2000 by 1000, so the
    // panel's rectangle is halved as well.
    auto crop = screenCrop({1000, 0, 1000, 1000}, {2000, 1000}, {1000, 500});
    EXPECT_EQ(crop, (render::Rect{500, 0, 500, 500}));
    Element lonely;
    // An element without a parent is its own document root.
    EXPECT_EQ(&GetDocumentRoot(lonely), &lonely);
}

TEST(ElementFactory, MakesEveryKitElementFromALayoutDocumentByItsTypeName) {
    ElementFactory factory;
    registerWidgets(factory);
    registerKit(factory);
    // Each name is used both as the tag and as the element's name. A new kit type is covered here
    // only once it is added to this list.
    const char* names[] = {"ElementBase",       "CommonButton",     "CanBeDisabledElement",
                           "DynamicImageView",  "PopupViewBase",    "FadableBackgroundView",
                           "AlertView",         "PopupMessageView", "PopupMessageItemView",
                           "PopupWindowView",   "AttitudeButton2",  "AttitudeButton",
                           "ModeSelectButton",  "ButtonGroup",      "ToggleButton",
                           "ToggleButton2",     "SlideToggle",      "SettingSlider",
                           "AnimatedContainer", "GradientElement",  "RunningCircle2",
                           "CircleBackground",  "Circle",           "ScrollableText",
                           "BlurImagePanel"};
    std::string xml = "<Layout>";
    for (const char* n : names) xml += fmt::format("<{} name=\"{}\"/>", n, n);
    xml += "</Layout>";
    // The loader gets its text from this function, which returns the same XML for every path, so
    // kit.xml need not exist on disk.
    UiLoader loader([&](std::string_view) -> std::optional<std::string> { return xml; }, factory);
    auto layout = loader.layout("kit.xml");
    Element parent;
    layout->instantiateInto(parent);
    // Has to stop the test on a mismatch, since the loop below indexes the children by the length
    // of the list.
    ASSERT_EQ(parent.childCount(), std::size(names));
    for (std::size_t i = 0; i < std::size(names); ++i) EXPECT_EQ(parent.child(i).name(), names[i]);
    // A plain element carrying the right name would pass the loop above, so two casts check that
    // the factory made the real types.
    EXPECT_NE(dynamic_cast<AlertView*>(parent.find("AlertView")), nullptr);
    EXPECT_NE(dynamic_cast<SettingSlider*>(parent.find("SettingSlider")), nullptr);
}

}  // namespace
}  // namespace vesk::ui

namespace vesk::ui {
namespace {

using testing::KitTest;

TEST_F(KitTest, TheSpinnerSwallowsTapsAndLetsOneCloseItOnlyAfterFiveSeconds) {
    auto& behind = root.make<CommonButton>("后面");
    behind.setAttribute("style", "position: absolute; left: 0; top: 0; width: 1920px; height: 1080px");
    int behindClicks = 0;
    behind.clickCallback = [&] { ++behindClicks; };
    auto& spinner = root.make<RunningCircle2>();
    // The test drives the spinner's clock by hand, so the five seconds pass without waiting. Shown
    // at 100, it ignores the tap at 104 and closes on the one at 106.
    double now = 100;
    spinner.clock = [&] { return now; };
    int closed = 0;
    spinner.closeCallback = [&] { ++closed; };
    frame();
    spinner.Show(true);
    now += 4;
    // The tap lands in the middle of the button behind, which fills the whole screen. Its counter
    // stays at 0, so the spinner keeps the taps it ignores as well as the one that closes it.
    tap({960, 540});
    EXPECT_EQ(closed, 0);
    now += 2;
    tap({960, 540});
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(behindClicks, 0);
}

}  // namespace
}  // namespace vesk::ui
