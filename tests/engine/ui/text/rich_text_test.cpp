/*
 * Checks the text side alone, with no fonts or atlas: markup is split into runs that each carry
 * their decoded text and complete style, and the helpers for colours and UTF-8 are tried by
 * themselves. The tests walk tables of input and expected result, so a new rule usually needs only
 * a new row. Input that cannot be read is not dropped: a bad tag stays as text, a bad colour gives
 * no value, and bad bytes become replacement characters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text/rich_text.h"

namespace vesk::text {
namespace {

// The colour of a default RunStyle, which the cases start from. The other three are what the names
// red and green and the literal #ED8A25 must give.
constexpr render::Rgba kInk = render::rgba(0x1B, 0x24, 0x30);
constexpr render::Rgba kRed = render::rgba(0xE5, 0x48, 0x4D);
constexpr render::Rgba kGreen = render::rgba(0x34, 0xC7, 0x7B);
constexpr render::Rgba kOrange = render::rgba(0xED, 0x8A, 0x25);

struct Run {
    // The defaults mirror RunStyle{}, so a row names only what its tags changed. If the style's
    // defaults change, these must follow.
    Run(std::string t, float s = 28, render::Rgba c = kInk, bool b = false, std::string l = {})
        : text(std::move(t)), size(s), colour(c), bold(b), link(std::move(l)) {}
    std::string text;
    float size;
    render::Rgba colour;
    bool bold;
    std::string link;
};

struct Case {
    const char* markup;
    std::vector<Run> runs;
};

TEST(RichText, ReadsTheTagsTheScreensWrite) {
    // In the crossing case, a is bold, b is bold and red, c is only red because the bold has
    // ended, and d is plain again. A tag that is not recognised does not split the text either: it
    // stays in one run with the words round it.
    const Case cases[] = {
        {"倒车入库", {{"倒车入库"}}},
        {"<size=30>倒车入库</size>\n熟练度 <color=green>+5</color>",
         {{"倒车入库", 30}, {"\n熟练度 "}, {"+5", 28, kGreen}}},
        // A colour with no end holds to the end, or to the next colour tag.
        {"操作: <color=\"red\">错误 (压线)", {{"操作: "}, {"错误 (压线)", 28, kRed}}},
        {"<color=#E5484D>错<color=#34C77B>对", {{"错", 28, kRed}, {"对", 28, kGreen}}},
        {"<color=red>a<color=green>b</color>c", {{"a", 28, kRed}, {"b", 28, kGreen}, {"c", 28, kRed}}},
        // Nested, and crossing: each end closes its own kind.
        {"<b>粗<size=48>大</size></b>细", {{"粗", 28, kInk, true}, {"大", 48, kInk, true}, {"细"}}},
        {"<b>a<color=red>b</b>c</color>d", {{"a", 28, kInk, true}, {"b", 28, kRed, true}, {"c", 28, kRed}, {"d"}}},
        {"同意<link=\"1\"><color=#ED8A25>《用户协议》</color></link>和<link=2>《隐私协议》</link>",
         {{"同意"}, {"《用户协议》", 28, kOrange, false, "1"}, {"和"}, {"《隐私协议》", 28, kInk, false, "2"}}},
        {"<SIZE=36.5>x</Size>", {{"x", 36.5f}}},
        // What does not read as one of ours stays as it was written.
        {"<size=abc>x</size>", {{"<size=abc>x</size>"}}},
        {"<size=0>x", {{"<size=0>x"}}},
        {"<foo>x</foo>", {{"<foo>x</foo>"}}},
        {"1 < 2 > 0", {{"1 < 2 > 0"}}},
        {"</b>x<b", {{"</b>x<b"}}},
        {"<color=#12>x", {{"<color=#12>x"}}},
        {"<link=>x</link>", {{"<link=>x</link>"}}},
        {"a<<b>c", {{"a<", 28, kInk}, {"c", 28, kInk, true}}},
    };
    for (const auto& c : cases) {
        const auto runs = parseRichText(c.markup, RunStyle{});
        // Stops on a different count, because the loop below uses one index for both lists.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.markup;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            // Adds the markup and the run's number to each failure reported inside this loop.
            SCOPED_TRACE(testing::Message() << c.markup << " run " << i);
            EXPECT_EQ(encodeUtf8(runs[i].text), c.runs[i].text);
            EXPECT_FLOAT_EQ(runs[i].style.size, c.runs[i].size);
            EXPECT_EQ(runs[i].style.colour, c.runs[i].colour);
            EXPECT_EQ(runs[i].style.bold, c.runs[i].bold);
            EXPECT_EQ(runs[i].style.link, c.runs[i].link);
        }
    }
}

TEST(RichText, PlainTextKeepsTagsAsTyped) {
    // parseRichText would turn the same string into one bold run without the tags; here nothing is
    // read as markup.
    const auto runs = plainText("<b>小明</b>", RunStyle{});
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(encodeUtf8(runs[0].text), "<b>小明</b>");
}

TEST(RichText, ColoursAsWritten) {
    // Three, six or eight digits are read, four are not. A short form doubles each digit, so #fff
    // is 255 three times, and the last pair of eight is the alpha. Names are matched whatever
    // their case.
    const std::pair<const char*, std::optional<render::Rgba>> cases[] = {
        {"#E5484D", kRed},
        {"#fff", render::rgba(255, 255, 255)},
        {"#11223344", render::rgba(0x11, 0x22, 0x33, 0x44)},
        {"Green", kGreen},
        {"#ggg", std::nullopt},
        {"#1234", std::nullopt},
        {"teal-ish", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, colour] : cases) EXPECT_EQ(parseColour(text), colour) << text;
}

TEST(RichText, MalformedUtf8ReadsAsReplacementCharacters) {
    // Each byte of these broken sequences gives its own replacement character: the two bytes left
    // of a cut character give two, the three of a surrogate give three. The valid four-byte
    // sequence gives a single character.
    const std::pair<std::string, std::u32string> cases[] = {
        {"a\xE4\xB8", U"a\uFFFD\uFFFD"},          // cut short
        {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong slash
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
        {"车\xFF", U"车\uFFFD"},
        {"\xF0\x9F\x9A\x97", U"\U0001F697"},
    };
    for (const auto& [bytes, chars] : cases) {
        EXPECT_EQ(decodeUtf8(bytes), chars);
        // Only valid input can make the round trip, since a replacement character encodes to its
        // own three bytes and not to the bytes it stands for.
        if (chars.find(U'\uFFFD') == std::u32string::npos) EXPECT_EQ(encodeUtf8(chars), bytes);
    }
}

}  // namespace
}  // namespace vesk::text
