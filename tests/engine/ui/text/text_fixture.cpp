/*
 * Opens the fonts once for the whole test program and draws laid-out text without a GPU. Painting
 * turns each quad into a pixel rectangle, reads the coverage from the quad's atlas page and blends
 * its colour by that amount; filling uses the same blend at full coverage. The atlas passed in has
 * to be the one the block was laid out with, because the quads refer to its pages by index.
 */
#include "text_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace vesk::text::testing {

namespace {

void blend(render::Image& picture, int x, int y, render::Rgba colour, float coverage) {
    // Pixels outside the picture are skipped here, so callers may pass shapes that hang over its
    // edge.
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return;
    const float alpha = coverage * static_cast<float>(colour >> 24 & 0xFF) / 255.0f;
    auto* pixel = &picture.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                                   static_cast<std::size_t>(x)) *
                                  4];
    // Mixes by alpha: a blue of 35 with alpha 0x40 over white gives 35 * 0.25 + 255 * 0.75, which
    // rounds to 200.
    for (int channel = 0; channel < 3; ++channel) {
        const float source = static_cast<float>(colour >> (8 * channel) & 0xFF);
        pixel[channel] = static_cast<std::uint8_t>(std::lround(source * alpha + pixel[channel] * (1 - alpha)));
    }
    pixel[3] = static_cast<std::uint8_t>(std::lround(255 * alpha + pixel[3] * (1 - alpha)));
}

}  // namespace

const FontLibrary& fonts() {
    // Built on the first call. If the search throws, the static stays unset and the next call
    // tries again, so each test that needs the fonts fails with the message.
    static std::unique_ptr<FontLibrary> library = [] {
        auto found = findFonts();
        if (!found.fonts) throw std::runtime_error(found.error);
        return std::make_unique<FontLibrary>(*found.fonts);
    }();
    return *library;
}

void paint(render::Image& picture, const TextBlock& block, const GlyphAtlas& atlas, Vec2 origin, float scale) {
    for (const auto& q : block.quads) {
        const auto& page = atlas.page(q.page);
        const int x0 = static_cast<int>(std::lround((origin.x + q.rect.x) * scale));
        const int y0 = static_cast<int>(std::lround((origin.y + q.rect.y) * scale));
        // Rounded apart from the corner, so a glyph keeps its size wherever it lands.
        const int width = static_cast<int>(std::lround(q.rect.width * scale));
        const int height = static_cast<int>(std::lround(q.rect.height * scale));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Nearest texel: quads are drawn one texel to one pixel.
                const float u = q.uv.x + q.uv.width * (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
                // The half samples at the pixel's centre: for a quad 24 px high that starts at
                // texel row 10, y 0 gives 10.5 and reads row 10, and y 23 reads row 33.
                const float v = q.uv.y + q.uv.height * (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
                // The clamp keeps a coordinate that rounds up to the page's edge on its last
                // texel.
                const int tx = std::clamp(static_cast<int>(u * static_cast<float>(page.width)), 0, page.width - 1);
                const int ty = std::clamp(static_cast<int>(v * static_cast<float>(page.height)), 0, page.height - 1);
                const auto coverage = page.pixels[static_cast<std::size_t>(ty) * static_cast<std::size_t>(page.width) +
                                                  static_cast<std::size_t>(tx)];
                if (coverage) blend(picture, x0 + x, y0 + y, q.colour, static_cast<float>(coverage) / 255.0f);
            }
        }
    }
}

void fill(render::Image& picture, const render::Rect& rect, render::Rgba colour) {
    // Both edges are cut to whole pixels and the far one is left out, so rectangles that share an
    // edge neither overlap nor leave a gap.
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.bottom()); ++y) {
        for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.right()); ++x) blend(picture, x, y, colour, 1);
    }
}

std::string lineText(const TextBlock& block, const TextLine& line) {
    // The line's first and count are in characters of the decoded text, not in UTF-8 bytes.
    return encodeUtf8(std::u32string_view(block.text).substr(line.first, line.count));
}

}  // namespace vesk::text::testing
