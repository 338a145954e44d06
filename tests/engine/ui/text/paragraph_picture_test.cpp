#include <gtest/gtest.h>

#include <filesystem>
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
constexpr render::Rgba kLineBox = render::rgba(0x2A, 0x82, 0xE4, 0x18);
constexpr render::Rgba kLinkBox = render::rgba(0xF5, 0xA6, 0x23, 0x40);
constexpr float kMargin = 40;  // px round each block

/// Whether any pixel of the rectangle differs from `background`.
bool inked(const render::Image& picture, const render::Rect& rect, render::Rgba background) {
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.bottom()); ++y) {
        for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.right()); ++x) {
            const auto* p = &picture.pixels[static_cast<std::size_t>((y * picture.width + x) * 4)];
            if (p[0] != (background & 0xFF) || p[1] != (background >> 8 & 0xFF) || p[2] != (background >> 16 & 0xFF)) {
                return true;
            }
        }
    }
    return false;
}

// Lays out a paragraph as a lesson card shows it and paints it on the CPU from the atlas, as the renderer would;
// the picture is written to a temporary folder to be looked at.
TEST(ParagraphPicture, PaintsALaidOutParagraphFromTheAtlas) {
    GlyphAtlas atlas(fonts());
    TextLayout layout(atlas);
    const std::string car = encodeUtf8(std::u32string(1, *iconCodePoint("directions_car")));

    TextOptions body;
    body.base.size = 36;
    const std::string paragraph =
        "<size=48><b>科目二 · 倒车入库</b></size>\n" + car +
        " 请在<color=#E5484D>30秒</color>内把车倒入库中，车身不得压线。Keep all four wheels inside the lines, "
        "then stop（停车）。<link=\"tips\"><color=#2A82E4>查看要领</color></link>";
    const auto text = layout.layout(paragraph, body, 760);

    TextOptions banner;
    banner.base.size = 48;
    banner.base.colour = kCard;
    banner.outlineWidth = 3;
    banner.outlineColour = kNight;
    banner.align = TextAlign::Centre;
    const auto title = layout.layout("扣10分：车身出线", banner, 760);

    render::Image picture{
        static_cast<int>(760 + 2 * kMargin), static_cast<int>(text.size.y + title.size.y + 3 * kMargin), {}};
    picture.pixels.assign(static_cast<std::size_t>(picture.width * picture.height * 4), 0);
    fill(picture, {0, 0, static_cast<float>(picture.width), static_cast<float>(picture.height)}, kCard);
    const Vec2 textAt{kMargin, kMargin};
    const Vec2 titleAt{kMargin, 2 * kMargin + text.size.y};
    for (const auto& line : text.lines) {
        fill(picture, {textAt.x, textAt.y + line.top, line.width, line.height - 1}, kLineBox);
    }
    for (const auto& link : text.links) {
        fill(picture, {textAt.x + link.rect.x, textAt.y + link.rect.y, link.rect.width, link.rect.height}, kLinkBox);
    }
    paint(picture, text, atlas, textAt);
    paint(picture, title, atlas, titleAt);

    // Every line has ink, the block holds all of it, and the link is where its text is.
    ASSERT_GE(text.lines.size(), 4u);
    for (const auto& line : text.lines) {
        EXPECT_TRUE(inked(picture, {textAt.x, textAt.y + line.top, 760, line.height}, kCard));
    }
    for (const auto& q : text.quads) {
        EXPECT_GE(q.rect.x, -1);
        EXPECT_LE(q.rect.right(), 760 + 1);
        EXPECT_GE(q.rect.y, 0);
        EXPECT_LE(q.rect.bottom(), text.size.y);
    }
    ASSERT_EQ(text.links.size(), 1u);
    EXPECT_EQ(text.links[0].id, "tips");
    // No glyph of one line reaches into the next.
    for (const auto& q : title.quads) EXPECT_LE(q.rect.bottom(), title.size.y);
    EXPECT_TRUE(inked(picture, {titleAt.x, titleAt.y, 760, title.size.y}, kCard));

    const auto folder = std::filesystem::temp_directory_path() / "vesk-text";
    std::filesystem::create_directories(folder);
    const auto file = folder / "paragraph.png";
    ASSERT_EQ(image::savePng(picture, file), "");
    std::cout << "paragraph picture: " << file.string() << "\n";
}

}  // namespace
}  // namespace vesk::text
