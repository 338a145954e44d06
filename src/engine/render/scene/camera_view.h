#pragma once
/// A camera on a scene object: it looks along the object's +z from the object's position. Cameras with a target
/// texture draw before the screen's, lower `depth` first, so that a mirror is ready before the view that shows it.

#include "engine/render/camera.h"
#include "engine/scene/component.h"

namespace vesk::render {

class CameraView : public scene::Component {
public:
    /// Everything but the pose, which comes from the object.
    Camera settings;
    int depth = 0;

    /// The camera with this object's pose, as the renderer wants it.
    Camera camera() const;

    std::unique_ptr<scene::Component> clone() const override {
        auto copy = std::make_unique<CameraView>();
        copy->settings = settings;
        copy->depth = depth;
        return copy;
    }
};

}  // namespace vesk::render
