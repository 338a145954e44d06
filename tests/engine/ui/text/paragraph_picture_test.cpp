/*
 * Lays out a lesson paragraph and an outlined banner, paints both into one picture and saves it as
 * a PNG. Layout works in panel units throughout; the scale is applied when boxes and quads are
 * turned into pixels. Layout has to come before painting, because it puts the glyphs into the
 * atlas that the painter only reads. The card is filled first, then the tinted boxes, then the
 * text, as each step blends over the one before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/ui/image/image_loader.h"
#include "engine/ui/text/text_layout.h"
#include "text_fixture.h"

namespace vesk::text {
namespace {

using testing::fill;
using testing::fonts;
using testing::paint;

constexpr render::Rgba kCard = render::rgba(0xFF, 0xFF, 0xFF);
constexpr render::Rgba kNight = render::rgba(0x10, 0x18, 0x26);
// The last value is the alpha: 0x18 of 255 tints by about 9%, and 0x40 for links by about 25%, so
// the text stays readable over both.
constexpr render::Rgba kLineBox = render::rgba(0x2A, 0x82, 0xE4, 0x18);
constexpr render::Rgba kLinkBox = render::rgba(0xF5, 0xA6, 0x23, 0x40);
constexpr float kMargin = 40;  // px round each block

/// Whether any pixel of the rectangle differs from `background`.
bool inked(const render::Image& picture, const render::Rect& rect, render::Rgba background) {
    // Fractions are cut off and the right and bottom edges are left out, so an empty rectangle has
    // no ink. The rectangle has to lie within the picture.
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.bottom()); ++y) {
        for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.right()); ++x) {
            const auto* p = &picture.pixels[static_cast<std::size_t>((y * picture.width + x) * 4)];
            // A colour holds red in its lowest byte, then green and blue, in the order of the
            // picture's bytes. Alpha is not compared.
            if (p[0] != (background & 0xFF) || p[1] != (background >> 8 & 0xFF) || p[2] != (background >> 16 & 0xFF)) {
                return true;
            }
        }
    }
    return false;
}

constexpr float kWidth = 760;  // panel units of the card's text

render::Rect scaled(const render::Rect& r, Vec2 origin, float scale) {
    // The origin is in panel units too, so it is added before scaling: a box at 0 with an origin
    // of 40 starts at 26.7 px when the scale is two thirds.
    return {(origin.x + r.x) * scale, (origin.y + r.y) * scale, r.width * scale, r.height * scale};
}

// Lays out a paragraph as a lesson card shows it and paints it on the CPU from the atlas, as the renderer would, on
// the reference panel and on a 1280 by 720 screen; the pictures are written to a temporary folder to be looked at.
class ParagraphPicture : public ::testing::TestWithParam<float> {};

TEST_P(ParagraphPicture, PaintsALaidOutParagraphFromTheAtlas) {
    const float scale = GetParam();
    GlyphAtlas atlas(fonts());
    TextLayout layout(atlas);
    // The icon goes into the paragraph as an ordinary UTF-8 character, so it is laid out and
    // wrapped with the words round it.
    const std::string car = encodeUtf8(std::u32string(1, *iconCodePoint("directions_car")));

    TextOptions body;
    body.base.size = 36;
    body.scale = scale;
    const std::string paragraph =
        "<size=48><b>科目二 · 倒车入库</b></size>\n" + car +
        " 请在<color=#E5484D>30秒</color>内把车倒入库中，车身不得压线。Keep all four wheels inside the lines, "
        "then stop（停车）。<link=\"tips\"><color=#2A82E4>查看要领</color></link>";
    const auto text = layout.layout(paragraph, body, kWidth);

    TextOptions banner;
    banner.base.size = 48;
    banner.base.colour = kCard;
    banner.outlineWidth = 3;
    banner.outlineColour = kNight;
    banner.align = TextAlign::Centre;
    banner.scale = scale;
    const auto title = layout.layout("扣10分：车身出线", banner, kWidth);

    // Three margins in height: above the paragraph, between it and the banner, and below the
    // banner.
    const Vec2 panel{kWidth + 2 * kMargin, text.size.y + title.size.y + 3 * kMargin};
    render::Image picture{
        static_cast<int>(std::ceil(panel.x * scale)), static_cast<int>(std::ceil(panel.y * scale)), {}};
    picture.pixels.assign(static_cast<std::size_t>(picture.width * picture.height * 4), 0);
    fill(picture, {0, 0, static_cast<float>(picture.width), static_cast<float>(picture.height)}, kCard);
    const Vec2 textAt{kMargin, kMargin};
    const Vec2 titleAt{kMargin, 2 * kMargin + text.size.y};
    for (const auto& line : text.lines) {
        // One unit short of the line's height, so that a gap shows where one line ends and the
        // next begins.
        fill(picture, scaled({0, line.top, line.width, line.height - 1}, textAt, scale), kLineBox);
    }
    for (const auto& link : text.links) fill(picture, scaled(link.rect, textAt, scale), kLinkBox);
    paint(picture, text, atlas, textAt, scale);
    paint(picture, title, atlas, titleAt, scale);

    // Every line has ink, the block holds all of it, and the link is where its text is.
    ASSERT_GE(text.lines.size(), 4u);
    for (const auto& line : text.lines) {
        EXPECT_TRUE(inked(picture, scaled({0, line.top, kWidth, line.height}, textAt, scale), kCard));
    }
    for (const auto& q : text.quads) {
        // A glyph may stand out sideways by up to one unit, but not above or below the block.
        EXPECT_GE(q.rect.x, -1);
        EXPECT_LE(q.rect.right(), kWidth + 1);
        EXPECT_GE(q.rect.y, 0);
        EXPECT_LE(q.rect.bottom(), text.size.y);
    }
    ASSERT_EQ(text.links.size(), 1u);
    EXPECT_EQ(text.links[0].id, "tips");
    for (const auto& q : title.quads) EXPECT_LE(q.rect.bottom(), title.size.y);
    // The banner's letters have the card's own colour, so what is found here is the ink of the
    // outline.
    EXPECT_TRUE(inked(picture, scaled({0, 0, kWidth, title.size.y}, titleAt, scale), kCard));

    const auto folder = std::filesystem::temp_directory_path() / "vesk-text";
    std::filesystem::create_directories(folder);
    // The picture's width differs with the scale, so the two runs do not overwrite each other's
    // file.
    const auto file = folder / fmt::format("paragraph-{}.png", picture.width);
    // An empty string means the file was saved; otherwise the text is the error.
    ASSERT_EQ(image::savePng(picture, file), "");
    std::cout << "paragraph picture: " << file.string() << "\n";
}

// The second value is 720 over 1080, two thirds: body text of 36 units is drawn at 24 px.
INSTANTIATE_TEST_SUITE_P(Screens, ParagraphPicture, ::testing::Values(1.0f, 720.0f / 1080.0f));

}  // namespace
}  // namespace vesk::text
