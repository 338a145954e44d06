/*
 * Draws glyphs on demand and packs them into coverage pages. A call to glyph looks in the cache
 * first; on a miss it sets the size on the shared FreeType face, renders the plain or stroked
 * shape, lets place reserve a rectangle and then has store copy the pixels there and mark the page
 * dirty. The renderer finds such pages through dirty and clears the mark with uploaded. pages_ and
 * space_ run in parallel, one PageSpace for each page, and must grow together. Nothing here evicts
 * a glyph or a page.
 */
#include "engine/ui/text/glyph_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/core/log.h"

namespace vesk::text {

namespace {

constexpr int kPadding = 1;                      // px of empty coverage round each picture, so filtering never bleeds
constexpr float kFixedPointScale = 64.0f;        // FreeType's 26.6 fixed point
constexpr float kLinearAdvanceScale = 65536.0f;  // FreeType's 16.16 fixed point
constexpr float kOutlineStep = 4.0f;             // outlines are kept in quarter pixels
constexpr float kShelfFill = 0.7f;               // a glyph goes on a shelf at most this much taller than itself
constexpr int kLargestPixelSize = 1024;

// Packs the request into 64 bits: glyph in bits 0 to 31, pixel size in 32 to 47, outline steps in
// 48 to 61, face in 62 and 63. The face has two bits, so a fifth FontFace value would no longer
// fit.
std::uint64_t keyOf(FontFace face, std::uint32_t glyph, int pixelSize, int outlineSteps) {
    return static_cast<std::uint64_t>(glyph) | static_cast<std::uint64_t>(pixelSize & 0xFFFF) << 32 |
           static_cast<std::uint64_t>(outlineSteps & 0x3FFF) << 48 | static_cast<std::uint64_t>(face) << 62;
}

}  // namespace

// Keeps a reference to the fonts, so the FontLibrary must outlive the atlas.
GlyphAtlas::GlyphAtlas(const FontLibrary& fonts, int pageSize) : fonts_(fonts), pageSize_(std::max(pageSize, 16)) {}

int GlyphAtlas::quantisePixelSize(float pixels) {
    const int wanted = std::clamp(static_cast<int>(std::lround(pixels)), 1, kLargestPixelSize);
    const int step = wanted <= 32 ? 1 : wanted <= 64 ? 2 : wanted <= 128 ? 4 : 8;
    // Rounds to the nearest multiple of the step, halves upward: 33 has step 2 and becomes 34, 70
    // has step 4 and becomes 72, 130 has step 8 and becomes 128.
    return std::max(step, (wanted + step / 2) / step * step);
}

bool GlyphAtlas::dirty() const {
    return std::any_of(pages_.begin(), pages_.end(), [](const CoveragePage& p) { return p.dirty; });
}

void GlyphAtlas::uploaded(int pageIndex, render::TextureRef texture) {
    auto& p = pages_.at(static_cast<std::size_t>(pageIndex));
    p.dirty = false;
    p.texture = texture;
}

// Only place calls this function, as it adds a page; pages that already exist are not revisited.
void GlyphAtlas::setPageTextures(std::function<render::TextureRef(const CoveragePage&)> make) {
    makeTexture_ = std::move(make);
}

render::Rect GlyphAtlas::uv(const AtlasGlyph& g) const {
    // An empty glyph has page -1, for which page() would throw.
    if (g.empty()) return {};
    const auto& p = page(g.page);
    const auto w = static_cast<float>(p.width);
    const auto h = static_cast<float>(p.height);
    return {static_cast<float>(g.x) / w, static_cast<float>(g.y) / h, static_cast<float>(g.width) / w,
            static_cast<float>(g.height) / h};
}

const AtlasGlyph& GlyphAtlas::glyph(FontFace face, std::uint32_t glyphIndex, int pixelSize, float outline) {
    // Rounds to quarter pixels: 0.3 px becomes one step, while 0.1 px becomes none and shares the
    // plain glyph's entry.
    const int outlineSteps = std::max(0, static_cast<int>(std::lround(outline * kOutlineStep)));
    const auto key = keyOf(face, glyphIndex, pixelSize, outlineSteps);
    if (auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;

    // The entry goes in before any drawing, so a glyph that fails or has no picture stays cached
    // as empty and is neither retried nor logged again. References into an unordered_map survive
    // later insertions, so callers may keep the result.
    AtlasGlyph& made = glyphs_[key];
    FT_Face f = fonts_.face(face);
    if (FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelSize)) != 0 ||
        FT_Load_Glyph(f, glyphIndex, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) {
        log::warn("No glyph {} at {} px", glyphIndex, pixelSize);
        return made;
    }
    // Set before the picture is made, so that a space, which has no outline points, still moves
    // the pen.
    made.advance = static_cast<float>(f->glyph->linearHoriAdvance) / kLinearAdvanceScale;
    if (f->glyph->format != FT_GLYPH_FORMAT_OUTLINE || f->glyph->outline.n_points == 0) return made;

    if (outlineSteps == 0) {
        if (FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) != 0) return made;
        const FT_Bitmap& bitmap = f->glyph->bitmap;
        if (bitmap.width == 0 || bitmap.rows == 0) return made;
        made.left = static_cast<float>(f->glyph->bitmap_left);
        made.top = static_cast<float>(f->glyph->bitmap_top);
        // place must come before store, which writes at the position chosen here. The bitmap
        // belongs to the face's glyph slot and lasts only until the next load, so it is copied at
        // once.
        place(made, static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
        store(made, bitmap.buffer, bitmap.pitch);
        return made;
    }

    // A copy of the slot's glyph, owned here, so each path below must reach FT_Done_Glyph.
    FT_Glyph shape = nullptr;
    if (FT_Get_Glyph(f->glyph, &shape) != 0) return made;
    FT_Stroker stroker = nullptr;
    FT_Stroker_New(f->glyph->library, &stroker);
    // The radius is in 26.6 units: six steps are 1.5 px, passed as 96.
    FT_Stroker_Set(stroker, static_cast<FT_Fixed>(static_cast<float>(outlineSteps) / kOutlineStep * kFixedPointScale),
                   FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    // The outer border of each contour: the glyph grown by the stroke, holes shrunk by it.
    const bool stroked = FT_Glyph_StrokeBorder(&shape, stroker, false, true) == 0 &&
                         FT_Glyph_To_Bitmap(&shape, FT_RENDER_MODE_NORMAL, nullptr, true) == 0;
    FT_Stroker_Done(stroker);
    // Both calls above replace shape and free the one before. Only if both succeeded is it a
    // bitmap glyph that this cast may read.
    if (stroked) {
        auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(shape);
        const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
        if (bitmap.width > 0 && bitmap.rows > 0) {
            made.left = static_cast<float>(bitmapGlyph->left);
            made.top = static_cast<float>(bitmapGlyph->top);
            place(made, static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
            store(made, bitmap.buffer, bitmap.pitch);
        }
    }
    FT_Done_Glyph(shape);
    return made;
}

// Shelf packing: pages are tried in order, first their existing shelves, then a new shelf below
// them, and last a fresh page. The glyph records the picture without its padding, while shelves
// count it.
void GlyphAtlas::place(AtlasGlyph& g, int width, int height) {
    const int w = width + 2 * kPadding;
    const int h = height + 2 * kPadding;
    g.width = width;
    g.height = height;
    for (std::size_t index = 0; index < pages_.size(); ++index) {
        auto& space = space_[index];
        const auto& p = pages_[index];
        for (auto& shelf : space.shelves) {
            // The fill test keeps low glyphs from wasting tall shelves: a padded height of 20 may
            // use a shelf of 28 (0.7 * 28 = 19.6) but not one of 30 (21).
            if (h <= shelf.height && static_cast<float>(h) >= kShelfFill * static_cast<float>(shelf.height) &&
                shelf.nextX + w <= p.width) {
                g.page = static_cast<int>(index);
                g.x = shelf.nextX + kPadding;
                g.y = shelf.y + kPadding;
                shelf.nextX += w;
                return;
            }
        }
        if (space.nextShelfY + h <= p.height && w <= p.width) {
            space.shelves.push_back({space.nextShelfY, h, w});
            g.page = static_cast<int>(index);
            g.x = kPadding;
            g.y = space.nextShelfY + kPadding;
            space.nextShelfY += h;
            return;
        }
    }
    // A new page, large enough for a glyph bigger than the usual page.
    CoveragePage fresh;
    fresh.width = std::max(pageSize_, w);
    fresh.height = std::max(pageSize_, h);
    fresh.pixels.assign(static_cast<std::size_t>(fresh.width) * static_cast<std::size_t>(fresh.height), 0);
    // The callback sees the final dimensions and blank pixels. The page keeps its default dirty
    // mark, so the picture still gets uploaded.
    if (makeTexture_) fresh.texture = makeTexture_(fresh);
    pages_.push_back(std::move(fresh));
    space_.push_back(PageSpace{{Shelf{0, h, w}}, h});
    g.page = static_cast<int>(pages_.size() - 1);
    g.x = kPadding;
    g.y = kPadding;
}

void GlyphAtlas::store(AtlasGlyph& g, const std::uint8_t* rows, int pitch) {
    auto& p = pages_[static_cast<std::size_t>(g.page)];
    for (int row = 0; row < g.height; ++row) {
        // A negative pitch means that the bottom row comes first in memory. With three rows and a
        // pitch of -8, the top row is read from offset 16 and the last from 0.
        const std::uint8_t* source = pitch >= 0 ? rows + static_cast<std::ptrdiff_t>(row) * pitch
                                                : rows + static_cast<std::ptrdiff_t>(g.height - 1 - row) * -pitch;
        std::memcpy(&p.pixels[static_cast<std::size_t>(g.y + row) * static_cast<std::size_t>(p.width) +
                              static_cast<std::size_t>(g.x)],
                    source, static_cast<std::size_t>(g.width));
    }
    p.dirty = true;
}

}  // namespace vesk::text
