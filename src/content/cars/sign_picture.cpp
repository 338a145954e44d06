/*
 * Turns a short text into an opaque RGBA picture of red words on a near-white card, and that
 * picture into a texture that cars can share. The glyphs are first laid out along one line to
 * learn its width; then the card is sized and filled, and each glyph's coverage is blended in. The
 * drawing runs only when no live texture for the same text is left.
 */
#include "content/cars/sign_picture.h"

#include <algorithm>
#include <map>

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/ui/text/font_library.h"
#include "engine/ui/text/glyph_atlas.h"
#include "engine/ui/text/rich_text.h"

namespace vesk::content {

namespace {
constexpr std::uint8_t kInk[3] = {214, 40, 46};
constexpr std::uint8_t kCard[3] = {250, 250, 248};
constexpr float kMarginShare = 0.25f;  // of a glyph, round the words
}  // namespace

render::Image signImage(const std::string& text, int glyphPixels) {
    auto fonts = text::findFonts();
    if (!fonts.fonts) {
        log::warn("Roof sign drawn blank: {}", fonts.error);
        return {};
    }
    text::FontLibrary library(*fonts.fonts);
    text::GlyphAtlas atlas(library);
    const std::u32string codes = text::decodeUtf8(text);
    struct Placed {
        const text::AtlasGlyph* glyph;
        float pen;
    };
    std::vector<Placed> placed;
    // The pen runs along the baseline in pixels. Each glyph keeps the place where it starts, and
    // the final value is the width of the words.
    float pen = 0;
    for (char32_t c : codes) {
        auto source = library.resolve(c, true);
        const auto& g = atlas.glyph(source.face, source.glyphIndex, glyphPixels);
        placed.push_back({&g, pen});
        pen += g.advance;
    }
    const auto metrics = library.metrics(text::FontFace::Bold);
    // At the default 96 pixels the margin is 24, so the card is 48 pixels wider and higher than
    // the line of words.
    const int margin = static_cast<int>(static_cast<float>(glyphPixels) * kMarginShare);
    const float ascent = metrics.ascender * static_cast<float>(glyphPixels);
    const float descent = metrics.descender * static_cast<float>(glyphPixels);
    render::Image image;
    image.width = static_cast<int>(pen) + 2 * margin;
    image.height = static_cast<int>(ascent + descent) + 2 * margin;
    image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        std::copy(std::begin(kCard), std::end(kCard), image.pixels.begin() + static_cast<std::ptrdiff_t>(i));
        image.pixels[i + 3] = 255;
    }
    const float baseline = static_cast<float>(margin) + ascent;
    for (const auto& p : placed) {
        const auto& g = *p.glyph;
        if (g.empty()) continue;
        const auto& page = atlas.page(g.page);
        const int left = margin + static_cast<int>(p.pen + g.left);
        const int top = static_cast<int>(baseline - g.top);
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x) {
                int ix = left + x, iy = top + y;
                // What a glyph draws beyond the card is skipped, which keeps the pixel index in
                // range.
                if (ix < 0 || iy < 0 || ix >= image.width || iy >= image.height) continue;
                float a = page.pixels[static_cast<std::size_t>(g.y + y) * static_cast<std::size_t>(page.width) +
                                      static_cast<std::size_t>(g.x + x)] /
                          255.0f;
                auto* px = &image.pixels[(static_cast<std::size_t>(iy) * static_cast<std::size_t>(image.width) +
                                          static_cast<std::size_t>(ix)) *
                                         4];
                // Coverage 0 leaves the card and 1 gives full ink; at 0.5 the red channel becomes
                // 250 * 0.5 + 214 * 0.5 = 232.
                for (int k = 0; k < 3; ++k)
                    px[k] = static_cast<std::uint8_t>(static_cast<float>(kCard[k]) * (1 - a) +
                                                      static_cast<float>(kInk[k]) * a);
            }
    }
    return image;
}

std::shared_ptr<render::Texture> signTexture(const std::string& text) {
    // Weak pointers let a texture die with its last holder; its entry then fails to lock and the
    // sign is drawn anew.
    static std::map<std::string, std::weak_ptr<render::Texture>> made;
    if (auto kept = made[text].lock()) return kept;
    render::Image image = signImage(text);
    if (image.empty()) return nullptr;
    render::TextureSettings settings;
    settings.repeat = false;
    auto texture = std::make_shared<render::Texture>(image, settings);
    made[text] = texture;
    return texture;
}

}  // namespace vesk::content
