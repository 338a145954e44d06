#pragma once
/// A camera's view of the world, and the maths between world and screen: view and projection (left-handed),
/// world-to-screen, screen-to-ray and the frustum that culling tests against. Screen points are in pixels of the
/// camera's target, from its top-left corner, y down.

#include <array>
#include <cstdint>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/bounds.h"
#include "engine/render/draw_list.h"

namespace vesk::render {

class RenderTarget;

enum class Projection : std::uint8_t { Perspective, Orthographic };

/// What a camera puts behind what it draws.
enum class ClearMode : std::uint8_t {
    Sky,        ///< the sky gradient
    Colour,     ///< `clearColour`, alpha kept (a picture for the UI)
    DepthOnly,  ///< draws over what is there
    Nothing,
};

struct Camera {
    Transform pose;
    Projection projection = Projection::Perspective;
    float fieldOfView = 60.0f;      ///< degrees, vertical
    float orthographicSize = 5.0f;  ///< m, half the height of the view
    float nearPlane = 0.1f;         ///< m
    float farPlane = 1000.0f;       ///< m; short for mirrors
    std::uint32_t layerMask = ~0u;  ///< which layers it draws, a bit each
    Rect viewport{0, 0, 1, 1};      ///< the part of the target it draws into, 0..1 from the top-left
    Handle<RenderTarget> target;    ///< empty: the screen
    ClearMode clear = ClearMode::Sky;
    Vec4 clearColour{0, 0, 0, 1};  ///< straight alpha
    bool mirrored = false;         ///< left and right swapped, as a mirror shows them
    bool shadows = true;           ///< whether the sun's shadows are drawn in this view
    bool fog = true;               ///< whether distance haze is drawn in this view
    bool darkVolumes = true;       ///< whether the dark volumes (a tunnel's inside) darken this view
};

struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};  ///< unit length
    Vec3 at(float distance) const { return origin + direction * distance; }
};

/// Six planes facing inwards (a, b, c, d with a*x + b*y + c*z + d >= 0 inside).
struct Frustum {
    std::array<Vec4, 6> planes{};
    bool contains(Vec3 p) const;
    /// False only when the box lies wholly outside one plane; a box near a corner may pass.
    bool intersects(const Bounds& b) const;
};

Mat4 viewMatrix(const Camera& camera);
/// `aspect` is width over height of the viewport.
Mat4 projectionMatrix(const Camera& camera, float aspect);
Frustum frustumFromMatrix(const Mat4& viewProjection);

/// The viewport in pixels of a target of `targetSize`.
Rect viewportPixels(const Camera& camera, Vec2 targetSize);

/// Where a world point lands: x, y in target pixels (y down) and z its distance in front of the camera in metres,
/// negative behind it.
Vec3 worldToScreen(const Camera& camera, Vec2 targetSize, Vec3 world);
/// The ray from the camera through a target pixel, starting on the near plane.
Ray screenToRay(const Camera& camera, Vec2 targetSize, Vec2 screen);

}  // namespace vesk::render
