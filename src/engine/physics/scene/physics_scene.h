#pragma once
/// The physics of a running scene world: one `physics::World` that lives on a kept object as long as the scene
/// world does, so that a car kept across scenes keeps its body. It steps once for every fixed step of the scene
/// world, then tells its bodies to write their poses back to their objects.

#include <vector>

#include "engine/core/signal.h"
#include "engine/physics/world.h"
#include "engine/scene/component.h"

namespace vesk::scene {
class World;
}

namespace vesk::physics {

class Rigidbody;

class PhysicsScene : public scene::Component {
public:
    PhysicsScene();
    /// The physics of `world`, made on first use on a kept object named "PhysicsScene".
    static PhysicsScene& of(scene::World& world);

    World& physics() { return world_; }

private:
    friend class Rigidbody;
    void step();
    void add(Rigidbody& body);
    void remove(Rigidbody& body);

    World world_;
    Connection onStep_;
    std::vector<Rigidbody*> bodies_;  // told after each step, in the order they were made
};

}  // namespace vesk::physics
