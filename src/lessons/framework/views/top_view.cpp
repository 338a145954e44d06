/*
 * Draws the top camera's texture in an element styled to the texture's size in pixels. The first
 * layout runs `Init` once, which adds the fade-in class; from then on `Show` and `Hide` add and
 * remove it. The texture is held by handle, and painting is skipped when that answers null.
 */
#include "lessons/framework/views/top_view.h"

#include "engine/ui/paint/painter.h"

namespace vesk {

TopView::TopView(render::RenderTarget* renderTexture) : ui::Element("TopView"), renderTexture_(renderTexture) {
    setPickingMode(ui::PickingMode::Ignore);
    addClass(RootUSS);
    firstLayout_ = geometryChanged.connect([this](const render::Rect&, const render::Rect&) {
        if (!isInited_) Init();
    });
    if (renderTexture) UpdateTexture(renderTexture);
}

void TopView::Init() {
    isInited_ = true;
    firstLayout_.disconnect();
    addClass(FadeinUSS);
}

void TopView::Show() {
    if (isInited_) addClass(FadeinUSS);
}

void TopView::Hide() {
    if (isInited_) removeClass(FadeinUSS);
}

void TopView::UpdateTexture(render::RenderTarget* renderTexture) {
    renderTexture_ = Handle<render::RenderTarget>(renderTexture);
    // Null drops the picture but leaves the last width and height set.
    if (!renderTexture) return;
    setStyle(ui::StyleProperty::Width, ui::Length::px(static_cast<float>(renderTexture->width())));
    setStyle(ui::StyleProperty::Height, ui::Length::px(static_cast<float>(renderTexture->height())));
}

void TopView::paintContent(ui::Painter& painter) const {
    // The picture fills the box as a background would; a released camera's texture is never drawn.
    auto* texture = renderTexture_.get();
    if (!texture) return;
    auto box = contentRect();
    painter.image(box, texture->texture(), {0, 0, 1, 1}, ui::Colour{1, 1, 1, 1});
}

}  // namespace vesk
