#pragma once
/// Measures and lays out an element's text; the text module implements it with real fonts.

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
};

}  // namespace vesk::ui
