#pragma once
/// Glyph pictures, drawn by FreeType the first time a character is shown at a size and packed into single-channel
/// pages that the renderer uploads as coverage textures. Nicknames and feedback are arbitrary Chinese, so nothing is
/// drawn ahead; sizes are rounded to a few steps so that a label animating its size does not fill the pages.

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/ui/text/font_library.h"

namespace vesk::text {

/// One page of glyph coverage, 0 (none) to 255 (full), rows from the top. The page has its texture from the moment it
/// is added (see `GlyphAtlas::setPageTextures`); the renderer uploads `pixels` into it when `dirty`, calls
/// `GlyphAtlas::uploaded`, and draws the page with `render::UiFill::Coverage`.
struct CoveragePage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  ///< width * height bytes
    bool dirty = true;
    render::TextureRef texture;
};

/// A glyph's place in the atlas and how it sits on the pen, in pixels at its size.
struct AtlasGlyph {
    int page = -1;                            ///< -1 when there is nothing to draw, as for a space
    int x = 0, y = 0, width = 0, height = 0;  ///< px in the page
    float left = 0;                           ///< px from the pen to the picture's left edge
    float top = 0;                            ///< px from the baseline up to the picture's top edge
    float advance = 0;                        ///< px the pen moves on
    bool empty() const { return page < 0; }
};

class GlyphAtlas {
public:
    static constexpr int kDefaultPageSize = 1024;  ///< px a side

    explicit GlyphAtlas(const FontLibrary& fonts, int pageSize = kDefaultPageSize);

    /// The pixel size glyphs are actually drawn at for a wanted size: whole pixels up to 32, then steps of 2 up to
    /// 64, 4 up to 128 and 8 beyond.
    static int quantisePixelSize(float pixels);

    /// The glyph of a face, drawn at `pixelSize` (already quantised). With `outline` > 0 (px) it is the glyph grown
    /// by a round stroke of that width, to lie behind the plain one.
    const AtlasGlyph& glyph(FontFace face, std::uint32_t glyphIndex, int pixelSize, float outline = 0);

    const FontLibrary& fonts() const { return fonts_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    const CoveragePage& page(int index) const { return pages_.at(static_cast<std::size_t>(index)); }
    bool dirty() const;
    /// The renderer has taken the page's pixels into `texture`.
    void uploaded(int pageIndex, render::TextureRef texture);
    /// Makes each page's texture as the page is added. A glyph first met while the UI paints may start a page, and
    /// its quad takes the page's texture there and then: without one it would be drawn as a solid box. The page's
    /// pixels follow at its next upload, before the frame is drawn.
    void setPageTextures(std::function<render::TextureRef(const CoveragePage&)> make);
    /// Texture coordinates of a glyph, 0..1 over its page.
    render::Rect uv(const AtlasGlyph& glyph) const;

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int nextX = 0;
    };
    struct PageSpace {
        std::vector<Shelf> shelves;
        int nextShelfY = 0;
    };

    /// Finds room for a picture of this size (padding included); adds a page when none has it.
    void place(AtlasGlyph& glyph, int width, int height);
    void store(AtlasGlyph& glyph, const std::uint8_t* rows, int pitch);

    const FontLibrary& fonts_;
    int pageSize_;
    std::vector<CoveragePage> pages_;
    std::vector<PageSpace> space_;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
    std::function<render::TextureRef(const CoveragePage&)> makeTexture_;
};

}  // namespace vesk::text
