/*
 * Turns boxes, borders, pictures, glyphs and meshes into vertices and triangles appended to one
 * shared draw list. A drawing call asks for a command with the current clip and corners, stores
 * its vertices already moved to panel space, and joins them by index. Transform, clip, corners and
 * opacity must therefore be set before the call they are meant for. Boxes and borders get soft
 * edges by joining matching contours, the outermost with zero alpha.
 */
#include "engine/ui/paint/painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vesk::ui {

namespace {

constexpr int kCornerSegments = 6;  ///< triangles per rounded corner
constexpr float kFeather = 0.5f;    ///< px each side of an edge; the ring is 1 px wide

/// Points round a rounded rectangle, clockwise from the top-left corner; always the same count for a given
/// `rounded`, so that two contours can be joined into a ring.
std::vector<Vec2> contour(render::Rect r, const CornerRadii& radii, bool rounded) {
    std::vector<Vec2> points;
    const std::array<Vec2, 4> corners{Vec2(r.x, r.y), Vec2(r.right(), r.y), Vec2(r.right(), r.bottom()),
                                      Vec2(r.x, r.bottom())};
    // Each corner's arc centre lies inward by its radius; angles run clockwise on a y-down screen.
    const std::array<Vec2, 4> inward{Vec2(1, 1), Vec2(-1, 1), Vec2(-1, -1), Vec2(1, -1)};
    // With a box at (0, 0) and a radius of 10, the top-left arc is centred on (10, 10) and runs
    // from (0, 10) at pi to (10, 0) at 1.5 pi.
    const std::array<float, 4> startAngle{kPi, 1.5f * kPi, 0, 0.5f * kPi};
    // Half the shorter side is the most a corner can take before arcs overlap: a radius of 50 on a
    // 100 x 20 box becomes 10.
    float limit = std::max(0.0f, std::min(r.width, r.height) / 2);
    for (int i = 0; i < 4; ++i) {
        float radius = std::clamp(radii[static_cast<std::size_t>(i)], 0.0f, limit);
        if (!rounded) {
            points.push_back(corners[static_cast<std::size_t>(i)]);
            continue;
        }
        Vec2 centre = corners[static_cast<std::size_t>(i)] + inward[static_cast<std::size_t>(i)] * radius;
        // A corner of radius 0 still adds its seven points here, all in one place, so a rounded
        // contour has 28 points whatever its radii and a square one has 4.
        for (int k = 0; k <= kCornerSegments; ++k) {
            float a = startAngle[static_cast<std::size_t>(i)] + 0.5f * kPi * static_cast<float>(k) / kCornerSegments;
            points.push_back(centre + Vec2(std::cos(a), std::sin(a)) * radius);
        }
    }
    return points;
}

render::Rect inflate(render::Rect r, float d) {
    return {r.x - d, r.y - d, std::max(0.0f, r.width + 2 * d), std::max(0.0f, r.height + 2 * d)};
}

// A radius of 0 stays 0, so square corners stay square in the feather instead of gaining a small
// arc.
CornerRadii grow(const CornerRadii& radii, float d) {
    CornerRadii out;
    for (std::size_t i = 0; i < 4; ++i) out[i] = radii[i] > 0 ? std::max(0.0f, radii[i] + d) : 0;
    return out;
}

bool anyRounded(const CornerRadii& radii) {
    return std::ranges::any_of(radii, [](float r) { return r > 0; });
}

}  // namespace

Painter::Painter(render::UiDrawList& list, ImageSource* images, TextEngine* text, render::Rect clip)
    : list_(list), images_(images), text_(text), clip_(clip) {}

std::uint32_t Painter::vertex(Vec2 local, Vec2 uv, render::Rgba colour) {
    Vec2 p(transform_ * glm::vec3(local, 1));
    list_.vertices.push_back({p, uv, colour});
    return static_cast<std::uint32_t>(list_.vertices.size() - 1);
}

void Painter::fillRoundedRect(render::Rect r, const CornerRadii& radii, Colour colour, render::UiFill fill) {
    if (r.width <= 0 || r.height <= 0 || colour.a * opacity_ <= 0) return;
    // Decided once from the given radii, since both contours need the same number of points. A
    // radius of 0.4 shrinks to 0 on the inner contour but grows to 0.9 on the outer.
    bool rounded = anyRounded(radii);
    auto inner = contour(inflate(r, -kFeather), grow(radii, -kFeather), rounded);
    auto outer = contour(inflate(r, kFeather), grow(radii, kFeather), rounded);
    auto solid = colour.packed(opacity_);
    auto clear = colour.packed(0);
    list_.command(fill, {}, clip_, corners_);
    auto centre = vertex({r.x + r.width / 2, r.y + r.height / 2}, {}, solid);
    auto first = static_cast<std::uint32_t>(list_.vertices.size());
    for (auto p : inner) vertex(p, {}, solid);
    for (auto p : outer) vertex(p, {}, clear);
    auto n = static_cast<std::uint32_t>(inner.size());
    // A fan from the centre fills the inner contour, and two triangles per side form the feather,
    // fading from solid to clear. The modulo joins the last point back to the first.
    for (std::uint32_t i = 0; i < n; ++i) {
        std::uint32_t j = (i + 1) % n;
        list_.triangle(centre, first + i, first + j);
        list_.triangle(first + i, first + n + i, first + n + j);
        list_.triangle(first + i, first + n + j, first + j);
    }
}

// Builds three contours from the inside out: the border's inner edge, the box's edge and a feather
// up to 1 px beyond. The first pair bounds the solid band, the second the fade.
void Painter::strokeRoundedRect(render::Rect r, const CornerRadii& radii, const EdgeWidths& widths, Colour colour) {
    if (r.width <= 0 || r.height <= 0 || colour.a * opacity_ <= 0) return;
    if (std::ranges::all_of(widths, [](float w) { return w <= 0; })) return;
    bool rounded = anyRounded(radii);
    render::Rect innerRect{r.x + widths[0], r.y + widths[1], std::max(0.0f, r.width - widths[0] - widths[2]),
                           std::max(0.0f, r.height - widths[1] - widths[3])};
    CornerRadii innerRadii;
    for (std::size_t i = 0; i < 4; ++i) {
        // Picks the two borders that meet at corner i; the wider one is taken off the radius. With
        // a left border of 2 and a top one of 4, a top-left radius of 10 leaves 6 inside.
        float along = std::max(widths[i == 0 || i == 3 ? 0 : 2], widths[i < 2 ? 1 : 3]);
        innerRadii[i] = std::max(0.0f, radii[i] - along);
    }
    auto outer = contour(r, radii, rounded);
    auto inner = contour(innerRect, innerRadii, rounded);
    // The fringe grows only past the sides that have a border, so that a bare side shows no hairline.
    auto fringe = [&](std::size_t side) { return widths[side] > 0 ? 2 * kFeather : 0.0f; };
    render::Rect featherRect{r.x - fringe(0), r.y - fringe(1), r.width + fringe(0) + fringe(2),
                             r.height + fringe(1) + fringe(3)};
    auto feather = contour(featherRect, grow(radii, 2 * kFeather), rounded);
    auto solid = colour.packed(opacity_);
    auto clear = colour.packed(0);
    list_.command(render::UiFill::Colour, {}, clip_, corners_);
    auto first = static_cast<std::uint32_t>(list_.vertices.size());
    for (auto p : inner) vertex(p, {}, solid);
    for (auto p : outer) vertex(p, {}, solid);
    for (auto p : feather) vertex(p, {}, clear);
    auto n = static_cast<std::uint32_t>(inner.size());
    // The contours lie n points apart in the vertex list. For a rounded box, ring 0 joins points
    // 0-27 to 28-55 and ring 1 joins 28-55 to 56-83, counted from first.
    for (std::uint32_t ring = 0; ring < 2; ++ring) {
        std::uint32_t a = first + ring * n, b = first + (ring + 1) * n;
        for (std::uint32_t i = 0; i < n; ++i) {
            std::uint32_t j = (i + 1) % n;
            list_.triangle(a + i, b + i, b + j);
            list_.triangle(a + i, b + j, a + j);
        }
    }
}

void Painter::image(render::Rect r, render::TextureRef texture, render::Rect uv, Colour tint) {
    if (!texture || r.width <= 0 || r.height <= 0) return;
    auto colour = tint.packed(opacity_);
    // The box's own round corners, when there are some, take the ancestor's place for a picture;
    // the clip rectangle applies in both cases.
    list_.command(render::UiFill::Texture, texture, clip_, pictureCorners_.rounded() ? pictureCorners_ : corners_);
    auto a = vertex({r.x, r.y}, {uv.x, uv.y}, colour);
    auto b = vertex({r.right(), r.y}, {uv.right(), uv.y}, colour);
    auto c = vertex({r.right(), r.bottom()}, {uv.right(), uv.bottom()}, colour);
    auto d = vertex({r.x, r.bottom()}, {uv.x, uv.bottom()}, colour);
    list_.triangle(a, b, c);
    list_.triangle(a, c, d);
}

void Painter::text(std::string_view text, const TextStyle& style, render::Rect box) {
    if (!text_ || text.empty()) return;
    auto quads = text_->paint(text, style, {box.width, box.height});
    glyphs(quads, {box.x, box.y});
}

void Painter::glyphs(std::span<const GlyphQuad> quads, Vec2 offset) {
    for (const auto& q : quads) {
        auto colour = q.colour.packed(opacity_);
        list_.command(q.fill, q.texture, clip_, corners_);
        render::Rect r{q.rect.x + offset.x, q.rect.y + offset.y, q.rect.width, q.rect.height};
        auto a = vertex({r.x, r.y}, {q.uv.x, q.uv.y}, colour);
        auto b = vertex({r.right(), r.y}, {q.uv.right(), q.uv.y}, colour);
        auto c = vertex({r.right(), r.bottom()}, {q.uv.right(), q.uv.bottom()}, colour);
        auto d = vertex({r.x, r.bottom()}, {q.uv.x, q.uv.bottom()}, colour);
        list_.triangle(a, b, c);
        list_.triangle(a, c, d);
    }
}

void Painter::triangles(render::UiFill fill, render::TextureRef texture, std::span<const render::UiVertex> vertices,
                        std::span<const std::uint32_t> indices) {
    if (vertices.empty() || indices.empty()) return;
    list_.command(fill, texture, clip_, corners_);
    // The caller's indices count from 0 within its own vertices; this offset moves them to where
    // those vertices land in the shared list.
    auto first = static_cast<std::uint32_t>(list_.vertices.size());
    for (const auto& v : vertices) {
        // Straight alpha: only the alpha byte takes the opacity.
        auto alpha = static_cast<std::uint8_t>(std::lround(static_cast<float>(v.colour >> 24) * opacity_));
        vertex(v.position, v.uv, (v.colour & 0x00ffffffu) | static_cast<render::Rgba>(alpha) << 24);
    }
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        list_.triangle(first + indices[i], first + indices[i + 1], first + indices[i + 2]);
}

TextStyle textStyleOf(const ComputedStyle& style) {
    TextStyle t;
    // No base is given for relative lengths; a size that cannot be resolved keeps the TextStyle
    // default.
    t.fontSize = style.length(StyleProperty::FontSize).resolve(std::nullopt).value_or(t.fontSize);
    t.colour = style.colour(StyleProperty::Color);
    t.align = style.keyword<TextAlign>(StyleProperty::TextAlign);
    t.whiteSpace = style.keyword<WhiteSpace>(StyleProperty::WhiteSpace);
    t.bold = style.keyword<FontWeight>(StyleProperty::FontWeight) == FontWeight::Bold;
    t.lineHeight = style.number(StyleProperty::LineHeight);
    t.outlineWidth = style.length(StyleProperty::TextOutlineWidth).resolve(std::nullopt).value_or(0);
    t.outlineColour = style.colour(StyleProperty::TextOutlineColor);
    return t;
}

// Contain shrinks the drawn rectangle and shows the whole picture; the last branch fills the box
// and crops through uv. For a 200 x 100 picture in a 100 x 100 box at the origin, the first draws
// at y 25 with height 50, and the second shows the picture from 0.25 to 0.75 across.
void fitImage(BackgroundSize mode, Vec2 imageSize, render::Rect box, render::Rect& drawn, render::Rect& uv) {
    drawn = box;
    uv = {0, 0, 1, 1};
    if (mode == BackgroundSize::Stretch || imageSize.x <= 0 || imageSize.y <= 0 || box.width <= 0 || box.height <= 0)
        return;
    float imageAspect = imageSize.x / imageSize.y;
    float boxAspect = box.width / box.height;
    if (mode == BackgroundSize::Contain) {
        if (imageAspect > boxAspect) {
            float h = box.width / imageAspect;
            drawn = {box.x, box.y + (box.height - h) / 2, box.width, h};
        } else {
            float w = box.height * imageAspect;
            drawn = {box.x + (box.width - w) / 2, box.y, w, box.height};
        }
    } else {
        if (imageAspect > boxAspect) {
            float part = boxAspect / imageAspect;
            uv = {(1 - part) / 2, 0, part, 1};
        } else {
            float part = imageAspect / boxAspect;
            uv = {0, (1 - part) / 2, 1, part};
        }
    }
}

}  // namespace vesk::ui
