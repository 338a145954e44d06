#include "content/grounds/ground_collider.h"

namespace vesk::content {

GroundCollider& addGroundCollider(scene::SceneObject& at, physics::Shape shape, scene::SceneObject* owner) {
    return at.addComponent<GroundCollider>(std::move(shape), Handle<scene::SceneObject>(owner ? owner : &at));
}

}  // namespace vesk::content
