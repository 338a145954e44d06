/*
 * Copies a named template into the running world one frame after the request and hands the copy to
 * the caller's callback.
 */
#include "lessons/road/base/road_mark.h"

#include <fmt/format.h>

#include "engine/scene/world.h"

namespace vesk {

RoadMark::RoadMark(std::string key, std::function<void(scene::SceneObject*)> loaded) : key_(std::move(key)) {
    load_ = load(std::move(loaded));
}

const scene::SceneObject* RoadMark::Find(std::string_view key) {
    auto* world = scene::World::current();
    return world ? world->find(fmt::format("{}/{}", kRoot, key)) : nullptr;
}

Task<> RoadMark::load(std::function<void(scene::SceneObject*)> loaded) {
    co_await NextFrame();
    scene::SceneObject* made = nullptr;
    auto* world = scene::World::current();
    if (const auto* prototype = Find(key_); world && prototype) {
        made = &world->instantiate(*prototype, nullptr);
        made->setName(key_);
        made->setActive(true);
        object_ = Handle<scene::SceneObject>(made);
    }
    // Runs without a world or template too, with null, so the callback must test its argument.
    if (loaded) loaded(made);
}

void RoadMark::Release() {
    // Stopped first, so that the load cannot fill `object_` after the reset.
    load_.stop();
    if (auto* o = object_.get()) o->destroy();
    object_.reset();
}

}  // namespace vesk
