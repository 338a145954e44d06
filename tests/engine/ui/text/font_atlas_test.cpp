/*
 * Follows a character from code point to ink: the font library resolves it to a face and a glyph
 * index, and the atlas draws that pair at a pixel size into one of its pages. The font library is
 * shared through the fixture, while each test that draws builds its own atlas, so page counts and
 * dirty flags start fresh. The fonts must be installed on the machine; without them these tests
 * fail rather than skip.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/text/font_library.h"
#include "engine/ui/text/glyph_atlas.h"
#include "engine/ui/text/rich_text.h"
#include "text_fixture.h"

namespace vesk::text {
namespace {

using testing::fonts;

constexpr int kBodyPixels = 28;

TEST(FontLibrary, FindsTheSimplifiedChineseFaceAndTheIcons) {
    const auto found = findFonts();
    // Stops here with the search's message; fonts() below runs the same search and would throw.
    ASSERT_TRUE(found.fonts) << found.error;
    // The collection holds Japanese, Korean and both Chinese faces; the simplified one has its own glyph shapes.
    EXPECT_EQ(fonts().faceName(FontFace::Regular), "Noto Sans CJK SC Regular");
    EXPECT_EQ(fonts().faceName(FontFace::Bold), "Noto Sans CJK SC Bold");
    EXPECT_EQ(fonts().faceName(FontFace::Icons), "Material Icons Regular");
}

TEST(FontLibrary, AMissingFontNamesThePackageToInstall) {
    // Neither the family nor the path exists, so the search fails whatever the machine has
    // installed. The error has to carry both the package and the family name.
    const FontRequirement absent{"Vesk Absent Sans", "Regular", "fonts-vesk-absent", "/nonexistent/absent.ttf"};
    const auto found = findFont(absent);
    EXPECT_FALSE(found.file);
    EXPECT_NE(found.error.find("fonts-vesk-absent"), std::string::npos) << found.error;
    EXPECT_NE(found.error.find("Vesk Absent Sans"), std::string::npos) << found.error;
}

// Every character of long Chinese sentences, in both weights, has its own glyph with ink.
TEST(FontLibrary, EveryCharacterOfChineseSentencesHasAGlyph) {
    const std::string sentences =
        "天地玄黄，宇宙洪荒。日月盈昃，辰宿列张。我能吞下玻璃而不伤身体。请系好安全带，踩下离合器，挂一挡，"
        "打左转向灯，松开驻车制动器，缓慢起步！倒车入库时车身出线，扣一百分；侧方停车、坡道定点停车和起步、"
        "直角转弯、曲线行驶、窄路掉头、隧道、湿滑路面、紧急情况处置。“用户协议”《隐私政策》「提示」（注意）"
        "ABCXYZ abcxyz 0123456789 %@&?";
    GlyphAtlas atlas(fonts());
    for (bool bold : {false, true}) {
        for (char32_t c : decodeUtf8(sentences)) {
            // A space has no ink, so the check for an empty glyph below would fail on it.
            if (c == U' ') continue;
            const auto source = fonts().resolve(c, bold);
            EXPECT_FALSE(source.replaced) << "U+" << std::hex << static_cast<unsigned>(c);
            EXPECT_NE(source.face, FontFace::Icons);
            const auto& glyph = atlas.glyph(source.face, source.glyphIndex, kBodyPixels);
            EXPECT_FALSE(glyph.empty()) << "U+" << std::hex << static_cast<unsigned>(c);
            EXPECT_GT(glyph.advance, 0);
        }
    }
}

TEST(FontLibrary, IconsComeFromTheIconFace) {
    GlyphAtlas atlas(fonts());
    for (const char* name : {"home", "settings", "arrow_back", "directions_car", "volume_up"}) {
        const auto codePoint = iconCodePoint(name);
        ASSERT_TRUE(codePoint) << name;
        // An icon's name only gives a code point; from there it takes the same route through
        // resolve as any letter.
        const auto source = fonts().resolve(*codePoint, false);
        EXPECT_EQ(source.face, FontFace::Icons) << name;
        EXPECT_FALSE(source.replaced) << name;
        const auto& glyph = atlas.glyph(source.face, source.glyphIndex, kBodyPixels);
        EXPECT_FALSE(glyph.empty()) << name;
        // More than 14 px wide at a size of 28, so a thin sliver does not pass for an icon.
        EXPECT_GT(glyph.width, kBodyPixels / 2) << name;
    }
    EXPECT_FALSE(iconCodePoint("no_such_icon"));
}

TEST(FontLibrary, ACharacterNoFaceHasShowsAVisibleBox) {
    GlyphAtlas atlas(fonts());
    constexpr char32_t kSyriacLetter = U'\u0710';  // in neither face
    // A missing character still resolves to a face and a glyph index, with replaced set, so
    // callers can draw the result without a special case.
    const auto source = fonts().resolve(kSyriacLetter, false);
    EXPECT_TRUE(source.replaced);
    EXPECT_FALSE(atlas.glyph(source.face, source.glyphIndex, kBodyPixels).empty());
}

TEST(GlyphAtlas, SizesAreRoundedToFewSteps) {
    // The drawn size may lie on either side of the wanted one: 33 goes up to 34 and 130 down to
    // 128. It does not fall to zero: 0.2 becomes 1.
    const std::pair<float, int> cases[] = {{0.2f, 1}, {20.4f, 20}, {28, 28}, {33, 34},   {36, 36},
                                           {47, 48},  {72, 72},    {75, 76}, {130, 128}, {141, 144}};
    for (auto [wanted, drawn] : cases) EXPECT_EQ(GlyphAtlas::quantisePixelSize(wanted), drawn) << wanted;
}

TEST(GlyphAtlas, ManyGlyphsFillMorePagesWithoutOverlap) {
    // A page this small has room for about three by three glyphs of 36 px, so 200 characters must
    // spill over many pages.
    constexpr int kSmallPage = 128;
    GlyphAtlas atlas(fonts(), kSmallPage);
    // Copies, so the pairwise check does not depend on references into an atlas that is still
    // growing.
    std::vector<AtlasGlyph> placed;
    for (char32_t c = U'一'; c < U'一' + 200; ++c) {
        const auto source = fonts().resolve(c, false);
        // The second request is the same glyph, not a second copy.
        const auto& first = atlas.glyph(source.face, source.glyphIndex, 36);
        const auto& again = atlas.glyph(source.face, source.glyphIndex, 36);
        EXPECT_EQ(&first, &again);
        if (!first.empty()) placed.push_back(first);
    }
    // Guards the loops below, which would pass without checking anything if few glyphs had been
    // placed.
    ASSERT_GT(placed.size(), 150u);
    EXPECT_GT(atlas.pageCount(), 4);
    EXPECT_TRUE(atlas.dirty());
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const auto& a = placed[i];
        const auto& page = atlas.page(a.page);
        // At least one texel stays free along each edge of the page.
        EXPECT_TRUE(a.x >= 1 && a.y >= 1 && a.x + a.width < page.width && a.y + a.height < page.height);
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            const auto& b = placed[j];
            if (a.page != b.page) continue;
            // The strict comparisons demand an empty texel between neighbours: a glyph at x 1 and
            // 30 wide ends at 31, so the next may start at 32 but not at 31. Filtered sampling at
            // a glyph's edge then does not pick up its neighbour's ink.
            const bool apart =
                a.x + a.width < b.x || b.x + b.width < a.x || a.y + a.height < b.y || b.y + b.height < a.y;
            EXPECT_TRUE(apart) << i << " and " << j << " overlap on page " << a.page;
        }
    }
    // Reporting the upload of a page stores its texture and clears that page's dirty flag.
    atlas.uploaded(0, render::TextureRef{7, kSmallPage, kSmallPage});
    EXPECT_FALSE(atlas.page(0).dirty);
    EXPECT_EQ(atlas.page(0).texture.id, 7u);
}

TEST(GlyphAtlas, AnOutlinedGlyphIsTheGlyphGrownByTheStroke) {
    constexpr float kStroke = 3;  // px
    GlyphAtlas atlas(fonts());
    const auto source = fonts().resolve(U'国', false);
    const auto plain = atlas.glyph(source.face, source.glyphIndex, 48);
    const auto outlined = atlas.glyph(source.face, source.glyphIndex, 48, kStroke);
    // A stroke of 3 px adds 3 on both sides, so 6 in all; one pixel is allowed for rounding, which
    // leaves at least 5.
    EXPECT_GE(outlined.width, plain.width + 2 * kStroke - 1);
    EXPECT_GE(outlined.height, plain.height + 2 * kStroke - 1);
    EXPECT_LE(outlined.left, plain.left - kStroke + 1);
    // The top is measured upwards, so it grows with the stroke while the left edge moves down in
    // value.
    EXPECT_GE(outlined.top, plain.top + kStroke - 1);
    // The pen moves on as for the plain glyph, so an outline drawn behind its text stays in step
    // with it.
    EXPECT_FLOAT_EQ(outlined.advance, plain.advance);
    // More ink: the stroke covers what the plain glyph leaves empty.
    auto ink = [&](const AtlasGlyph& g) {
        // Sums the coverage inside the glyph's own rectangle, since its page also holds other
        // glyphs.
        long sum = 0;
        const auto& page = atlas.page(g.page);
        for (int y = 0; y < g.height; ++y) {
            for (int x = 0; x < g.width; ++x)
                sum += page.pixels[static_cast<std::size_t>((g.y + y) * page.width + g.x + x)];
        }
        return sum;
    };
    EXPECT_GT(ink(outlined), ink(plain) * 3 / 2);
}

}  // namespace
}  // namespace vesk::text
