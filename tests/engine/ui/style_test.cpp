/*
 * Checks how style text becomes the computed style of an element: parsing, selectors, cascade,
 * inheritance, custom properties and error messages, with the easing curves at the end. Tests
 * attach sheets to the document or to an element, or set inline values, then run frame() to have
 * the styles computed before they read them through style(). Parsing functions and selectors are
 * called directly and need no frame. Colours are compared exactly, which works because the
 * channels used are mostly plain 0 or 1.
 */
#include "engine/ui/style/style_sheet.h"

#include "ui_fixture.h"

namespace vesk::ui {
namespace {

using testing::box;

struct StyleTest : testing::UiTest {
    // Each call adds one more sheet to the document and replaces none. Malformed text throws here,
    // before anything is attached.
    void sheet(std::string_view text) { doc.addStyleSheet(StyleSheet::parse(text, "test.css")); }
    Colour background(const Element& e) { return e.style().colour(StyleProperty::BackgroundColor); }
};

const Colour kRed{1, 0, 0, 1};
const Colour kBlue{0, 0, 1, 1};
const Colour kLime{0, 1, 0, 1};

TEST_F(StyleTest, SelectorsMatchTypeClassNameStateAndCombinators) {
    auto& outer = box(root, {}, "outer");
    outer.addClass("panel");
    // Has neither name nor class, so it separates the two outer levels: ".panel > .a" must fail
    // although ".panel" is an ancestor of ".a".
    auto& middle = box(outer);
    auto& inner = box(middle, {}, "inner");
    inner.addClass("a");
    inner.addClass("b");
    struct Case {
        std::string selector;
        bool matches;
    };
    for (const auto& c : std::vector<Case>{
             {"Element", true},
             {"*", true},
             {".a", true},
             {".a.b", true},
             {".a.c", false},
             {"#inner", true},
             {"#outer .a", true},
             {".panel > .a", false},
             {".panel > Element > .a", true},
             {"#outer > * > #inner.b", true},
             {"Button.a", false},
             {".a:hover", false},
             {".panel .missing .a", false},
         }) {
        SCOPED_TRACE(c.selector);
        EXPECT_EQ(parseSelector(c.selector).matches(inner), c.matches);
    }
    inner.setPseudoState(PseudoState::Hover | PseudoState::Checked, true);
    // All the states named must hold together. The next check fails because the element was never
    // disabled.
    EXPECT_TRUE(parseSelector(".a:hover:checked").matches(inner));
    EXPECT_FALSE(parseSelector(".a:disabled").matches(inner));
}

TEST_F(StyleTest, CascadeBySpecificityThenOrderThenInline) {
    // The id beats every class and type rule wherever it stands. Between the two equal ".card"
    // rules the later wins, so the border is 3px wide and not 2px.
    sheet(R"(
        #card { background-color: #00f; }
        .card { background-color: red; border-width: 2px; }
        Element { background-color: lime; }
        .card { border-width: 3px; }
        Element, #card { border-color: red; }
        .card { border-color: blue; }
    )");
    auto& e = box(root, {}, "card");
    e.addClass("card");
    auto& plain = box(root);
    frame();
    EXPECT_EQ(background(e), kBlue);
    EXPECT_EQ(background(plain), kLime);
    EXPECT_EQ(e.style().length(StyleProperty::BorderLeftWidth), Length::px(3));
    // The list "Element, #card" counts as an id rule, so its red holds against the blue of the
    // later ".card".
    EXPECT_EQ(e.style().colour(StyleProperty::BorderColor), kRed) << "a rule weighs as its most specific selector";
    EXPECT_EQ(plain.style().colour(StyleProperty::BorderColor), kRed);

    e.setStyle(StyleProperty::BackgroundColor, kRed);
    // The shorthand is stored as separate sides, the first value for top and bottom and the second
    // for left and right. Hence the left margin reads 8px.
    e.setStyle("margin", "4px 8px");
    frame();
    EXPECT_EQ(background(e), kRed);
    EXPECT_EQ(e.inlineStyle(StyleProperty::BackgroundColor), StyleValue(kRed));
    EXPECT_EQ(e.inlineStyle(StyleProperty::MarginLeft), StyleValue(Length::px(8)));
    // A property never set inline gives nothing back, not its default, so callers can tell the two
    // apart.
    EXPECT_EQ(e.inlineStyle(StyleProperty::Width), std::nullopt);

    e.clearStyle(StyleProperty::BackgroundColor);
    frame();
    // Clearing the inline value uncovers the sheet's, which was overridden and not lost.
    EXPECT_EQ(background(e), kBlue);
    EXPECT_EQ(e.inlineStyle(StyleProperty::BackgroundColor), std::nullopt);
}

TEST_F(StyleTest, InheritsTextPropertiesAndFollowsStateChanges) {
    sheet(".label { color: #ff0000; font-size: 40px; } .label:hover { color: blue; } .off:disabled { opacity: 0.5 }");
    auto& parent = box(root);
    parent.addClass("label");
    auto& child = box(parent);
    frame();
    EXPECT_EQ(child.style().colour(StyleProperty::Color), kRed);
    EXPECT_EQ(child.style().length(StyleProperty::FontSize), Length::px(40));
    EXPECT_EQ(child.style().colour(StyleProperty::BackgroundColor), Colour{});  // not inherited

    parent.setPseudoState(PseudoState::Hover, true);
    parent.addClass("off");
    parent.setEnabled(false);
    frame();
    // Nothing on the child itself changed: the parent's new state must reach it through
    // inheritance.
    EXPECT_EQ(child.style().colour(StyleProperty::Color), kBlue);
    EXPECT_FLOAT_EQ(parent.style().opacity(), 0.5f);
    // The child was never disabled itself. The answer comes from its parent.
    EXPECT_FALSE(child.enabledInHierarchy());
}

TEST_F(StyleTest, SheetsAddedAndRemovedAtRunTime) {
    auto& e = box(root);
    e.addClass("x");
    auto later = StyleSheet::parse(".x { background-color: red }", "later.css");
    frame();
    EXPECT_EQ(background(e), Colour{});
    doc.addStyleSheet(later);
    frame();
    EXPECT_EQ(background(e), kRed);
    // Removal goes by the sheet object, so the test keeps hold of the one it added.
    doc.removeStyleSheet(*later);
    frame();
    EXPECT_EQ(background(e), Colour{});
}

TEST_F(StyleTest, AnElementsSheetsStyleItsSubtreeAndTheNearerWins) {
    sheet(".x { background-color: red; }");
    auto& outer = box(root);
    auto& inner = box(outer);
    auto& innermost = box(inner);
    auto& beside = box(root);
    for (auto* e : {&outer, &inner, &innermost, &beside}) e->addClass("x");
    outer.addStyleSheet(StyleSheet::parse(".x { background-color: blue; }", "outer.css"));
    inner.addStyleSheet(StyleSheet::parse(".x { background-color: lime; } .x:hover { opacity: 0.5 }", "inner.css"));
    frame();
    EXPECT_EQ(background(outer), kBlue);
    EXPECT_EQ(background(inner), kLime);
    // Three rules of equal weight match this element, from the document, "outer" and "inner". The
    // sheet attached nearest wins.
    EXPECT_EQ(background(innermost), kLime);
    EXPECT_EQ(background(beside), kRed);
    innermost.setPseudoState(PseudoState::Hover, true);
    frame();
    EXPECT_FLOAT_EQ(innermost.style().opacity(), 0.5f) << "a state that only an element's sheet asks for";
    // Takes off the only sheet "inner" has, after which the next one up, on "outer", decides.
    inner.removeStyleSheet(*inner.styleSheets().front());
    frame();
    EXPECT_EQ(background(innermost), kBlue);
}

TEST_F(StyleTest, InitialTurnsATransitionOff) {
    sheet(".k { transition: translate 100ms linear; }");
    auto& e = box(root);
    e.addClass("k");
    frame();
    e.setStyle("transition-duration", "initial");
    e.setStyle("translate", "40px 0");
    // A frame of no length: a running transition would still stand at its start, 0, so reading 40
    // proves that the value jumped.
    frame(0);
    EXPECT_FLOAT_EQ(e.style().pair(StyleProperty::Translate).x.value, 40);
    e.clearStyle(StyleProperty::TransitionDuration);
    e.setStyle("translate", "0 0");
    // Starts the transition from 40 back to 0, now that the sheet's 100 ms apply again. The next
    // frame adds 50 ms, half the way on a linear curve, which gives 20.
    frame(0);
    frame(0.05);
    EXPECT_FLOAT_EQ(e.style().pair(StyleProperty::Translate).x.value, 20);
}

TEST_F(StyleTest, CustomPropertiesResolveWithAnEvent) {
    sheet(R"(
        .theme { --accent: #00f; --gap: 12px; }
        .item { background-color: var(--accent); margin-left: var(--gap); border-color: var(--missing, red); }
    )");
    auto& theme = box(root);
    auto& item = box(theme);
    item.addClass("item");
    int told = 0;
    auto c = item.customStyleResolved.connect([&] { ++told; });
    frame();
    // The item refers to variables, but no ancestor defines them yet, so there is nothing to tell.
    EXPECT_EQ(told, 0);
    EXPECT_EQ(item.customProperty("--accent"), nullptr);

    theme.addClass("theme");
    frame();
    // Two variables appear in the same frame, yet the signal fires once.
    EXPECT_EQ(told, 1);
    EXPECT_EQ(item.customColour("--accent"), kBlue);
    EXPECT_EQ(item.customNumber("--gap"), 12.0f);
    EXPECT_EQ(background(item), kBlue);
    EXPECT_EQ(item.style().length(StyleProperty::MarginLeft), Length::px(12));
    // No rule defines "--missing", so the fallback inside var() is used.
    EXPECT_EQ(item.style().colour(StyleProperty::BorderColor), kRed);

    frame();
    EXPECT_EQ(told, 1) << "only a change tells again";
    // Set on the parent, where the inline value overrides the one from its class. The item hears
    // of it although only an inherited value changed.
    theme.setStyle("--accent", "lime");
    frame();
    EXPECT_EQ(told, 2);
    EXPECT_EQ(background(item), kLime);

    // A variable that refers to itself is left unresolved, and the sheet's earlier value stands.
    theme.setStyle("--accent", "var(--accent)");
    frame();
    EXPECT_EQ(background(item), Colour{});
}

TEST_F(StyleTest, ValuesParse) {
    EXPECT_EQ(parseColour("#f00"), kRed);
    EXPECT_EQ(parseColour("#0000ff"), kBlue);
    // Hex 80 is 128, so the alpha is 128/255, slightly more than one half.
    EXPECT_EQ(parseColour("#00ff0080")->a, 128 / 255.0f);
    EXPECT_EQ(parseColour("rgb(255, 0, 0)"), kRed);
    EXPECT_EQ(parseColour("rgba(0, 0, 255, 0.5)"), (Colour{0, 0, 1, 0.5f}));
    EXPECT_EQ(parseColour("transparent"), Colour{});
    // Wrong digit count, digits that are not hex, too few components and an unknown name. Each
    // gives an empty result and throws nothing.
    for (auto bad : {"#ff", "#ggg", "rgb(1,2)", "bluish", "rgba(1,2,3)"}) EXPECT_FALSE(parseColour(bad)) << bad;
    EXPECT_EQ(parseLength("50%"), Length::percent(50));
    EXPECT_EQ(parseLength("-3.5px"), Length::px(-3.5f));
    // Times come out in milliseconds whatever the unit, and angles in degrees, so a quarter turn
    // is 90.
    EXPECT_EQ(parseTime("0.25s"), 250.0f);
    EXPECT_EQ(parseTime("40ms"), 40.0f);
    EXPECT_EQ(parseAngle("0.25turn"), 90.0f);
    // Keywords are stored as the integer of their enum value, so a comparison needs the cast.
    EXPECT_EQ(parseValue(StyleProperty::JustifyContent, "space-between"),
              StyleValue(static_cast<int>(Justify::SpaceBetween)));
    EXPECT_EQ(parseValue(StyleProperty::Translate, "10px 50%"),
              StyleValue(LengthPair{Length::px(10), Length::percent(50)}));
    // Only the path is kept: url() and the quotes are dropped.
    EXPECT_EQ(parseValue(StyleProperty::BackgroundImage, "url(\"images/wheel.svg\")"),
              StyleValue(std::string("images/wheel.svg")));
}

TEST_F(StyleTest, ErrorsNameFileLineAndProperty) {
    struct Case {
        std::string text;
        // Looked for anywhere in the message, so what() may say more than this.
        std::string expected;
    };
    for (const auto& c : std::vector<Case>{
             {".a {\n  width: 10px;\n  colr: red;\n}", "lobby.css:3: unknown property \"colr\""},
             {".a {\n\n  width: wide;\n}", "lobby.css:3: malformed value \"wide\" for property \"width\""},
             {"\n.a:hovered { width: 1px }", "lobby.css:2: unknown pseudo-class \":hovered\""},
             {".a { width: 1px", "lobby.css:1: block is not closed"},
             {".a > { width: 1px }", "lobby.css:1: malformed selector"},
         }) {
        try {
            StyleSheet::parse(c.text, "lobby.css");
            // Reached only if parse() did not throw. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const StyleError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
    auto& e = box(root);
    EXPECT_THROW(e.setStyle("width", "12 apples"), StyleError);
    EXPECT_THROW(e.setStyle(StyleProperty::Display, 1.0f), StyleError) << "a number is no keyword";
}

}  // namespace
}  // namespace vesk::ui

namespace vesk::ui {
namespace {

TEST(Easing, NamedCurvesStartAndEndInPlace) {
    struct Case {
        TimingFunction f;
        float t, expected;
    };
    // For example, OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and InOutQuad at 0.25 is 2 * 0.25 *
    // 0.25 = 0.125.
    for (const auto& c : std::vector<Case>{
             {TimingFunction::Linear, 0.3f, 0.3f},
             {TimingFunction::OutQuad, 0.5f, 0.75f},
             {TimingFunction::InOutQuad, 0.25f, 0.125f},
             {TimingFunction::OutCubic, 0.5f, 0.875f},
             {TimingFunction::OutSine, 0.5f, 0.70711f},
             {TimingFunction::InOutSine, 0.5f, 0.5f},
             {TimingFunction::EaseInOut, 0.5f, 0.5f},
         }) {
        SCOPED_TRACE(enumName(c.f));
        EXPECT_NEAR(ease(c.f, c.t), c.expected, 1e-3f);
    }
    // Goes through the enum itself, so a newly added curve is held to the same rule: 0 at the
    // start and 1 at the end. Only the values in between may leave that range.
    for (auto f : enumValues<TimingFunction>()) {
        SCOPED_TRACE(enumName(f));
        EXPECT_NEAR(ease(f, 0), 0, 1e-4f);
        EXPECT_NEAR(ease(f, 1), 1, 1e-4f);
    }
    EXPECT_GT(ease(TimingFunction::OutBack, 0.7f), 1.0f) << "it overshoots before it settles";
    EXPECT_EQ(parseKeyword<TimingFunction>("out-sine"), TimingFunction::OutSine);
}

}  // namespace
}  // namespace vesk::ui
