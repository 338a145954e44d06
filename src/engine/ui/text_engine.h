#pragma once
/// Measures and lays out an element's text; the text module implements it with real fonts.

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/ui/style/style_value.h"

namespace vesk::ui {

/// What of an element's style shapes its text.
struct TextStyle {
    float fontSize = 28;  ///< panel px
    Colour colour{0, 0, 0, 1};
    TextAlign align = TextAlign::UpperLeft;
    WhiteSpace whiteSpace = WhiteSpace::Normal;
    bool bold = false;
    float lineHeight = 1.4f;  ///< times the largest size on a line
    float outlineWidth = 0;   ///< panel px round each glyph; 0 for none
    Colour outlineColour{0, 0, 0, 1};
    bool richText = true;   ///< whether size, colour, bold and link mark-up is read; off for typed text
    int maxLines = 0;       ///< 0 for no limit
    bool ellipsis = false;  ///< text cut short by `maxLines` ends with an ellipsis
};

/// Where a link's text lies in the text box (its origin at 0,0); a link over two lines has two areas.
struct TextLink {
    std::string id;
    render::Rect rect;
};

/// One laid-out line: which characters (code points of the text as shown) it holds and where it lies.
struct TextLineSpan {
    std::size_t first = 0;
    std::size_t count = 0;
    float top = 0;
    float height = 0;
};

/// One glyph's rectangle, in the text box's coordinates, with its part of a coverage texture.
struct GlyphQuad {
    render::Rect rect;
    render::Rect uv;
    render::TextureRef texture;
    render::UiFill fill = render::UiFill::Coverage;  ///< coloured emoji or icons may be Texture
    Colour colour;                                   ///< rich text may colour a run
};

class TextEngine {
public:
    virtual ~TextEngine() = default;
    /// The size the text takes, broken into lines no wider than `maxWidth` (infinite: one line a paragraph).
    virtual Vec2 measure(std::string_view text, const TextStyle& style, float maxWidth) = 0;
    /// Glyph quads that fill `box` (its origin at 0,0) as the style aligns them.
    virtual std::vector<GlyphQuad> paint(std::string_view text, const TextStyle& style, Vec2 box) = 0;
    /// The links of rich text laid out in `box` as `paint` places it.
    virtual std::vector<TextLink> links(std::string_view, const TextStyle&, Vec2) { return {}; }
    /// The lines the text breaks into at `maxWidth`, as `paint` places them in a box that width wide and as high as
    /// the text. Without an engine of its own, one line a paragraph of the font size's height.
    virtual std::vector<TextLineSpan> lines(std::string_view text, const TextStyle& style, float maxWidth);
};

}  // namespace vesk::ui
