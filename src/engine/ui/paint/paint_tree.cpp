#include "engine/ui/paint/paint_tree.h"

#include "engine/ui/layout/boxes.h"

namespace vesk::ui {

namespace {

void paintElement(const Element& e, Painter& painter, const glm::mat3& parentMatrix, float parentOpacity,
                  render::Rect clip, ImageSource* images) {
    const auto& s = e.style();
    if (s.display() == Display::None) return;
    float opacity = parentOpacity * std::clamp(s.opacity(), 0.0f, 1.0f);
    if (opacity <= 0) return;
    glm::mat3 m = parentMatrix * e.localMatrix();
    painter.setTransform(m);
    painter.setClip(clip);
    painter.setOpacity(opacity);
    const auto& b = e.boxes();
    render::Rect box{0, 0, b.rect.width, b.rect.height};
    bool clipsChildren = s.keyword<Overflow>(StyleProperty::Overflow) == Overflow::Hidden;
    // Out of the clip, and keeping its children within itself (a row scrolled out of its list): nothing shows.
    if (clipsChildren || e.childCount() == 0) {
        auto shown = intersect(clip, boundOf(m, box));
        if (shown.width <= 0 || shown.height <= 0) return;
    }
    if (s.visibility() == Visibility::Visible) {
        CornerRadii radii;
        for (std::size_t i = 0; i < 4; ++i) {
            auto p =
                static_cast<StyleProperty>(static_cast<int>(StyleProperty::BorderTopLeftRadius) + static_cast<int>(i));
            radii[i] = s.length(p).resolve(std::min(box.width, box.height)).value_or(0);
        }
        painter.fillRoundedRect(box, radii, s.colour(StyleProperty::BackgroundColor));
        const auto& imagePath = s.url(StyleProperty::BackgroundImage);
        render::TextureRef texture = e.backgroundTexture();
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
    }
    render::Rect childClip = clip;
    if (clipsChildren) childClip = intersect(clip, boundOf(m, paddingBox(e)));
    for (std::size_t i = 0; i < e.childCount(); ++i) paintElement(e.child(i), painter, m, opacity, childClip, images);
}

}  // namespace

void paintTree(const Element& root, Painter& painter, render::Rect clip, ImageSource* images) {
    paintElement(root, painter, glm::mat3(1), 1, clip, images);
}

}  // namespace vesk::ui
