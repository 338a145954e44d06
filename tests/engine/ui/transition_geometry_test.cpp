/*
 * Drives elements through frames by hand and checks two things: the values a style transition
 * shows along the way, and when a box reports a change of geometry. A test changes a class or an
 * inline style, runs frames and reads the element back. In the transition tests a frame of zero
 * seconds follows the change and starts the transition, and later frames carry the time, so the
 * expected fractions rest on that order. The geometry tests collect the names of the elements that
 * were told, so the order of events is checked along with their number.
 */
#include "ui_fixture.h"

namespace vesk::ui {
namespace {

using testing::box;

struct TransitionTest : testing::UiTest {
    void SetUp() override {
        // The durations pair with the properties by position: opacity takes 100 ms and translate
        // 200 ms, while the single linear timing serves both. Linear timing makes each expected
        // value a plain share of the elapsed time.
        doc.addStyleSheet(StyleSheet::parse(R"(
            .fade { opacity: 1; transition-property: opacity, translate; transition-duration: 100ms, 200ms;
                    transition-timing-function: linear; }
            .fade.gone { opacity: 0; translate: 100px 0; }
        )",
                                            "fade.css"));
    }
    // Reads the value shown at this moment, part way through a transition if one is running;
    // targetStyle() gives the value it is heading for.
    static float opacity(const Element& e) { return e.style().opacity(); }
    static float shift(const Element& e) { return e.style().pair(StyleProperty::Translate).x.value; }
};

// The two properties run on separate clocks. After 50 ms opacity is half way, at 0.5, but
// translate has done a quarter of its 200 ms, so it stands at 25 of 100 px.
TEST_F(TransitionTest, RunsEachPropertyToItsEndWithOneEndEvent) {
    auto& e = box(root);
    e.addClass("fade");
    std::vector<StyleProperty> ended;
    auto c = e.transitionEnded.connect([&](StyleProperty p) { ended.push_back(p); });
    frame();
    e.addClass("gone");
    frame();
    EXPECT_FLOAT_EQ(opacity(e), 1);
    frame(0.05);
    EXPECT_NEAR(opacity(e), 0.5f, 1e-4f);
    EXPECT_NEAR(shift(e), 25, 1e-3f);
    frame(0.05);
    EXPECT_FLOAT_EQ(opacity(e), 0);
    EXPECT_EQ(ended, std::vector{StyleProperty::Opacity});
    // Time now goes past the 200 ms of translate, to 300 ms in all. The surplus frame shows that a
    // finished transition holds its end value and does not send its event again.
    frame(0.1);
    frame(0.1);
    EXPECT_FLOAT_EQ(shift(e), 100);
    EXPECT_EQ(ended, (std::vector{StyleProperty::Opacity, StyleProperty::Translate}));
    EXPECT_FLOAT_EQ(e.targetStyle().opacity(), 0);
}

// After 60 of 100 ms opacity has fallen to 0.4, and the way back must begin there without a jump.
// It takes the full 100 ms again for the remaining 0.6, so 50 ms later it shows 0.4 + 0.6 * 0.5 =
// 0.7.
TEST_F(TransitionTest, ReversingStartsFromTheValueShown) {
    auto& e = box(root);
    e.addClass("fade");
    frame();
    e.addClass("gone");
    frame(0);
    frame(0.06);
    EXPECT_NEAR(opacity(e), 0.4f, 1e-4f);
    e.removeClass("gone");
    frame(0);
    EXPECT_NEAR(opacity(e), 0.4f, 1e-4f);
    frame(0.05);
    EXPECT_NEAR(opacity(e), 0.7f, 1e-4f);
}

TEST_F(TransitionTest, InlineChangesTransitionToo) {
    auto& e = box(root);
    e.addClass("fade");
    frame();
    // The class still supplies the transition though the new value comes from the element itself:
    // 25 of 100 ms takes opacity from 1 to 0.75.
    e.setStyle(StyleProperty::Opacity, 0.0f);
    frame(0);
    frame(0.025);
    EXPECT_NEAR(opacity(e), 0.75f, 1e-4f);
}

TEST_F(TransitionTest, APoseSetByValueStandsAtOnceUnlessTheSheetTransitionsIt) {
    // The steering wheel and the gauges set their pose every frame, without a restyle of the whole element.
    auto& still = box(root);
    auto& fading = box(root);
    fading.addClass("fade");
    frame();
    still.setStyle(StyleProperty::Rotate, 30.0f);
    // Read with no frame in between: a typed value has to reach the shown style inside setStyle
    // when nothing transitions that property.
    EXPECT_FLOAT_EQ(still.style().number(StyleProperty::Rotate), 30);
    still.addClass("restyled");
    frame();
    EXPECT_FLOAT_EQ(still.style().number(StyleProperty::Rotate), 30) << "a later restyle keeps it";
    fading.setStyle(StyleProperty::Translate, StyleValue(LengthPair{Length::px(100), Length::px(0)}));
    // The sheet transitions translate here, so the same kind of call leaves the shown value at 0
    // until frames run. Then 100 of 200 ms gives 50 px.
    EXPECT_FLOAT_EQ(shift(fading), 0);
    frame(0);
    frame(0.1);
    EXPECT_NEAR(shift(fading), 50, 1e-3f);
}

// Opacity waits 50 ms and then runs for 100, so at 100 ms in total it is half way. Scale has no
// delay and is at half of its 200 ms by then; linear timing would show 1.5, and ease-in must still
// be below that.
TEST_F(TransitionTest, ShorthandSetsDurationDelayAndTimingPerProperty) {
    doc.addStyleSheet(StyleSheet::parse(
        ".quick { transition: opacity 100ms linear 50ms, scale 0.2s ease-in; } .quick.big { opacity: 0; scale: 2; }"));
    auto& e = box(root);
    e.addClass("quick");
    frame();
    e.addClass("big");
    frame(0);
    frame(0.05);
    EXPECT_FLOAT_EQ(opacity(e), 1) << "still in its delay";
    frame(0.05);
    EXPECT_NEAR(opacity(e), 0.5f, 1e-4f);
    EXPECT_LT(e.style().scale().x, 1.5f) << "ease-in starts slowly";
    EXPECT_GT(e.style().scale().x, 1.0f);
}

// The label has no colour or transition of its own, so it must follow the button's shown colour in
// every frame and not its target. Half way from black to red that is a red of 0.5.
TEST_F(TransitionTest, DescendantsInheritTheColourAsItTransitions) {
    doc.addStyleSheet(StyleSheet::parse(
        ".btn { color: #000000; transition: color 100ms linear; } .btn.on { color: #ff0000; } .own { color: lime; }"));
    auto& button = box(root);
    button.addClass("btn");
    auto& label = box(button);
    auto& own = box(button);
    own.addClass("own");
    frame();
    button.addClass("on");
    frame(0);
    frame(0.05);
    EXPECT_NEAR(label.style().colour(StyleProperty::Color).r, 0.5f, 1e-3f);
    EXPECT_EQ(own.style().colour(StyleProperty::Color), (Colour{0, 1, 0, 1})) << "its own colour stands";
    frame(0.05);
    EXPECT_EQ(label.style().colour(StyleProperty::Color), (Colour{1, 0, 0, 1}));
}

TEST_F(TransitionTest, StartsFromTheEarlierValueWhenAClassComesInTheFirstFrame) {
    // Added to the tree and given the class before any frame ran.
    auto& early = box(root);
    early.addClass("fade");
    early.addClass("gone");
    // Given the class in its first geometry event, where elements initialise.
    auto& init = box(root, "height: 10px");
    init.addClass("fade");
    // The class arrives while the frame is already under way, after the element has been given its
    // first box. The transition must still start from 1 and keep step with the element that had
    // both classes beforehand.
    auto c = init.geometryChanged.connect([&](const render::Rect&, const render::Rect&) { init.addClass("gone"); });
    frame(0);
    EXPECT_FLOAT_EQ(opacity(early), 1);
    EXPECT_FLOAT_EQ(opacity(init), 1);
    frame(0.05);
    EXPECT_NEAR(opacity(early), 0.5f, 1e-4f);
    EXPECT_NEAR(opacity(init), 0.5f, 1e-4f);
}

TEST_F(TransitionTest, StartsFromTheEarlierValueWhenReattached) {
    auto& holder = box(root);
    auto& e = box(holder);
    e.addClass("fade");
    frame();
    // The returned pointer owns the element while it is out of the tree, and moving it into add()
    // hands it back. It stays the same object, so the reference e is good throughout.
    auto taken = e.removeFromParent();
    taken->addClass("gone");
    holder.add(std::move(taken));
    frame(0);
    // The class changed while the element was detached, yet the value shown before removal is
    // still the starting point. A fresh start on attaching would show 0 here at once.
    EXPECT_FLOAT_EQ(opacity(e), 1);
    frame(0.05);
    EXPECT_NEAR(opacity(e), 0.5f, 1e-4f);
}

// Collects the names of watched elements in the order their geometry events arrive. Members are
// destroyed in reverse order, so the connections go before the list their handlers write to, and
// both go before the panel in the base.
struct GeometryTest : testing::UiTest {
    std::vector<std::string> heard;
    Connections connections;
    Element& watched(Element& parent, std::string_view style, std::string name) {
        auto& e = box(parent, style, name);
        connections += e.geometryChanged.connect(
            [this, &e](const render::Rect&, const render::Rect&) { heard.push_back(e.name()); });
        return e;
    }
};

TEST_F(GeometryTest, ChildrenHearBeforeParentsAndOnlyOnALayoutChange) {
    auto& parent = watched(root, "width: 100px; height: 100px", "parent");
    watched(parent, "height: 20px", "child");
    frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"child", "parent"}));

    heard.clear();
    parent.setStyle("translate", "30px 10px");
    parent.setStyle("rotate", "45deg");
    frame();
    EXPECT_TRUE(heard.empty()) << "translation is not layout";

    // The child sets no width and stretches across its parent, so widening the parent changes both
    // boxes and both are told.
    parent.setStyle("width", "120px");
    frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"child", "parent"}));
}

TEST_F(GeometryTest, UndisplayedHearNothingAndKeepTheirBoxes) {
    auto& e = watched(root, "width: 100px; height: 40px", "e");
    frame();
    heard.clear();
    e.setStyle("display", "none");
    // Changed while the element is out of the layout, so the box stays at 40 and nothing is sent.
    // Showing it again applies the 60 and sends a single event.
    e.setStyle("height", "60px");
    frame();
    EXPECT_TRUE(heard.empty());
    EXPECT_FLOAT_EQ(e.layout().height, 40);
    e.setStyle("display", "flex");
    frame();
    EXPECT_EQ(heard, std::vector<std::string>{"e"});
    EXPECT_FLOAT_EQ(e.layout().height, 60);
}

TEST_F(GeometryTest, ChildrenAddedInTheEventAreLaidOutInTheSameFrame) {
    auto& list = watched(root, "width: 200px", "list");
    Element* added = nullptr;
    auto c = list.geometryChanged.connect([&](const render::Rect&, const render::Rect& now) {
        // The list hears twice in this frame, so the check on added keeps a second row from being
        // made. First it is 200 wide with no height; the new row is then laid out at 50, and that
        // makes the list 50 high, hence list, row, list.
        if (now.width > 0 && !added) added = &watched(list, "height: 50px", "row");
    });
    frame();
    ASSERT_NE(added, nullptr);
    EXPECT_FLOAT_EQ(added->layout().height, 50);
    EXPECT_FLOAT_EQ(list.layout().height, 50);
    EXPECT_EQ(heard, (std::vector<std::string>{"list", "row", "list"}));
}

// Scaling works about the centre. The box is centred on (150, 125), and the translation takes that
// to (160, 145). Doubled to 200 by 100, its bounds start at 160 - 100 = 60 and 145 - 50 = 95.
TEST_F(GeometryTest, TransformsMoveWorldBoundsNotLayout) {
    auto& e = box(root, "position: absolute; left: 100px; top: 100px; width: 100px; height: 50px");
    frame();
    EXPECT_EQ(e.worldBound(), (render::Rect{100, 100, 100, 50}));
    e.setStyle("translate", "10px 20px");
    e.setStyle("scale", "2");
    frame();
    EXPECT_EQ(e.layout(), (render::Rect{100, 100, 100, 50}));
    auto b = e.worldBound();
    EXPECT_NEAR(b.x, 60, 1e-3f);
    EXPECT_NEAR(b.y, 95, 1e-3f);
    EXPECT_NEAR(b.width, 200, 1e-3f);
    e.setStyle("scale", "1");
    e.setStyle("translate", "0 0");
    e.setStyle("rotate", "90deg");
    frame();
    // Clockwise about the centre: the top-left corner goes to the top-right.
    Vec2 corner = e.localToWorld({0, 0});
    // From the centre (150, 125) the corner lies at (-50, -25). A clockwise quarter turn with y
    // pointing down makes that (25, -50), which is (175, 75).
    EXPECT_NEAR(corner.x, 175, 1e-3f);
    EXPECT_NEAR(corner.y, 75, 1e-3f);
    EXPECT_NEAR(e.worldToLocal(corner).x, 0, 1e-3f);
}

}  // namespace
}  // namespace vesk::ui
