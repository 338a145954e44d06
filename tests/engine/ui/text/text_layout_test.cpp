#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text/text_layout.h"
#include "text_fixture.h"

namespace vesk::text {
namespace {

using testing::fonts;
using testing::lineText;

std::string lines(const TextBlock& block) {
    std::string out;
    for (const auto& line : block.lines) {
        if (!out.empty()) out += '|';
        out += lineText(block, line);
        if (line.ellipsis) out += "…";
    }
    return out;
}

class TextLayoutTest : public ::testing::Test {
protected:
    GlyphAtlas atlas{fonts()};
    TextLayout layout{atlas};
    TextOptions options;

    float widthOf(const std::string& ruler) { return layout.measure(ruler, options).x; }
};

struct BreakCase {
    const char* text;
    const char* ruler;  ///< the line is as wide as this text; empty for no limit
    const char* lines;
};

TEST_F(TextLayoutTest, BreaksLinesAsChineseAndLatinAsk) {
    const BreakCase cases[] = {
        {"请系好安全带然后起步", "一二三四", "请系好安|全带然后|起步"},
        // Closing punctuation never starts a line; it takes the character before it along.
        {"请系好安全带，然后起步。", "一二三四五六", "请系好安全|带，然后起|步。"},
        {"注意！“前方”路口，减速", "一二三", "注意！|“前|方”路|口，减|速"},
        // Opening punctuation never ends one.
        {"打开《用户协议》看看", "一二三", "打开|《用户|协议》|看看"},
        // Latin words stay whole and break at spaces, which the wrap swallows.
        {"turn on the left signal", "turn on the", "turn on the|left signal"},
        {"请打开 ABS 和ESP系统", "请打开 ABS", "请打开 ABS|和ESP系统"},
        {"打开ESP。", "打开ES", "打开|ESP。"},
        // A word longer than the line breaks anywhere.
        {"0123456789012345678901234", "0123456789", "0123456789|0123456789|01234"},
        {"第一行\n第二行\n\n第四行", "", "第一行|第二行||第四行"},
        {"第一行\n", "", "第一行|"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const float maxWidth = *c.ruler ? widthOf(c.ruler) : kInfinity;
        const auto block = layout.layout(c.text, options, maxWidth);
        EXPECT_EQ(lines(block), c.lines) << c.text;
        for (const auto& line : block.lines) EXPECT_LE(line.width, maxWidth + 0.01f) << c.text;
    }
}

TEST_F(TextLayoutTest, MeasuresWhatItLaysOut) {
    const auto one = layout.measure("倒车入库", options);
    EXPECT_NEAR(one.x, 4 * options.base.size, 0.5f);  // ideographs are one em wide
    EXPECT_NEAR(one.y, options.lineHeight * options.base.size, 0.5f);
    const auto two = layout.layout("倒车入库\n侧方停车", options);
    EXPECT_FLOAT_EQ(two.size.y, 2 * one.y);
    ASSERT_EQ(two.lines.size(), 2u);
    EXPECT_FLOAT_EQ(two.lines[1].top, two.lines[0].height);
    // Each glyph sits inside its line box.
    for (const auto& q : two.quads) {
        const auto& line = two.lines[q.rect.y < two.lines[1].top ? 0 : 1];
        EXPECT_GE(q.rect.y, line.top);
        EXPECT_LE(q.rect.bottom(), line.top + line.height);
    }
    // An empty text still takes a line, so that a label does not jump when it is filled.
    EXPECT_FLOAT_EQ(layout.measure("", options).y, one.y);
    // A bigger size on the line makes the whole line taller.
    EXPECT_NEAR(layout.measure("小<size=56>大</size>", options).y, options.lineHeight * 56, 0.5f);
}

TEST_F(TextLayoutTest, SetsOffAChangeOfSizeInsideALine) {
    options.base.size = 48;
    // A title with a smaller count after it: the count keeps a gap from the title's last character.
    const float title = widthOf("广州考场");
    const float count = layout.measure("<size=30>已收录2处</size>", options).x;
    const float both = layout.measure("广州考场<size=30>已收录2处</size>", options).x;
    EXPECT_GE(both - title - count, 0.25f * 30);
    EXPECT_LE(both - title - count, 0.5f * 30);
    // A space or a line break already parts them, and adds nothing.
    const float space = widthOf("考 场") - widthOf("考场");
    EXPECT_NEAR(layout.measure("广州考场 <size=30>已收录2处</size>", options).x, title + space + count, 0.5f);
    const auto lines = layout.layout("<size=30>倒车入库</size>\n熟练度", options);
    ASSERT_EQ(lines.lines.size(), 2u);
    EXPECT_NEAR(lines.lines[1].width, widthOf("熟练度"), 0.5f);
}

TEST_F(TextLayoutTest, AlignsEachLineInTheWidth) {
    constexpr float kWidth = 400;
    const std::pair<TextAlign, float> cases[] = {
        {TextAlign::Left, 0}, {TextAlign::Centre, (kWidth - 56) / 2}, {TextAlign::Right, kWidth - 56}};
    for (auto [align, x] : cases) {
        options.align = align;
        const auto block = layout.layout("停车", options, kWidth);
        ASSERT_FALSE(block.quads.empty());
        float left = kInfinity;
        for (const auto& q : block.quads) left = std::min(left, q.rect.x);
        // The first ideograph's ink starts a little right of its pen position.
        EXPECT_NEAR(left, x, options.base.size * 0.2f) << static_cast<int>(align);
        EXPECT_GE(left, x);
    }
}

TEST_F(TextLayoutTest, LinksHaveRectanglesOnEveryLineTheyCross) {
    const std::string consent =
        "我已阅读并同意<link=\"1\"><color=#ED8A25>《用户协议》</color></link>和<link=\"2\"><color=#ED8A25>"
        "《隐私协议》</color></link>";
    const auto wide = layout.layout(consent, options);
    ASSERT_EQ(wide.links.size(), 2u);
    const float em = options.base.size;
    EXPECT_EQ(wide.links[0].id, "1");
    EXPECT_NEAR(wide.links[0].rect.x, 7 * em, 0.5f);
    EXPECT_NEAR(wide.links[0].rect.width, 6 * em, 0.5f);
    EXPECT_FLOAT_EQ(wide.links[0].rect.height, wide.lines[0].height);
    const float middle = wide.lines[0].height / 2;
    ASSERT_TRUE(wide.linkAt({10 * em, middle}));
    EXPECT_EQ(*wide.linkAt({10 * em, middle}), "1");
    EXPECT_EQ(*wide.linkAt({16 * em, middle}), "2");
    EXPECT_EQ(wide.linkAt({13.5f * em, middle}), nullptr);  // "和"
    EXPECT_EQ(wide.linkAt({3 * em, middle}), nullptr);

    const auto narrow = layout.layout(consent, options, 10 * em);
    ASSERT_EQ(narrow.links.size(), 3u);  // the first link is split over two lines
    EXPECT_EQ(narrow.links[0].id, "1");
    EXPECT_EQ(narrow.links[1].id, "1");
    EXPECT_FLOAT_EQ(narrow.links[1].rect.y, narrow.lines[1].top);
    EXPECT_NEAR(narrow.links[1].rect.x, 0, 0.5f);
}

TEST_F(TextLayoutTest, CutsTextToItsLinesWithAnEllipsis) {
    const float width = widthOf("一二三四五");
    options.maxLines = 1;
    auto cut = layout.layout("请系好安全带然后起步", options, width);
    EXPECT_EQ(lines(cut), "请系好安全");
    EXPECT_TRUE(cut.truncated);
    options.ellipsis = true;
    cut = layout.layout("请系好安全带然后起步", options, width);
    EXPECT_EQ(lines(cut), "请系好安…");
    EXPECT_LE(cut.size.x, width + 0.01f);
    EXPECT_EQ(cut.quads.size(), 5u);
    // Not wrapping, a long line is cut at the width.
    options.maxLines = 0;
    options.wrap = false;
    EXPECT_EQ(lines(layout.layout("请系好安全带\n起步", options, width)), "请系好安…|起步");
    EXPECT_EQ(lines(layout.layout("短", options, width)), "短");
    // Each cut line ends in an ellipsis of its own size.
    const auto mixed = layout.layout(
        "<size=40>请系好安全带</size>\n<size=20>请系好安全带然后起步系好安全带然后起步</size>", options, width);
    EXPECT_EQ(lines(mixed), "请系…|请系好安全带…");  // five ems of 28 hold 3.5 of 40 and 7 of 20
    ASSERT_EQ(mixed.lines.size(), 2u);
    EXPECT_NEAR(mixed.lines[0].height, options.lineHeight * 40, 0.5f);
    EXPECT_NEAR(mixed.lines[1].height, options.lineHeight * 20, 0.5f);
}

TEST_F(TextLayoutTest, OutlinesComeFirstAndFollowTheScale) {
    options.outlineWidth = 2;
    options.outlineColour = render::rgba(0x10, 0x18, 0x26);
    const auto block = layout.layout("<color=#FFFFFF>扣分</color>", options);
    ASSERT_EQ(block.quads.size(), 4u);
    EXPECT_EQ(block.quads[0].colour, options.outlineColour);
    EXPECT_EQ(block.quads[1].colour, options.outlineColour);
    EXPECT_EQ(block.quads[2].colour, render::rgba(255, 255, 255));
    EXPECT_GT(block.quads[0].rect.width, block.quads[2].rect.width + 3);

    // At twice the pixels a unit, the panel size stays and the glyphs are drawn twice as big.
    options.outlineWidth = 0;
    const auto normal = layout.layout("倒车 ABC", options);
    options.scale = 2;
    const auto sharp = layout.layout("倒车 ABC", options);
    EXPECT_NEAR(sharp.size.x, normal.size.x, 1);
    EXPECT_NEAR(sharp.size.y, normal.size.y, 0.01f);
    const auto& big = atlas.page(sharp.quads[0].page);
    EXPECT_NEAR(sharp.quads[0].uv.width * static_cast<float>(big.width), 2 * sharp.quads[0].rect.width, 0.01f);
}

// A kept layout is only reused for the very same text, options and width.
TEST_F(TextLayoutTest, EveryOptionChangesTheLayout) {
    const std::string text = "<b>扣分</b> turn left 左转弯，然后停车";
    const std::vector<void (*)(TextOptions&)> changes = {
        [](TextOptions& o) { o.base.size = 36; },
        [](TextOptions& o) { o.base.colour = 0xFF0000FF; },
        [](TextOptions& o) { o.base.bold = true; },
        [](TextOptions& o) { o.base.link = "x"; },
        [](TextOptions& o) { o.richText = false; },
        [](TextOptions& o) { o.align = TextAlign::Right; },
        [](TextOptions& o) { o.lineHeight = 2; },
        [](TextOptions& o) { o.wrap = false; },
        [](TextOptions& o) { o.maxLines = 1; },
        [](TextOptions& o) { o.maxLines = 1, o.ellipsis = true; },
        [](TextOptions& o) { o.outlineWidth = 2; },
        [](TextOptions& o) { o.outlineWidth = 2, o.outlineColour = 0xFF00FF00; },
        [](TextOptions& o) { o.scale = 1.5f; },
    };
    auto signature = [](const TextBlock& b) {
        std::string out = std::to_string(b.size.x) + "," + std::to_string(b.size.y);
        for (const auto& q : b.quads) out += fmt::format(";{},{},{},{}", q.rect.x, q.rect.y, q.rect.width, q.colour);
        for (const auto& l : b.links) out += l.id;
        return out;
    };
    const float width = widthOf("一二三四五六");
    const auto plain = signature(layout.layout(text, options, width));
    EXPECT_NE(signature(layout.layout(text, options, width * 2)), plain);
    for (std::size_t i = 0; i < changes.size(); ++i) {
        TextOptions changed = options;
        changes[i](changed);
        TextLayout fresh(atlas);
        const auto expected = signature(fresh.layout(text, changed, width));
        EXPECT_NE(expected, plain) << i;
        EXPECT_EQ(signature(layout.layout(text, changed, width)), expected) << i;
    }
    EXPECT_EQ(signature(layout.layout(text, options, width)), plain);
}

TEST_F(TextLayoutTest, DrawsIntoTheUiListWithThePageTextures) {
    const auto block = layout.layout("科目二", options);
    for (int page = 0; page < atlas.pageCount(); ++page)
        atlas.uploaded(page, {static_cast<std::uint32_t>(page + 9), 1024, 1024});
    render::UiDrawList list;
    block.appendTo(list, {100, 50}, {0, 0, 1920, 1080}, atlas);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].fill, render::UiFill::Coverage);
    EXPECT_EQ(list.commands[0].texture.id, 9u);
    EXPECT_EQ(list.commands[0].indexCount, 18u);
    EXPECT_FLOAT_EQ(list.vertices[0].position.x, block.quads[0].rect.x + 100);
    EXPECT_FLOAT_EQ(list.vertices[0].position.y, block.quads[0].rect.y + 50);
}

}  // namespace
}  // namespace vesk::text
