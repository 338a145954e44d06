#pragma once
/// The driving developer scene: the developer ground with the H-gate saloon, the T-gate saloon and the lorry, the
/// camera rig, live mirrors, guide lines, lamps and gauges, and the driving controls wired straight to the car
/// being driven. A button switches between the three vehicles.

#include "engine/scene/scene.h"

namespace vesk::content {

void buildVehicleScene(scene::Scene& scene);

}  // namespace vesk::content
