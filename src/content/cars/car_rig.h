#pragma once
/// Builds the object tree of a car from a few dimensions: the root with its body, physics car and body collider;
/// four wheel colliders and four wheel models; the reference points under "Pivots"; the driver's eye
/// "InVehicleCameraPos" with "Aim"; the empty "Body" that the car's looks go under; the mirror mounts. +z is forward,
/// +x right, y up; the origin lies on the ground midway between the axles; left-hand drive.

#include <string>

#include "engine/assets/asset_store.h"
#include "engine/core/math.h"
#include "engine/physics/wheel_collider.h"

namespace vesk::scene {
class SceneObject;
class Scene;
}  // namespace vesk::scene

namespace vesk::content {

struct CarDimensions {
    float mass = 1000.0f;                 ///< kg, until a configuration sets it
    float length = 4.5f;                  ///< m, bumper to bumper
    float width = 1.75f;                  ///< m, without mirrors
    float height = 1.45f;                 ///< m
    float wheelbase = 2.6236019f;         ///< m; what the demonstrations assume
    float track = 1.5f;                   ///< m
    float wheelRadius = 0.34f;            ///< m
    float frontOverhang = 0.95f;          ///< m, front axle to front bumper
    float bodyBottom = 0.25f;             ///< m above the ground
    float centreOfMassHeight = 0.5f;      ///< m above the ground
    float restDrop = 0.055f;              ///< m from the mount down to the hub, standing
    Vec3 driverEye{-0.37f, 1.2f, -0.1f};  ///< m, in the car's frame
    float mirrorZ = 0.75f;                ///< m ahead of the origin, door mirrors
    float mirrorHeight = 1.0f;            ///< m
    float mirrorOut = 0.2f;               ///< m beyond the body side, door mirrors
    float mirrorBottomDrop = 0.1f;        ///< m below a door mirror's camera of the mark at its lower edge
    float mirrorDown = 22.0f;             ///< degrees the mirror cameras look down
    float mirrorOutward = 13.0f;          ///< degrees they turn away from the body
    float outsideCameraScale = 1.0f;      ///< times the outside camera's 4-8 m
    float outsideCameraAim = 0.0f;        ///< m above the origin that the outside camera circles
    float outsideCameraPitch = 45.0f;     ///< degrees above the horizontal that the outside camera starts at

    static CarDimensions saloon() { return {}; }
    static CarDimensions lorry();

    float rearOverhang() const { return length - wheelbase - frontOverhang; }
    /// The mark at the lower edge of the left door mirror, in the car's frame.
    Vec3 leftMirrorBottom() const { return {-width / 2 - mirrorOut, mirrorHeight - mirrorBottomDrop, mirrorZ}; }
    float frontZ() const { return wheelbase / 2 + frontOverhang; }
    float backZ() const { return -(wheelbase / 2 + rearOverhang()); }
};

/// Makes the car as a root of `scene` at `pose`. The object is named `name` (a name starting with "CarDefault"
/// switches a brake-light object rather than a material's glow).
scene::SceneObject& buildCar(scene::Scene& scene, const std::string& name, const CarDimensions& dims,
                             const Transform& pose = {});

/// The same under an existing object.
scene::SceneObject& buildCar(scene::SceneObject& parent, const std::string& name, const CarDimensions& dims,
                             const Transform& pose = {});

/// Tunes `car` by the vehicle configuration under `key`; one that cannot be read is logged and leaves the car as built.
void tuneCar(scene::SceneObject& car, assets::AssetStore& store, const std::string& key);

/// Puts `eye` in the driver's seat of `car`, looking `lookDown` degrees below the horizon.
void seatEye(scene::SceneObject& eye, scene::SceneObject& car, const CarDimensions& dims, float lookDown);

}  // namespace vesk::content
