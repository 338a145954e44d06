#pragma once
/// Frosted glass. The renderer blurs a downsampled copy of the screen once a frame (`Renderer::updateBackdrop`)
/// and the toolkit's `BlurPanel` shows it under its own box. `BlurImagePanel` does the same with a screen-sized
/// texture handed to it, cropped to the panel's own place on the screen.

#include "engine/ui/widgets/image.h"

namespace vesk::ui {

/// The topmost ancestor of an element; the element itself when it has no parent.
Element& GetDocumentRoot(Element& ele);

/// The part of a screen-sized texture of `textureSize` that lies under `panelRect`, on a root of `rootSize`.
render::Rect screenCrop(render::Rect panelRect, Vec2 rootSize, Vec2 textureSize);

class BlurImagePanel : public Image {
public:
    BlurImagePanel();
    /// Shows `texture` stretched over the panel, cropped to where the panel lies; geometry changes of `watch` (an
    /// ancestor that moves it) crop again.
    void SetImage(render::TextureRef texture, Vec2 textureSize, Element* watch = nullptr);
    /// The texture's part shown now, in texels.
    render::Rect source() const { return source_; }
    void paintContent(Painter& painter) const override;

private:
    void UpdateImageRect();
    Element* rootParent_ = nullptr;
    Vec2 textureSize_{0, 0};
    render::Rect source_{};
    bool hasImage_ = false;
    Connection geometry_, watched_;
};

}  // namespace vesk::ui
