#pragma once
/// Paints elements into the UI draw list: rounded boxes with an anti-aliased edge (a 1 px feather ring), borders,
/// images and glyphs, each through the element's transform, its opacity and the clip rectangle of its ancestors;
/// pictures also keep inside the round corners of their own box.

#include <array>
#include <span>
#include <string_view>

#include "engine/render/draw_list.h"
#include "engine/ui/image_source.h"
#include "engine/ui/style/computed_style.h"
#include "engine/ui/text_engine.h"

namespace vesk::ui {

/// Corner radii: top-left, top-right, bottom-right, bottom-left.
using CornerRadii = std::array<float, 4>;
/// Edge widths: left, top, right, bottom.
using EdgeWidths = std::array<float, 4>;

class Painter {
public:
    Painter(render::UiDrawList& list, ImageSource* images, TextEngine* text, render::Rect clip);

    /// From the current element's own box to the panel.
    void setTransform(const glm::mat3& m) { transform_ = m; }
    const glm::mat3& transform() const { return transform_; }
    void setClip(render::Rect clip) { clip_ = clip; }
    render::Rect clip() const { return clip_; }
    /// The rounded box of the nearest ancestor that keeps its children inside it; everything stays within.
    void setCorners(const render::RoundedClip& corners) { corners_ = corners; }
    const render::RoundedClip& corners() const { return corners_; }
    /// The current element's own rounded box: its pictures keep to its round corners, as its background does.
    void setPictureCorners(const render::RoundedClip& corners) { pictureCorners_ = corners; }
    /// Multiplies every colour's alpha.
    void setOpacity(float opacity) { opacity_ = opacity; }
    float opacity() const { return opacity_; }

    /// A rounded box in a colour, or (with `BackdropBlur`) the blurred picture behind it tinted by the colour.
    void fillRoundedRect(render::Rect r, const CornerRadii& radii, Colour colour,
                         render::UiFill fill = render::UiFill::Colour);
    /// The ring between `r` and `r` inset by `widths`.
    void strokeRoundedRect(render::Rect r, const CornerRadii& radii, const EdgeWidths& widths, Colour colour);
    void image(render::Rect r, render::TextureRef texture, render::Rect uv, Colour tint);
    /// Text laid out by the text engine into `box`.
    void text(std::string_view text, const TextStyle& style, render::Rect box);
    void glyphs(std::span<const GlyphQuad> quads, Vec2 offset);
    /// Triangles in the element's own box, for meshes and paths.
    void triangles(render::UiFill fill, render::TextureRef texture, std::span<const render::UiVertex> vertices,
                   std::span<const std::uint32_t> indices);

    ImageSource* images() const { return images_; }
    TextEngine* textEngine() const { return text_; }
    render::UiDrawList& list() { return list_; }

private:
    std::uint32_t vertex(Vec2 local, Vec2 uv, render::Rgba colour);

    render::UiDrawList& list_;
    ImageSource* images_;
    TextEngine* text_;
    render::Rect clip_;
    render::RoundedClip corners_;
    render::RoundedClip pictureCorners_;
    glm::mat3 transform_{1};
    float opacity_ = 1;
};

/// The text style an element's computed style gives.
TextStyle textStyleOf(const ComputedStyle& style);

/// Where a background image of `imageSize` lies in `box`, and the part of it shown, for each size mode.
void fitImage(BackgroundSize mode, Vec2 imageSize, render::Rect box, render::Rect& drawn, render::Rect& uv);

}  // namespace vesk::ui
