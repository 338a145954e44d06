/*
 * Hands out one agent through a static handle; an agent that is being destroyed, alone or with its
 * object, is passed over and a new one made.
 */
#include "foundation/base/coroutine_agent.h"

#include "engine/scene/world.h"

namespace vesk::base {

CoroutineAgent* CoroutineAgent::Instance() {
    static Handle<CoroutineAgent> instance;
    if (auto* live = instance.get(); live && !live->destroying() && !live->object().destroying()) return live;
    auto* world = scene::World::current();
    if (!world) return nullptr;
    auto& object = world->keptScene().addRoot("CoroutineObject");
    auto& agent = object.addComponent<CoroutineAgent>();
    instance = Handle<CoroutineAgent>(&agent);
    return &agent;
}

}  // namespace vesk::base
