// The screen draws a label's glyphs right from the first frame they are shown in.

#include "engine/runtime/display.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/ui/widgets/label.h"

namespace vesk {
namespace {

/// Pixels of a panel rectangle brighter than mid grey.
int brightPixels(const render::Image& picture, render::Rect r, float scale) {
    int bright = 0;
    for (int y = static_cast<int>(r.y * scale); y < static_cast<int>(r.bottom() * scale); ++y) {
        for (int x = static_cast<int>(r.x * scale); x < static_cast<int>(r.right() * scale); ++x) {
            if (picture.pixels[static_cast<std::size_t>((y * picture.width + x) * 4)] > 128) ++bright;
        }
    }
    return bright;
}

// A label of a fixed size is never measured, so its glyph is first drawn into the atlas while the UI paints. When
// that glyph starts a page, its quad must still take the page's texture: a quad without one is a solid box.
TEST(Display, AGlyphThatStartsAPageWhileTheUiPaintsShowsInThatFrame) {
    auto found = text::findFonts();
    ASSERT_TRUE(found.fonts) << found.error;
    scene::World world;
    Display display(960, 540, true, *found.fonts);
    const float scale = display.panel().scale();
    auto* engine = dynamic_cast<text::UiTextEngine*>(display.panel().textEngine());
    ASSERT_TRUE(engine);
    auto& atlas = engine->atlas();
    // A tall glyph fills the first page, so that the label's, shorter and not on its shelf, needs a page of its own.
    auto tall = atlas.fonts().resolve(U'H', false);
    atlas.glyph(tall.face, tall.glyphIndex, 1024);

    auto& doc = display.panel().createDocument("main");
    auto& label = doc.root().make<ui::Label>("O");
    const render::Rect box{100, 100, 700, 700};
    label.setAttribute("style", fmt::format("position: absolute; left: {}px; top: {}px; width: {}px; height: {}px; "
                                            "font-size: {}px; color: #FFFFFF; text-align: middle-center",
                                            box.x, box.y, box.width, box.height, 600 / scale));
    display.updateUi(0);
    ASSERT_EQ(atlas.pageCount(), 1) << "the label was measured: its glyph is placed before painting";
    display.drawFrame(world);
    ASSERT_EQ(atlas.pageCount(), 2) << "the label's glyph did not start a page";
    auto picture = display.capture();

    // The ring of the O is drawn, and its hole stays dark.
    EXPECT_GT(brightPixels(picture, box, scale), 20000);
    const render::Rect hole{box.x + box.width / 2 - 10, box.y + box.height / 2 - 10, 20, 20};
    EXPECT_EQ(brightPixels(picture, hole, scale), 0);
    doc.destroy();
    display.updateUi(0);
}

}  // namespace
}  // namespace vesk
