#pragma once
/// The colliders a ground asks for. Each stands on its own object, at that object's pose and on its layer, and
/// answers to `owner`: a boundary line made of several boxes is still one line to the car that touches it.
/// Until the scene physics takes them, they are kept as requests on their objects.

#include "engine/core/handle.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace vesk::content {

/// Layer numbers the yard puts its objects on, as drawing and physics name them.
namespace layers {
inline constexpr int Default = 0;
inline constexpr int K2Edge = 8;
inline constexpr int Indicator = 11;
inline constexpr int NotSeeInRearMirror = 12;
inline constexpr int NotSeeInPhotoCamera = 13;
inline constexpr int NotSeeInTopCamera = 14;
}  // namespace layers

class GroundCollider : public scene::Component {
public:
    GroundCollider(physics::Shape shape, Handle<scene::SceneObject> owner)
        : shape(std::move(shape)), owner(std::move(owner)) {}

    physics::Shape shape;              ///< in the object's frame
    Handle<scene::SceneObject> owner;  ///< the object a contact is reported for
};

/// Gives `at` a static collider of `shape`, reported as `owner` (`at` itself when null).
GroundCollider& addGroundCollider(scene::SceneObject& at, physics::Shape shape, scene::SceneObject* owner = nullptr);

}  // namespace vesk::content
