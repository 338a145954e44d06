#pragma once
/// Puts the view that a camera brain chooses on a drawing camera: the brain picks and blends the enabled virtual
/// cameras, and each frame after everything has moved this component poses its object and sets the field of view
/// of the `render::CameraView` beside it.

#include "engine/animation/virtual_camera.h"
#include "engine/scene/component.h"

namespace vesk {

class CameraBrainView : public scene::Component {
public:
    animation::CameraBrain brain;

protected:
    void lateUpdate() override;
};

/// A virtual camera that lives on a scene object, so that a scene can hold its cameras; it joins the brain it is
/// given for as long as it lives.
class VirtualCameraObject : public scene::Component {
public:
    explicit VirtualCameraObject(CameraBrainView& view);
    animation::VirtualCamera camera;

protected:
    void onDestroy() override;

private:
    Handle<CameraBrainView> view_;
};

}  // namespace vesk
