/*
 * Turns a shape variant into the collider component for the alternative it holds, and returns that
 * component for further setup.
 */
#include "content/grounds/ground_collider.h"

namespace vesk::content {

physics::ShapeCollider& addGroundCollider(scene::SceneObject& at, physics::Shape shape) {
    if (auto* box = std::get_if<physics::Box>(&shape)) return at.addComponent<physics::BoxCollider>(box->halfExtents);
    if (auto* mesh = std::get_if<physics::TriangleMesh>(&shape))
        return at.addComponent<physics::MeshCollider>(std::move(*mesh));
    // Any other shape keeps its variant form.
    return at.addComponent<physics::ShapeCollider>(std::move(shape), false);
}

}  // namespace vesk::content
