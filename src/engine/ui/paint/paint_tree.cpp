/*
 * Walks an element tree from the root down and hands its boxes, pictures, borders and own content
 * to a Painter. Matrix, opacity and clip come down as arguments, so nothing has to be restored
 * when a branch returns; the painter's own state is set again for an element before it draws. An
 * element finishes its own drawing before its children start, so children lie over their parent
 * and later siblings over earlier ones.
 */
#include "engine/ui/paint/paint_tree.h"

#include <algorithm>

#include "engine/ui/layout/boxes.h"

namespace vesk::ui {

namespace {

// The loop steps through the enum from BorderTopLeftRadius, so the four radius properties must
// stay next to each other in CornerRadii order. Lengths resolve against the box's shorter side;
// one with no value counts as 0.
CornerRadii cornerRadii(const ComputedStyle& s, render::Rect box) {
    CornerRadii radii;
    for (std::size_t i = 0; i < 4; ++i) {
        auto p = static_cast<StyleProperty>(static_cast<int>(StyleProperty::BorderTopLeftRadius) + static_cast<int>(i));
        radii[i] = s.length(p).resolve(std::min(box.width, box.height)).value_or(0);
    }
    return radii;
}

bool anyRounded(const CornerRadii& radii) {
    return std::ranges::any_of(radii, [](float r) { return r > 0; });
}

/// The padding box of an element in panel units, with its corners rounded as its border's inner edge is.
render::RoundedClip innerCorners(const Element& e, const glm::mat3& m, const CornerRadii& radii) {
    const auto& border = e.boxes().border;
    // The corner meets the two borders beside it: left and top, top and right, right and bottom, bottom and left.
    const std::array<std::array<std::size_t, 2>, 4> sides{{{0, 1}, {1, 2}, {2, 3}, {3, 0}}};
    // Length of the matrix's first column, its scale along x, applied to all the radii. At scale
    // 2, a radius of 10 beside borders of 2 and 3 gives (10 - 3) * 2 = 14.
    float scale = glm::length(Vec2(m[0]));
    render::RoundedClip out{boundOf(m, paddingBox(e)), {}};
    for (std::size_t i = 0; i < 4; ++i)
        out.radii[i] = std::max(0.0f, radii[i] - std::max(border[sides[i][0]], border[sides[i][1]])) * scale;
    return out;
}

void paintElement(const Element& e, Painter& painter, const glm::mat3& parentMatrix, float parentOpacity,
                  render::Rect clip, const render::RoundedClip& corners, ImageSource* images) {
    const auto& s = e.style();
    if (s.display() == Display::None) return;
    float opacity = parentOpacity * std::clamp(s.opacity(), 0.0f, 1.0f);
    if (opacity <= 0) return;
    glm::mat3 m = parentMatrix * e.localMatrix();
    painter.setTransform(m);
    painter.setClip(clip);
    painter.setCorners(corners);
    painter.setOpacity(opacity);
    const auto& b = e.boxes();
    render::Rect box{0, 0, b.rect.width, b.rect.height};
    bool clipsChildren = s.keyword<Overflow>(StyleProperty::Overflow) == Overflow::Hidden;
    // Out of the clip, and keeping its children within itself (a row scrolled out of its list): nothing shows.
    if (clipsChildren || e.childCount() == 0) {
        auto shown = intersect(clip, boundOf(m, box));
        if (shown.width <= 0 || shown.height <= 0) return;
    }
    // Guards the element's own drawing but not the loop over its children, so a child with its own
    // visibility can still show.
    if (s.visibility() == Visibility::Visible) {
        CornerRadii radii = cornerRadii(s, box);
        painter.fillRoundedRect(box, radii, s.colour(StyleProperty::BackgroundColor));
        painter.setPictureCorners(anyRounded(radii) ? innerCorners(e, m, radii) : render::RoundedClip{});
        const auto& imagePath = s.url(StyleProperty::BackgroundImage);
        render::TextureRef texture = e.backgroundTexture();
        // A texture set on the element wins over the style's URL.
        if (!texture && !imagePath.empty() && images) texture = images->texture(imagePath);
        if (texture) {
            render::Rect drawn, uv;
            fitImage(s.keyword<BackgroundSize>(StyleProperty::BackgroundSize),
                     {static_cast<float>(texture.width), static_cast<float>(texture.height)}, paddingBox(e), drawn, uv);
            painter.image(drawn, texture, uv, s.colour(StyleProperty::ImageTint));
        }
        painter.strokeRoundedRect(box, radii, {b.border[0], b.border[1], b.border[2], b.border[3]},
                                  s.colour(StyleProperty::BorderColor));
        e.paintContent(painter);
        painter.setPictureCorners({});
    }
    render::Rect childClip = clip;
    render::RoundedClip childCorners = corners;
    if (clipsChildren) {
        childClip = intersect(clip, boundOf(m, paddingBox(e)));
        CornerRadii radii = cornerRadii(s, box);
        // A square box leaves the ancestor's round corners in force, while a rounded one replaces
        // them; the rectangle above narrows in both cases.
        if (anyRounded(radii)) childCorners = innerCorners(e, m, radii);
    }
    for (std::size_t i = 0; i < e.childCount(); ++i)
        paintElement(e.child(i), painter, m, opacity, childClip, childCorners, images);
}

}  // namespace

void paintTree(const Element& root, Painter& painter, render::Rect clip, ImageSource* images) {
    paintElement(root, painter, glm::mat3(1), 1, clip, {}, images);
}

}  // namespace vesk::ui
