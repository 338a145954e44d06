#pragma once
/// The opening flight's object as a lesson scene holds it: a camera that outranks the rig's, riding the item's
/// track, the title overlay on its own document, and the flight that drives both. The launcher plays it.

#include "lessons/framework/effects/opening_animation.h"
#include "vehicle/cameras/camera_brain_view.h"

namespace vesk {

struct OpeningFlight {
    static constexpr std::string_view kObjectName = "OpeningAnimation";
    static constexpr const char* kLayout = "ui/lesson/opening/opening_animation.xml";
    static constexpr int kSortingOrder = 5;  ///< above the windows, below the loading overlay

    /// Makes the flight under `parent`, its camera joining `brain`.
    static OpeningAnimation& Make(scene::SceneObject& parent, CameraBrainView& brain);
};

}  // namespace vesk
