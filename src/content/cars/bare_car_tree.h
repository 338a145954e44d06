#pragma once
/// The named object tree of a car without its physics: wheel objects at the hubs, the reference points under
/// "Pivots", the driver's eye "InVehicleCameraPos" with "Aim", "SteeringWheel", the empty "Body", the lamp objects
/// and the mirror mounts. The looks hang on it where a car is only shown (a showroom, a picture), and it carries the
/// same names and places as a driven car. +z is forward, +x right, y up; the origin lies on the ground midway between
/// the axles; left-hand drive.

#include <string>

#include "engine/core/math.h"

namespace vesk::scene {
class SceneObject;
class Scene;
}  // namespace vesk::scene

namespace vesk::content {

struct BareCarSize {
    float length = 4.5f;                  ///< m
    float width = 1.75f;                  ///< m, without mirrors
    float wheelbase = 2.6236019f;         ///< m
    float track = 1.5f;                   ///< m
    float wheelRadius = 0.34f;            ///< m
    float frontOverhang = 0.95f;          ///< m
    Vec3 driverEye{-0.37f, 1.2f, -0.1f};  ///< m
    float mirrorZ = 0.75f;                ///< m ahead of the origin
    float mirrorHeight = 1.0f;            ///< m

    static BareCarSize saloon() { return {}; }
    static BareCarSize lorry();
    float frontZ() const { return wheelbase / 2 + frontOverhang; }
    float backZ() const { return frontZ() - length; }
};

scene::SceneObject& buildBareCar(scene::Scene& scene, const std::string& name, const BareCarSize& size,
                                 const Transform& pose = {});

}  // namespace vesk::content
