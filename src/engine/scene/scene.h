#pragma once
/// One loaded scene: a list of root objects. The world holds the active scene and the kept objects that live
/// across scene changes.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"

namespace vesk::scene {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    World* world() const { return world_; }

    SceneObject& addRoot(std::string name);
    /// Adopts an object made elsewhere as a root.
    SceneObject& adopt(std::unique_ptr<SceneObject> object);
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    /// "a/b/c" from a root's name.
    SceneObject* find(std::string_view path) const;
    /// Depth first over every root, first match.
    SceneObject* findAnywhere(std::string_view name) const;
    template <class T>
    T* findComponent(bool includeInactive = false) const {
        for (auto& r : roots_)
            if (auto t = r->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& r : roots_) r->getComponentsInChildren(out, includeInactive);
        return out;
    }

private:
    friend class World;
    friend class SceneObject;
    std::unique_ptr<SceneObject> release(SceneObject& root);
    std::string name_;
    World* world_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace vesk::scene
