/*
 * Shows a texture set directly or, failing that, one looked up by path through the panel's image
 * source. Measuring, placement and painting each ask for the texture anew, so they follow whatever
 * the source returns at that time. Changes of picture mark the layout dirty because the natural
 * size may change; tint, flips and scale mode do not, as measuring ignores them.
 */
#include "engine/ui/widgets/image.h"

#include <fmt/format.h>

#include "engine/ui/paint/painter.h"
#include "engine/ui/panel.h"
#include "engine/ui/widgets/widgets.h"

namespace vesk::ui {

Image::Image(std::string typeName) : Element(std::move(typeName)) {
    addClass("image");
}

void Image::setSource(std::string path) {
    source_ = std::move(path);
    // A texture set in code would hide the path, so it is dropped here. `setTexture` leaves the
    // path alone, and an empty texture therefore brings it back.
    texture_ = {};
    markLayoutDirty();
}

void Image::setTexture(render::TextureRef texture) {
    texture_ = texture;
    markLayoutDirty();
}

void Image::setTint(Colour tint) {
    tint_ = tint;
}

void Image::setFlip(bool x, bool y) {
    flipX_ = x;
    flipY_ = y;
}

void Image::setScaleMode(ScaleMode mode) {
    mode_ = mode;
}

Colour Image::tint() const {
    return tint_ ? *tint_ : style().colour(StyleProperty::ImageTint);
}

render::TextureRef Image::texture() const {
    if (texture_) return texture_;
    // Outside a panel, or in one without an image source, a path gives no picture.
    if (source_.empty() || !panel() || !panel()->imageSource()) return {};
    return panel()->imageSource()->texture(source_);
}

void Image::placement(render::Rect& drawn, render::Rect& uv) const {
    auto tex = texture();
    auto box = contentRect();
    auto size = mode_ == ScaleMode::Fit    ? BackgroundSize::Contain
                : mode_ == ScaleMode::Fill ? BackgroundSize::Cover
                                           : BackgroundSize::Stretch;
    fitImage(size, {static_cast<float>(tex.width), static_cast<float>(tex.height)}, box, drawn, uv);
    // Flipping starts at the far edge and runs backwards: a `uv` of x 0.25 and width 0.5 becomes x
    // 0.75 and width -0.5. The drawn rectangle stays where it is.
    if (flipX_) uv = {uv.right(), uv.y, -uv.width, uv.height};
    if (flipY_) uv = {uv.x, uv.bottom(), uv.width, -uv.height};
}

std::optional<Vec2> Image::measureContent(float maxWidth) const {
    auto tex = texture();
    if (!tex || tex.width <= 0 || tex.height <= 0) return std::nullopt;
    Vec2 size(static_cast<float>(tex.width), static_cast<float>(tex.height));
    // A picture 400 by 200 with room for 100 measures 100 by 50. It is never enlarged here.
    if (size.x > maxWidth) size *= maxWidth / size.x;  // narrower room: keep the proportions
    return size;
}

void Image::paintContent(Painter& painter) const {
    auto tex = texture();
    if (!tex) return;
    render::Rect drawn, uv;
    placement(drawn, uv);
    painter.image(drawn, tex, uv, tint());
}

bool Image::setAttribute(std::string_view name, std::string_view value) {
    if (name == "src") {
        setSource(std::string(value));
    } else if (name == "tint") {
        auto c = parseColour(value);
        if (!c) throw StyleError(fmt::format("tint must be a colour, not \"{}\"", value));
        setTint(*c);
    } else if (name == "flip-x") {
        flipX_ = parseSwitch(name, value);
    } else if (name == "flip-y") {
        flipY_ = parseSwitch(name, value);
    } else if (name == "scale-mode") {
        auto mode = parseKeyword<ScaleMode>(value);
        if (!mode) throw StyleError(fmt::format("scale-mode must be fit, fill or stretch, not \"{}\"", value));
        setScaleMode(*mode);
    } else {
        return Element::setAttribute(name, value);
    }
    return true;
}

}  // namespace vesk::ui
