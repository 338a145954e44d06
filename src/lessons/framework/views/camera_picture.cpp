/*
 * Draws whatever render texture the source answers at that moment, asking again for each
 * measurement and each paint, so no pointer to it is kept between calls.
 */
#include "lessons/framework/views/camera_picture.h"

#include "engine/ui/paint/painter.h"

namespace vesk {

void CameraPicture::SetSource(Source source) {
    source_ = std::move(source);
    // The natural size comes from the source's texture, so a new source can change the layout.
    markLayoutDirty();
}

void CameraPicture::SetTarget(render::RenderTarget* target) {
    if (!target) {
        Clear();
        return;
    }
    // The lambda holds a handle, not the raw pointer, and resolves it at each call.
    SetSource([handle = Handle<render::RenderTarget>(target)] { return handle.get(); });
}

std::optional<Vec2> CameraPicture::measureContent(float) const {
    if (auto* target = current())
        return Vec2(static_cast<float>(target->width()), static_cast<float>(target->height()));
    return std::nullopt;
}

void CameraPicture::paintContent(ui::Painter& painter) const {
    auto* target = current();
    if (!target || target->width() <= 0 || target->height() <= 0) return;
    // Fitted like any picture, from the texture as it is now: a resized target keeps its number, not its size.
    auto mode = scaleMode() == ui::ScaleMode::Fit    ? ui::BackgroundSize::Contain
                : scaleMode() == ui::ScaleMode::Fill ? ui::BackgroundSize::Cover
                                                     : ui::BackgroundSize::Stretch;
    render::Rect drawn, uv;
    ui::fitImage(mode, {static_cast<float>(target->width()), static_cast<float>(target->height())}, contentRect(),
                 drawn, uv);
    // Flipping starts at the far edge and runs backwards: x 0 with width 1 becomes x 1 with width
    // -1.
    if (flipX()) uv = {uv.right(), uv.y, -uv.width, uv.height};
    if (flipY()) uv = {uv.x, uv.bottom(), uv.width, -uv.height};
    painter.image(drawn, target->texture(), uv, tint());
}

}  // namespace vesk
