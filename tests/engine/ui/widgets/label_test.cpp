#include "engine/ui/widgets/label.h"
#include "engine/ui/paint/painter.h"
#include "widget_fixture.h"

namespace vesk::ui {
namespace {

using testing::realText;

struct LabelTest : testing::WidgetTest {
    // flex-start keeps the column from stretching its labels, so a label's width is that of its
    // text, up to the 300 px that max-width: 100% allows.
    Element& column = [this]() -> Element& {
        auto& c = root.make<Element>();
        c.setAttribute("style", "position: absolute; left: 0; top: 0; width: 300px; align-items: flex-start");
        return c;
    }();
    Label& label(std::string text) {
        auto& l = column.make<Label>(std::move(text));
        l.setAttribute("style", "font-size: 28px; max-width: 100%");
        return l;
    }
};

TEST_F(LabelTest, GrowsWithItsTextAndWrapsAtItsWidth) {
    auto& short1 = label("倒车");
    auto& short2 = label("倒车入库");
    auto& long1 = label("请在三十秒内把车倒入库中，车身不得压线，否则不合格。");
    frame();
    EXPECT_GT(short1.layout().width, 40);
    EXPECT_GT(short2.layout().width, short1.layout().width * 1.8f);
    EXPECT_NEAR(short2.layout().height, short1.layout().height, 0.5f);
    EXPECT_LE(long1.layout().width, 300.5f);
    EXPECT_GT(long1.layout().height, 2.5f * short1.layout().height);  // 26 characters of 28 px: three lines

    long1.setMaxLines(1);  // cut short to one line, ending in an ellipsis
    frame();
    EXPECT_NEAR(long1.layout().height, short1.layout().height, 0.5f);
    EXPECT_LE(long1.layout().width, 300.5f);

    // Eight characters of about 28 px come to some 224 px, which still fits on one line and is
    // twice the width of the four in short2.
    short1.setText("倒车入库倒车入库");
    frame();
    EXPECT_GT(short1.layout().width, short2.layout().width * 1.8f);
}

TEST_F(LabelTest, ATapOnALinkReportsItsIdAndElsewhereNothing) {
    auto& l = label("请先<link=\"tips\"><color=#2A82E4>查看要领</color></link>再开始");
    std::vector<std::string> clicked;
    auto c = l.linkClicked.connect([&](const std::string& id) { clicked.push_back(id); });
    frame();
    auto links = realText().links(l.text(), l.textStyle(), {l.layout().width, l.layout().height});
    ASSERT_EQ(links.size(), 1u);
    auto r = links[0].rect;
    // The link's rectangle is relative to the label, so the label's place in the panel is added to
    // reach its middle.
    tap({l.worldBound().x + r.x + r.width / 2, l.worldBound().y + r.y + r.height / 2});
    tap({l.worldBound().x + 10, l.worldBound().y + r.height / 2});  // on "请"
    EXPECT_EQ(clicked, std::vector<std::string>{"tips"});

    l.setRichText(false);  // mark-up shown as written: no link
    frame();
    // The same point inside the label as before, now over plain text, so the count must stay at
    // one.
    tap({l.worldBound().x + r.x + r.width / 2, l.worldBound().y + r.y + r.height / 2});
    EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(LabelTest, OutlineAndBoldReachTheGlyphs) {
    auto& plain = label("教练车");
    auto& outlined = label("教练车");
    outlined.setAttribute("style", "-vesk-text-outline-width: 2px; -vesk-text-outline-color: #101826");
    auto& bold = label("教练车");
    bold.setAttribute("style", "font-weight: bold");
    frame();
    auto quads = [](const Label& l) { return realText().paint(l.text(), l.textStyle(), {300, 100}); };
    EXPECT_EQ(quads(plain).size(), 3u);
    EXPECT_EQ(quads(outlined).size(), 6u);  // an outline behind each glyph
    EXPECT_TRUE(bold.textStyle().bold);
    // Both quads show the same first character, so different texture coordinates mean that bold
    // uses a glyph image of its own.
    EXPECT_NE(quads(bold)[0].uv, quads(plain)[0].uv);
}

}  // namespace
}  // namespace vesk::ui
