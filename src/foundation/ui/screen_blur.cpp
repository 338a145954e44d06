/*
 * Crops a screen-sized texture to the spot a panel covers, so the panel looks like a window onto
 * it. Geometry changes of the panel or the watched ancestor recompute the texel rectangle, and
 * painting turns it into 0..1 texture coordinates.
 */
#include "foundation/ui/screen_blur.h"

#include "engine/ui/paint/painter.h"

namespace vesk::ui {

Element& GetDocumentRoot(Element& ele) {
    Element* e = &ele;
    while (e->parent()) e = e->parent();
    return *e;
}

// An empty root gives an empty crop instead of a division by zero. With a root 1920 wide and a
// texture 960 wide, x 480 and width 200 become 240 and 100.
render::Rect screenCrop(render::Rect r, Vec2 root, Vec2 texture) {
    if (root.x <= 0 || root.y <= 0) return {0, 0, 0, 0};
    return {r.x * texture.x / root.x, r.y * texture.y / root.y, r.width * texture.x / root.x,
            r.height * texture.y / root.y};
}

BlurImagePanel::BlurImagePanel() : Image("BlurImagePanel") {
    setScaleMode(ScaleMode::Stretch);
    geometry_ = geometryChanged.connect([this](const render::Rect&, const render::Rect&) { UpdateImageRect(); });
}

void BlurImagePanel::SetImage(render::TextureRef texture, Vec2 textureSize, Element* watch) {
    if (watch)
        watched_ =
            watch->geometryChanged.connect([this](const render::Rect&, const render::Rect&) { UpdateImageRect(); });
    setTexture(texture);
    textureSize_ = textureSize;
    hasImage_ = true;
    // Needs the size and flag set above, since the update returns early without an image.
    UpdateImageRect();
}

void BlurImagePanel::UpdateImageRect() {
    if (!hasImage_) return;
    if (!rootParent_) rootParent_ = &GetDocumentRoot(*this);
    render::Rect rootBound = rootParent_->worldBound();
    source_ = screenCrop(worldBound(), {rootBound.width, rootBound.height}, textureSize_);
}

void BlurImagePanel::paintContent(Painter& painter) const {
    auto t = texture();
    if (!hasImage_ || textureSize_.x <= 0 || textureSize_.y <= 0) return;
    render::Rect uv{source_.x / textureSize_.x, source_.y / textureSize_.y, source_.width / textureSize_.x,
                    source_.height / textureSize_.y};
    painter.image({0, 0, layout().width, layout().height}, t, uv, tint());
}

}  // namespace vesk::ui
