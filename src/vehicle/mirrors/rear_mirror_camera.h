#pragma once
/// A door mirror's camera: it draws what the learner sees in the mirror into the mirror's picture, flipped as a real
/// mirror flips it, skipping the layer "NotSeeInRearMirror" and anything far away. The learner may aim it within
/// 20 degrees up or down and 30 degrees left or right of where the car's maker aimed it.

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace vesk::scene {
class SceneObject;
}
namespace vesk::render {
class CameraView;
class RenderTarget;
}  // namespace vesk::render

namespace vesk {

class RearMirrorCamera {
public:
    static constexpr float kPitchRange = 20.0f;   ///< degrees either way at an aim of +-1
    static constexpr float kYawRange = 30.0f;     ///< degrees
    static constexpr float kFieldOfView = 34.0f;  ///< degrees, vertical
    static constexpr float kFarPlane = 90.0f;     ///< m; a mirror shows what is near
    static constexpr float kNearPlane = 0.05f;    ///< m

    /// Puts a camera on `mirror` (or takes the one there) drawing into `target`; remembers its authored angles.
    RearMirrorCamera(scene::SceneObject& mirror, render::RenderTarget& target);

    /// Turns the mirror from its authored angles: pitch + y x 20 degrees, yaw - x x 30 degrees, roll kept; the aim
    /// is held within -1..1 on each axis.
    void aim(Vec2 value);
    Vec2 currentAim() const { return aim_; }
    Vec3 initialAngles() const { return initial_; }
    render::CameraView* camera() const;

private:
    Handle<scene::SceneObject> mirror_;
    Vec3 initial_{0};
    Vec2 aim_{0};
};

}  // namespace vesk
