#pragma once
/// The side camera's picture on the driving screen: the wheel and the line beside it, seen from a point on the car.
/// Its container slides in by style once laid out and whenever shown; it takes no pointers.

#include "engine/render/render_target.h"
#include "foundation/ui/element_base.h"
#include "lessons/framework/views/camera_picture.h"

namespace vesk {

class SideView : public ui::ElementBase {
public:
    static constexpr const char* RootStyle = "SideCameraRoot";
    static constexpr const char* ContainerStyle = "SideCameraContainer";
    static constexpr const char* FadinStyle = "SideCameraContainer_Show";
    static constexpr const char* ImageStyle = "SideCameraImage";

    explicit SideView(render::RenderTarget* renderTexture = nullptr);

    void Init() override;
    /// Both do nothing before the first layout, which shows the view anyway.
    void Show();
    void Hide();
    void SetTexture(render::RenderTarget* renderTexture);

    ui::Element& container() const { return *container_; }
    CameraPicture& image() const { return *image_; }
    render::RenderTarget* renderTexture() const { return renderTexture_.get(); }

private:
    ui::Element* container_;
    CameraPicture* image_;
    Handle<render::RenderTarget> renderTexture_;
};

}  // namespace vesk
