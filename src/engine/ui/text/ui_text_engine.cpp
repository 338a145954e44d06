/*
 * Lays text out for the toolkit and turns the result into quads placed inside a box. Each call
 * translates the toolkit's style into layout options and lays the text out through the shared
 * layout, which draws on the atlas and its fonts. Painting and link areas go through the same
 * placement step, so a link's area lies where its glyphs are drawn. Measuring and line spans skip
 * that step and report what the layout gives, without an offset.
 */
#include "engine/ui/text/ui_text_engine.h"

namespace vesk::text {

// Members initialise in declaration order and each part here dereferences the pointer before it,
// so `fonts_`, `atlas_` and `layout_` must stay declared in that order.
UiTextEngine::UiTextEngine(const FontSet& fonts)
    : fonts_(std::make_unique<FontLibrary>(fonts)),
      atlas_(std::make_unique<GlyphAtlas>(*fonts_)),
      layout_(std::make_unique<TextLayout>(*atlas_)) {}

UiTextEngine::~UiTextEngine() = default;

namespace {
/// The horizontal part of the toolkit's alignment, and how far down the free height the text sits (0, 0.5, 1).
std::pair<TextAlign, float> split(ui::TextAlign a) {
    switch (a) {
        case ui::TextAlign::UpperLeft: return {TextAlign::Left, 0};
        case ui::TextAlign::UpperCenter: return {TextAlign::Centre, 0};
        case ui::TextAlign::UpperRight: return {TextAlign::Right, 0};
        case ui::TextAlign::MiddleLeft: return {TextAlign::Left, 0.5f};
        case ui::TextAlign::MiddleCenter: return {TextAlign::Centre, 0.5f};
        case ui::TextAlign::MiddleRight: return {TextAlign::Right, 0.5f};
        case ui::TextAlign::LowerLeft: return {TextAlign::Left, 1};
        case ui::TextAlign::LowerCenter: return {TextAlign::Centre, 1};
        case ui::TextAlign::LowerRight: return {TextAlign::Right, 1};
    }
    return {TextAlign::Left, 0};
}
}  // namespace

TextOptions UiTextEngine::options(const ui::TextStyle& style) const {
    TextOptions o;
    o.base.size = style.fontSize;
    o.base.colour = style.colour.packed();
    o.align = split(style.align).first;
    o.wrap = style.whiteSpace != ui::WhiteSpace::Nowrap;
    o.base.bold = style.bold;
    o.lineHeight = style.lineHeight;
    o.outlineWidth = style.outlineWidth;
    o.outlineColour = style.outlineColour.packed();
    o.richText = style.richText;
    o.maxLines = style.maxLines;
    o.ellipsis = style.ellipsis;
    o.scale = scale_;
    return o;
}

UiTextEngine::Placed UiTextEngine::place(std::string_view text, const ui::TextStyle& style, Vec2 box) {
    TextOptions o = options(style);
    Placed p;
    // Unwrapped text is laid out without a width limit, which leaves its horizontal alignment to
    // the offset below.
    p.block = layout_->layout(text, o, o.wrap ? box.x : kInfinity);
    // A block 40 high in a box of 100 starts at 30 when aligned to the middle and at 60 when
    // aligned low. A block taller than the box gets a negative offset for both, so it starts above
    // the box.
    p.offset.y = (box.y - p.block.size.y) * split(style.align).second;
    if (!o.wrap) {
        // One line wider or narrower than the box: the layout aligns within its own width, so place it in the box.
        if (o.align == TextAlign::Centre) p.offset.x = (box.x - p.block.size.x) / 2;
        if (o.align == TextAlign::Right) p.offset.x = box.x - p.block.size.x;
    }
    return p;
}

Vec2 UiTextEngine::measure(std::string_view text, const ui::TextStyle& style, float maxWidth) {
    return layout_->measure(text, options(style), maxWidth);
}

std::vector<ui::GlyphQuad> UiTextEngine::paint(std::string_view text, const ui::TextStyle& style, Vec2 box) {
    auto [block, offset] = place(text, style, box);
    const float across = offset.x, down = offset.y;
    std::vector<ui::GlyphQuad> out;
    out.reserve(block.quads.size());
    for (const auto& q : block.quads) {
        ui::GlyphQuad g;
        g.rect = render::Rect{q.rect.x + across, q.rect.y + down, q.rect.width, q.rect.height};
        g.uv = q.uv;
        g.texture = atlas_->page(q.page).texture;
        g.fill = render::UiFill::Coverage;
        // The packed colour holds its first channel in the lowest byte and its fourth in the
        // highest; a byte of 128 becomes about 0.502.
        auto c = q.colour;
        g.colour =
            ui::Colour{static_cast<float>(c & 0xFF) / 255.0f, static_cast<float>((c >> 8) & 0xFF) / 255.0f,
                       static_cast<float>((c >> 16) & 0xFF) / 255.0f, static_cast<float>((c >> 24) & 0xFF) / 255.0f};
        out.push_back(g);
    }
    return out;
}

std::vector<ui::TextLink> UiTextEngine::links(std::string_view text, const ui::TextStyle& style, Vec2 box) {
    auto [block, offset] = place(text, style, box);
    std::vector<ui::TextLink> out;
    for (const auto& area : block.links)
        out.push_back({area.id, {area.rect.x + offset.x, area.rect.y + offset.y, area.rect.width, area.rect.height}});
    return out;
}

std::vector<ui::TextLineSpan> UiTextEngine::lines(std::string_view text, const ui::TextStyle& style, float maxWidth) {
    TextOptions o = options(style);
    // The tops need no vertical offset, as the box is taken to be just as high as the text.
    TextBlock block = layout_->layout(text, o, o.wrap ? maxWidth : kInfinity);
    std::vector<ui::TextLineSpan> out;
    for (const auto& line : block.lines) out.push_back({line.first, line.count, line.top, line.height});
    return out;
}

}  // namespace vesk::text
