#pragma once
/// Lays styled text out into lines for a width, as a label shows it: Chinese breaks between any two characters but
/// keeps closing punctuation on its line and opening punctuation with what follows; Latin words stay whole and break
/// at spaces, unless one is longer than the line. It answers the size, for layout, and the glyph quads, for drawing.
/// Everything is in panel units, with the block's top-left corner at (0, 0).

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/ui/text/glyph_atlas.h"
#include "engine/ui/text/rich_text.h"

namespace vesk::text {

enum class TextAlign : std::uint8_t { Left, Centre, Right };

struct TextOptions {
    RunStyle base;         ///< the style of text outside any mark-up
    bool richText = true;  ///< whether mark-up is read; off for what a learner typed
    TextAlign align = TextAlign::Left;
    float lineHeight = 1.4f;  ///< the line's height as a multiple of the largest size on it
    bool wrap = true;         ///< off: lines end only at line breaks in the text
    int maxLines = 0;         ///< 0 for no limit
    bool ellipsis = false;    ///< text cut short by `maxLines` or the width (when not wrapping) ends with "…"
    float outlineWidth = 0;   ///< panel units round each glyph; 0 for none
    render::Rgba outlineColour = render::rgba(0, 0, 0);
    float scale = 1;  ///< device pixels per panel unit: glyphs are drawn at size times this
};

/// One glyph picture to draw.
struct GlyphQuad {
    render::Rect rect;  ///< panel units
    render::Rect uv;    ///< 0..1 over the atlas page
    int page = 0;
    render::Rgba colour = 0;
};

/// One laid-out line; `first` and `count` index the block's `text`.
struct TextLine {
    std::size_t first = 0;
    std::size_t count = 0;
    float width = 0;  ///< without the spaces that end it
    float top = 0;
    float height = 0;
    float baseline = 0;     ///< from the block's top
    bool ellipsis = false;  ///< ends in "…" in place of what did not fit
};

/// Where a link's text lies, for a hit test; a link over two lines has two areas.
struct LinkArea {
    std::string id;
    render::Rect rect;
};

struct TextBlock {
    Vec2 size{0, 0};      ///< the widest line, and the lines' total height
    std::u32string text;  ///< what is shown, mark-up removed
    std::vector<TextLine> lines;
    std::vector<GlyphQuad> quads;  ///< outline quads first, so that no outline covers a neighbour's fill
    std::vector<LinkArea> links;
    bool truncated = false;  ///< some text did not fit in `maxLines`

    /// The id of the link under a point of the block, or null.
    const std::string* linkAt(Vec2 point) const;
    /// Adds the quads to a draw list with the block's top-left at `origin`; run after the atlas's pages have
    /// their textures.
    void appendTo(render::UiDrawList& list, Vec2 origin, const render::Rect& clip, const GlyphAtlas& atlas) const;
};

/// Whether a line may end between these two characters.
bool canBreakBetween(char32_t before, char32_t after);

/// Lays out text with the glyphs of one atlas. A label measures its text on every layout pass, so the last few
/// hundred layouts are kept; glyphs never move in the atlas, so a kept layout stays right.
class TextLayout {
public:
    static constexpr std::size_t kKeptLayouts = 256;

    explicit TextLayout(GlyphAtlas& atlas) : atlas_(atlas) {}

    /// The size the text takes at most `maxWidth` wide (infinite for one line a paragraph).
    Vec2 measure(std::string_view text, const TextOptions& options, float maxWidth = kInfinity);
    TextBlock layout(std::string_view text, const TextOptions& options, float maxWidth = kInfinity);
    TextBlock layout(std::span<const TextRun> runs, const TextOptions& options, float maxWidth = kInfinity);

    GlyphAtlas& atlas() { return atlas_; }

private:
    const TextBlock& laidOut(std::string_view text, const TextOptions& options, float maxWidth);

    GlyphAtlas& atlas_;
    std::unordered_map<std::string, TextBlock> kept_;
};

}  // namespace vesk::text
