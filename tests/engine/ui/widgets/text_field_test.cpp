/*
 * Feeds committed text, input-method compositions, keys and fingers to a text field, and checks
 * its text, caret, selection and change reports. The fixture focuses the field first; type(),
 * compose() and key() then go to the panel, not to the field, so they reach it only while it has
 * the focus. Caret and length count characters, not UTF-8 bytes.
 */
#include "engine/ui/widgets/text_field.h"
#include "widget_fixture.h"

namespace vesk::ui {
namespace {

struct TextFieldTest : testing::WidgetTest {
    TextField& field = place(root.make<TextField>(), 100, 100, 600, 88);
    std::vector<std::string> changes;
    // Members are initialised in the order they are declared, so this has to stay below field.
    Connection listening = field.textChanged.connect([this](const std::string& t) { changes.push_back(t); });

    TextFieldTest() {
        // centre() reads the world bounds, which exist only after a layout.
        frame();
        tap(centre(field));  // focuses it
    }
    void type(std::string text) { panel.handle(TextInput{std::move(text)}); }
    void compose(std::string text) { panel.handle(CompositionInput{std::move(text), 0, 0}); }
    void key(std::string name) { panel.handle(KeyInput{std::move(name), true, false}); }
};

TEST_F(TextFieldTest, CompositionShowsAtTheCaretButOnlyACommitChangesTheText) {
    ASSERT_TRUE(field.focused());
    type("练车");
    compose("ke");
    compose("科目");
    EXPECT_EQ(field.text(), "练车");
    EXPECT_EQ(field.composing(), "科目");
    EXPECT_EQ(changes, std::vector<std::string>{"练车"});
    key("Backspace");  // the input method's own key while composing
    EXPECT_EQ(field.text(), "练车");
    // An empty composition ends the composing; the committed text then arrives as ordinary input.
    compose("");
    type("科目二");
    EXPECT_EQ(field.text(), "练车科目二");
    EXPECT_EQ(field.composing(), "");
    // Five characters, though they take 15 bytes in UTF-8.
    EXPECT_EQ(field.caret(), 5u);
    key("Left");
    key("Left");
    type("，");
    EXPECT_EQ(field.text(), "练车科，目二");
    // The caret stands at 4, after the comma. The two Backspaces take the comma and 科, and Delete
    // takes 目 ahead of it.
    key("Backspace");
    key("Backspace");
    key("Delete");
    EXPECT_EQ(field.text(), "练车二");
    EXPECT_EQ(changes.back(), "练车二");
}

TEST_F(TextFieldTest, MaxLengthCutsWhatIsTypedAndOneLineTakesNoBreaks) {
    field.setMaxLength(4);
    // The line break and the control character are dropped and do not use up the length.
    type("a\nb\x01");
    EXPECT_EQ(field.text(), "ab");
    // Two of the four places are taken, so only the first two characters fit.
    type("倒车入库");
    EXPECT_EQ(field.text(), "ab倒车");
    std::string submitted;
    auto c = field.submitted.connect([&](const std::string& t) { submitted = t; });
    key("Return");
    EXPECT_EQ(submitted, "ab倒车");

    field.setMultiline(true);
    // Zero lifts the limit: the text grows to six characters below.
    field.setMaxLength(0);
    key("Return");
    type("好");
    EXPECT_EQ(field.text(), "ab倒车\n好");
    frame();
    // The caret stands on the second line.
    EXPECT_GT(field.caretRect(field.caret()).y, field.caretRect(0).bottom() - 1);
}

TEST_F(TextFieldTest, ADragSelectsAndTypingReplacesTheSelection) {
    type("直角转弯");
    frame();
    // caretRect is relative to the field, so the field's world x is added. The two positions are
    // the gaps before characters 1 and 3.
    float x0 = field.worldBound().x + field.caretRect(1).x, x1 = field.worldBound().x + field.caretRect(3).x;
    float y = centre(field).y;
    // One pixel past each gap still rounds to that gap, so characters 1 and 2 are selected.
    drag({x0 + 1, y}, {x1 + 1, y});
    EXPECT_EQ(field.selectionAnchor(), 1u);
    EXPECT_EQ(field.caret(), 3u);
    EXPECT_EQ(field.selectedText(), "角转");
    type("道");
    EXPECT_EQ(field.text(), "直道弯");

    auto& other = place(root.make<Element>(), 1200, 600, 400, 200);
    frame();
    tap(centre(other));  // elsewhere: the field lets go of the keyboard
    EXPECT_FALSE(field.focused());
    type("啊");
    EXPECT_EQ(field.text(), "直道弯");
}

TEST_F(TextFieldTest, ALongLineMovesLeftToKeepTheCaretInView) {
    // Typing leaves the caret at the end of a line too long for the 600 px field, so the text has
    // to shift for the caret to show.
    type("请在三十秒内把车倒入库中，车身不得压线，否则考试不合格。");
    frame();
    auto caret = field.caretRect(field.caret());
    EXPECT_LE(caret.right(), field.contentRect().right() + 0.5f);
    EXPECT_GE(caret.x, field.contentRect().x);
    key("Home");
    caret = field.caretRect(field.caret());
    EXPECT_NEAR(caret.x, field.contentRect().x, 0.5f);
}

}  // namespace
}  // namespace vesk::ui
