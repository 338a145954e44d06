#pragma once
/// What the top and side cameras need of the driving screen's window: to show, hide and feed their pictures (the
/// screen's `TopView` and `SideView`). The lesson main window answers it by forwarding to its screen; each call does
/// nothing while there is no screen.

#include "engine/render/render_target.h"

namespace vesk {

class CameraPictureDisplay {
public:
    virtual ~CameraPictureDisplay() = default;
    virtual void ShowTopView() = 0;
    /// Removes the top view; the next show makes a new one.
    virtual void HideTopView() = 0;
    virtual void UpdateTopViewTexture(render::RenderTarget* texture) = 0;
    virtual void ShowSideCamera(render::RenderTarget* texture) = 0;
    virtual void HideSideCamera() = 0;
};

}  // namespace vesk
