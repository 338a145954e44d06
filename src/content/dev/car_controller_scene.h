#pragma once
/// The developer page "test-car-controller": the stand-alone car model on the engine's developer ground, driven
/// by two axes: Left and Right steer, Up and Down work the throttle within a tenth of its travel either way.

#include "engine/scene/scene.h"

namespace vesk::content {

void buildTestCarControllerScene(scene::Scene& scene);

}  // namespace vesk::content
