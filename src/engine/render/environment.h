#pragma once
/// The light and air of a scene: the sun, spot lights (headlights, lamps), the sky and the haze. The defaults are a
/// clear bright day.

#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace vesk::render {

struct Sun {
    Vec3 direction = glm::normalize(Vec3(-0.4f, -0.8f, 0.45f));  ///< the way the light travels
    Vec3 colour{1.0f, 0.96f, 0.88f};                             ///< times intensity
    float intensity = 0.9f;
    bool shadows = true;
    float shadowDistance = 40.0f;  ///< m round the camera that shadows cover
    float shadowStrength = 0.7f;   ///< 1 for black shadows
    /// Where shadows are centred (the car), so that one shadow map a frame serves every camera; empty: in front of
    /// each camera, drawn for each.
    std::optional<Vec3> shadowFocus;
};

struct SpotLight {
    Vec3 position{0};
    Vec3 direction = kForward;
    Vec3 colour{1};
    float intensity = 1.0f;
    float range = 30.0f;       ///< m, where the light has faded out
    float outerAngle = 30.0f;  ///< degrees from the axis where the light ends
    float innerAngle = 20.0f;  ///< degrees from the axis where it is full
};

/// A box that the sun and the open sky hardly reach, such as a tunnel: inside it only spot lights and a little
/// of the sky's light remain. The light changes over `fade` metres past each end (its local ±z), as at a tunnel's
/// mouths.
struct DarkVolume {
    Mat4 worldToLocal{1};    ///< into the box's frame, centred on the box
    Vec3 halfExtents{1};     ///< m
    float skyShare = 0.08f;  ///< of the sky's and the ground's light that reaches the inside
    float fade = 3.0f;       ///< m
};

struct Sky {
    Vec3 zenith{0.30f, 0.56f, 0.92f};
    Vec3 horizon{0.80f, 0.89f, 0.97f};
    Vec3 ground{0.55f, 0.60f, 0.62f};  ///< below the horizon
    /// The light that the sky and the ground throw on surfaces facing them.
    Vec3 skyLight{0.42f, 0.48f, 0.58f};
    Vec3 groundLight{0.24f, 0.23f, 0.20f};
    bool sunDisc = true;
};

/// Distance haze, switched per scene and per camera.
struct Fog {
    bool enabled = true;
    Vec3 colour{0.80f, 0.89f, 0.97f};  ///< usually the sky's horizon
    float start = 30.0f;               ///< m where it begins
    float end = 400.0f;                ///< m where it is thickest
    float maximum = 0.85f;             ///< how much of the colour it takes at its thickest
};

struct Environment {
    Sun sun;
    Sky sky;
    Fog fog;
    std::vector<SpotLight> spotLights;    ///< the four nearest the camera light each view
    std::vector<DarkVolume> darkVolumes;  ///< the two nearest the camera darken each view
};

}  // namespace vesk::render
