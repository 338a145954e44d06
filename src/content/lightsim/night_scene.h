#pragma once
/// The night-lighting lesson's scene: a dark country road seen from the driver's seat of a training car, with the
/// car's low beam, high beam and width lamps (all off at the start), the stalk model of each car of the drill, the
/// stalk's own camera and lamp, the drill's screen, its four sound channels and its spoken lines.

#include "engine/core/math.h"

namespace vesk::scene {
class Scene;
class SceneObject;
}  // namespace vesk::scene

namespace vesk::content {

/// Where the stalk models stand, far from the road so that no view but the stalk camera's sees them.
inline constexpr Vec3 kStalkHinge{200.0f, 1.0f, 0.0f};

/// The stalk models' keys, as the drill's car list names them.
inline constexpr const char* kStalkKnobCar = "bogan/plain";
inline constexpr const char* kStalkOneFog = "bogan/onefog";
inline constexpr const char* kStalkFrontBackFog = "bogan/frontbackfog";

/// Registers the three stalk models with the drill.
void registerStalkModels();

/// Builds the scene; the controller starts on its first frame.
void buildNightScene(scene::Scene& scene);

}  // namespace vesk::content
