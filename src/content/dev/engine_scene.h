#pragma once
/// The engine's developer scene: a lit ground with a ramp, the test car on it, and a second camera whose picture
/// the screen shows. It exercises every platform module in one place.

#include "engine/scene/scene.h"

namespace vesk::content {

/// Fills `scene` with the developer ground, the ramp and the test car.
void buildEngineGround(scene::Scene& scene);

/// The engine's whole developer scene: the ground, and over it every widget and a second camera's picture.
void buildEngineScene(scene::Scene& scene);

/// Metres of the test ramp: a 10 % slope with a rounded foot and crest.
struct RampSize {
    float climb = 20.0f;   ///< m of slope
    float rise = 2.0f;     ///< m; 10 % of the climb
    float plateau = 6.0f;  ///< m of flat top
    float width = 4.0f;    ///< m
    float round = 2.0f;    ///< m over which foot and crest are rounded
};

}  // namespace vesk::content
