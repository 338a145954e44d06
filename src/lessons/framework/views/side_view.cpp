/*
 * Builds a container with the camera picture inside and moves it in and out by adding or removing
 * one style class. The class first goes on in `Init`, and `Show` and `Hide` act only after that.
 */
#include "lessons/framework/views/side_view.h"

namespace vesk {

SideView::SideView(render::RenderTarget* renderTexture) : ui::ElementBase(true, false, "SideView") {
    setPickingMode(ui::PickingMode::Ignore);
    addClass(RootStyle);
    container_ = &make<ui::Element>();
    container_->setName("Container");
    container_->addClass(ContainerStyle);
    container_->setPickingMode(ui::PickingMode::Ignore);
    image_ = &container_->make<CameraPicture>();
    image_->setName("Image");
    image_->addClass(ImageStyle);
    image_->setPickingMode(ui::PickingMode::Ignore);
    image_->setScaleMode(ui::ScaleMode::Fill);
    SetTexture(renderTexture);
}

void SideView::Init() {
    ElementBase::Init();
    container_->addClass(FadinStyle);
}

void SideView::Show() {
    if (IsInited()) container_->addClass(FadinStyle);
}

void SideView::Hide() {
    if (IsInited()) container_->removeClass(FadinStyle);
}

void SideView::SetTexture(render::RenderTarget* renderTexture) {
    // Null is accepted too, which is how the view can be built before there is a picture.
    renderTexture_ = Handle<render::RenderTarget>(renderTexture);
    image_->SetTarget(renderTexture);
}

}  // namespace vesk
