#pragma once
/// The colliders a ground is made of: each stands on its own object, at that object's pose and on its layer, and a
/// contact with it names that object.

#include "engine/physics/scene/rigidbody.h"
#include "engine/scene/scene_object.h"

namespace vesk::content {

/// A static collider of `shape` on `at`: a box for a straight line, a wall or the ground, a triangle mesh for the
/// ramp, a bent line or a kerb.
physics::ShapeCollider& addGroundCollider(scene::SceneObject& at, physics::Shape shape);

}  // namespace vesk::content
