/*
 * Draws one line of text onto a board of plain colour in two passes. The first walks the
 * characters, notes each glyph with its pen position and so finds the width; only then can the
 * picture be sized and filled. The second blends each glyph's coverage from the atlas page over
 * the board.
 */
#include "content/grounds/sign_text.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ui/text/glyph_atlas.h"
#include "engine/ui/text/rich_text.h"

namespace vesk::content {

namespace {
// Highest byte first: 0x2A82E4FF gives 42, 130, 228, 255.
std::array<std::uint8_t, 4> channels(std::uint32_t rgba) {
    return {static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
            static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)};
}
}  // namespace

render::Image drawSignText(const text::FontLibrary& fonts, std::string_view text, const SignStyle& style) {
    text::GlyphAtlas atlas(fonts);
    const int size = text::GlyphAtlas::quantisePixelSize(static_cast<float>(style.pixelSize));
    struct Placed {
        const text::AtlasGlyph* glyph;
        float pen;
    };
    // The entries point into `atlas`, so its glyphs must stay in place until the second pass is
    // done.
    std::vector<Placed> placed;
    float pen = 0;
    for (char32_t c : text::decodeUtf8(text)) {
        auto source = fonts.resolve(c, true);
        const auto& g = atlas.glyph(source.face, source.glyphIndex, size);
        placed.push_back({&g, pen});
        pen += g.advance;
    }
    auto metrics = fonts.metrics(text::FontFace::Bold);
    const float ascent = metrics.ascender * static_cast<float>(size);
    const float descent = metrics.descender * static_cast<float>(size);

    render::Image image;
    // Empty text still gives a board, as wide as the two paddings.
    image.width = static_cast<int>(std::ceil(pen)) + 2 * style.padding;
    image.height = static_cast<int>(std::ceil(ascent + descent)) + 2 * style.padding;
    image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    auto board = channels(style.board), ink = channels(style.ink);
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) std::copy(board.begin(), board.end(), &image.pixels[i]);

    const float baseline = static_cast<float>(style.padding) + ascent;
    for (auto& p : placed) {
        const auto& g = *p.glyph;
        if (g.empty()) continue;
        const auto& page = atlas.page(g.page);
        int left = style.padding + static_cast<int>(std::lround(p.pen + g.left));
        // `top` counts upwards from the baseline while rows count downwards, hence the minus.
        int top = static_cast<int>(std::lround(baseline - g.top));
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x) {
                int tx = left + x, ty = top + y;
                // A glyph may reach past its advance or the font's height; what falls off the
                // board is dropped.
                if (tx < 0 || ty < 0 || tx >= image.width || ty >= image.height) continue;
                float cover = page.pixels[static_cast<std::size_t>(g.y + y) * static_cast<std::size_t>(page.width) +
                                          static_cast<std::size_t>(g.x + x)] /
                              255.0f;
                std::uint8_t* out =
                    &image.pixels[(static_cast<std::size_t>(ty) * static_cast<std::size_t>(image.width) +
                                   static_cast<std::size_t>(tx)) *
                                  4];
                // Alpha keeps the board's value, and the ink's is not used. With a coverage of 51
                // / 255 = 0.2, a board value of 42 under ink 255 becomes 84.6, stored as 85.
                for (int c = 0; c < 3; ++c)
                    out[c] = static_cast<std::uint8_t>(std::lround(out[c] + (ink[c] - out[c]) * cover));
            }
    }
    return image;
}

}  // namespace vesk::content
