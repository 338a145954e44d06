/*
 * Owns a scene's root objects and looks them up by name. New roots pass through `adopt`, which
 * stamps the scene on the whole subtree before the world may wake it. Lookups pass over objects
 * marked for destruction.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/scene/world.h"

namespace vesk::scene {

Scene::~Scene() = default;

SceneObject& Scene::addRoot(std::string name) {
    return adopt(std::make_unique<SceneObject>(std::move(name)));
}

SceneObject& Scene::adopt(std::unique_ptr<SceneObject> object) {
    SceneObject& ref = *object;
    object->parent_ = nullptr;
    object->setSceneRecursive(this);
    roots_.push_back(std::move(object));
    // While `loadScene` is still building a scene it has no world, so its objects stay asleep here
    // and are woken together later.
    if (world_ && ref.activeInHierarchy()) ref.world()->wake(ref);
    return ref;
}

// The object keeps its old `scene_` pointer; the caller must set the new one.
std::unique_ptr<SceneObject> Scene::release(SceneObject& root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == &root; });
    if (it == roots_.end()) return nullptr;
    auto out = std::move(*it);
    roots_.erase(it);
    return out;
}

SceneObject* Scene::find(std::string_view path) const {
    auto slash = path.find('/');
    auto first = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name() != first || r->destroying()) continue;
        if (slash == std::string_view::npos) return r.get();
        // Roots may share a name, so a path that fails under one is tried under the next.
        if (auto found = r->findPath(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

SceneObject* Scene::findAnywhere(std::string_view name) const {
    for (auto& r : roots_) {
        if (r->destroying()) continue;
        if (r->name() == name) return r.get();
        if (auto found = r->findInDescendants(name)) return found;
    }
    return nullptr;
}

}  // namespace vesk::scene
