/*
 * Ties one physics world to a scene world: each physicsStepped signal advances the simulation,
 * then has the listed bodies copy their poses to their objects. Rigidbody adds itself to that list
 * when its body is made and takes itself off again.
 */
#include "engine/physics/scene/physics_scene.h"

#include <string>

#include "engine/physics/scene/rigidbody.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace vesk::physics {

namespace {
constexpr const char* kObjectName = "PhysicsScene";
}

PhysicsScene::PhysicsScene() {
    for (auto& named : scene::Layers::kAll) world_.setLayerName(named.layer, std::string(named.name));
}

PhysicsScene& PhysicsScene::of(scene::World& world) {
    if (auto* holder = world.keptScene().find(kObjectName))
        if (auto* physics = holder->getComponent<PhysicsScene>()) return *physics;
    auto& holder = world.keptScene().addRoot(kObjectName);
    auto& physics = holder.addComponent<PhysicsScene>();
    physics.onStep_ = world.physicsStepped.connect([&physics] { physics.step(); });
    return physics;
}

void PhysicsScene::step() {
    world_.step();
    for (std::size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->writeBack();
}

void PhysicsScene::add(Rigidbody& body) {
    bodies_.push_back(&body);
}

// Does nothing for a body that is not listed, so Rigidbody may call it from both onDestroy and its
// destructor.
void PhysicsScene::remove(Rigidbody& body) {
    std::erase(bodies_, &body);
}

}  // namespace vesk::physics
