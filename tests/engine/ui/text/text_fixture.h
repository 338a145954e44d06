#pragma once
/// The installed fonts, opened once for all the text tests, and a small CPU painter that draws laid-out text from
/// the atlas into a picture, as the renderer would.

#include <string>

#include "engine/render/image.h"
#include "engine/ui/text/font_library.h"
#include "engine/ui/text/glyph_atlas.h"
#include "engine/ui/text/text_layout.h"

namespace vesk::text::testing {

/// The fonts found on this machine; a test fails with the search's own message when they are missing.
const FontLibrary& fonts();

/// Paints a block's quads at `origin` (panel units, with `scale` device pixels to one) over a picture, blending
/// each page's coverage with the quad's colour.
void paint(render::Image& picture, const TextBlock& block, const GlyphAtlas& atlas, Vec2 origin, float scale = 1);
/// A filled rectangle, for backgrounds and for marking boxes.
void fill(render::Image& picture, const render::Rect& rect, render::Rgba colour);

/// A line's text as UTF-8.
std::string lineText(const TextBlock& block, const TextLine& line);

}  // namespace vesk::text::testing
