#pragma once
/// A picture in a box: a packaged image by path, or a texture set in code (a camera's render texture), tinted,
/// flipped on either axis, and fitted, filling or stretched to the box. Without a size of its own it takes the
/// picture's.

#include <optional>
#include <string>

#include "engine/render/draw_list.h"
#include "engine/ui/element.h"

namespace vesk::ui {

/// How the picture meets its box: whole and centred, covering it and cropped, or stretched to it.
enum class ScaleMode : std::uint8_t { Fit, Fill, Stretch };

class Image : public Element {
public:
    explicit Image(std::string typeName = "Image");

    /// A packaged picture, found through the panel's image source.
    void setSource(std::string path);
    const std::string& source() const { return source_; }
    /// A texture held elsewhere, as a render texture; it takes the place of the source.
    void setTexture(render::TextureRef texture);
    /// Multiplies the picture; without one the sheet's `-vesk-image-tint` does.
    void setTint(Colour tint);
    void setFlip(bool x, bool y);
    bool flipX() const { return flipX_; }
    bool flipY() const { return flipY_; }
    void setScaleMode(ScaleMode mode);
    ScaleMode scaleMode() const { return mode_; }

    /// The texture shown now; empty when there is none.
    render::TextureRef texture() const;
    /// Where the picture lies in the element's own box and which part of it is shown, as painted.
    void placement(render::Rect& drawn, render::Rect& uv) const;

    std::optional<Vec2> measureContent(float maxWidth) const override;
    void paintContent(Painter& painter) const override;
    bool setAttribute(std::string_view name, std::string_view value) override;

protected:
    Colour tint() const;

private:
    std::string source_;
    render::TextureRef texture_;
    std::optional<Colour> tint_;
    bool flipX_ = false, flipY_ = false;
    ScaleMode mode_ = ScaleMode::Fit;
};

}  // namespace vesk::ui
