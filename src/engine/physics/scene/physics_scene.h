#pragma once
/// The physics of a running scene world: one `physics::World` that lives on a kept object as long as the scene
/// world does, so that a car kept across scenes keeps its body. It steps once for every fixed step of the scene
/// world, then tells its bodies to write their poses back to their objects.

#include "engine/core/signal.h"
#include "engine/physics/world.h"
#include "engine/scene/component.h"

namespace vesk::scene {
class World;
}

namespace vesk::physics {

class PhysicsScene : public scene::Component {
public:
    PhysicsScene();
    /// The physics of `world`, made on first use on a kept object named "PhysicsScene".
    static PhysicsScene& of(scene::World& world);

    World& physics() { return world_; }
    /// After every step, once the bodies have moved.
    Signal<> stepped;

private:
    void step();
    World world_;
    Connection onStep_;
    friend class Rigidbody;
};

}  // namespace vesk::physics
