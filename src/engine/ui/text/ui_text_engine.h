#pragma once
/// The UI's text, measured and painted with real glyphs: the toolkit's `TextEngine` on the fonts, the glyph atlas
/// and the line layout. Whoever draws uploads the atlas pages that are dirty before painting (`GlyphAtlas::dirty`).

#include <memory>

#include "engine/ui/text/glyph_atlas.h"
#include "engine/ui/text/text_layout.h"
#include "engine/ui/text_engine.h"

namespace vesk::text {

class UiTextEngine : public ui::TextEngine {
public:
    explicit UiTextEngine(const FontSet& fonts);
    ~UiTextEngine() override;

    /// Device pixels per panel unit, so that glyphs are drawn sharp at the screen's size.
    void setScale(float scale) { scale_ = scale; }
    GlyphAtlas& atlas() { return *atlas_; }

    Vec2 measure(std::string_view text, const ui::TextStyle& style, float maxWidth) override;
    std::vector<ui::GlyphQuad> paint(std::string_view text, const ui::TextStyle& style, Vec2 box) override;
    std::vector<ui::TextLink> links(std::string_view text, const ui::TextStyle& style, Vec2 box) override;
    std::vector<ui::TextLineSpan> lines(std::string_view text, const ui::TextStyle& style, float maxWidth) override;

private:
    /// The laid-out block and where it sits in `box`.
    struct Placed {
        TextBlock block;
        Vec2 offset{0, 0};
    };
    TextOptions options(const ui::TextStyle& style) const;
    Placed place(std::string_view text, const ui::TextStyle& style, Vec2 box);

    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<GlyphAtlas> atlas_;
    std::unique_ptr<TextLayout> layout_;
    float scale_ = 1;
};

}  // namespace vesk::text
