#pragma once
/// The lobby's showroom: the bright room the learner's vehicle stands in behind the main screen. A polished floor
/// with its collider at y 0, soft walls, a flush turntable under each car spot, light strips in the ceiling, spot
/// lights on the cars and the brand on a backdrop; the car spots as named objects; the blending main camera with an
/// overview camera on a dolly path and a close camera on the car. Walls and ceiling have no colliders, so that a
/// tap on the car always reaches it.

#include "engine/core/math.h"

namespace vesk::scene {
class Scene;
class SceneObject;
}  // namespace vesk::scene
namespace vesk::animation {
class VirtualCamera;
}

namespace vesk {
class CameraBrainView;
}

namespace vesk::content {

struct CarDimensions;

/// Where a vehicle of each licence class stands, as its origin (tyre contact), turned by nothing.
inline constexpr Vec3 kCarSpotC1C2{0.0f, 0.03f, 0.0f};
inline constexpr Vec3 kCarSpotB2{-2.37f, 0.03f, -3.77f};

inline constexpr int kOverallCameraPriority = 10;
inline constexpr int kCarCameraAhead = 11;  ///< the car camera's priority to take over
inline constexpr int kCarCameraBehind = 9;  ///< and to give way; it starts so

/// The name a tap looks for on the first collider it hits.
inline constexpr const char* kCarTapName = "Car";

struct Showroom {
    scene::SceneObject* carSpot = nullptr;    ///< "CarSpotC1C2"
    scene::SceneObject* truckSpot = nullptr;  ///< "CarSpotB2"
    CameraBrainView* brain = nullptr;         ///< on "MainCamera"
    /// Rides its dolly, a path whose position runs from 0 at one end to 1 at the other; starts at 0.
    animation::VirtualCamera* overallCamera = nullptr;
    animation::VirtualCamera* carCamera = nullptr;
};

/// Builds the room, its spots and its cameras as roots of `scene`.
Showroom buildShowroom(scene::Scene& scene);

/// A box collider named "Car" on `car`'s body, a little larger than its body collider, so that a ray towards the car
/// meets it first.
void addCarTapCollider(scene::SceneObject& car, const CarDimensions& dims);

/// The room with the H-gate saloon on the C1/C2 spot and the lorry on the B2 spot, seen from the overview camera
/// or, with `closeUp`, from the car camera.
Showroom buildShowroomScene(scene::Scene& scene, bool closeUp);

}  // namespace vesk::content
