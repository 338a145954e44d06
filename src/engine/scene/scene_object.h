#pragma once
/// A named object in a scene's tree, with a pose relative to its parent, a layer, an active flag and components.
/// Objects are owned by their parent (or their scene) and destroyed at the end of the frame in which `destroy` is
/// called; everyone else holds a `Handle<SceneObject>`.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace vesk::scene {

class Scene;

class SceneObject : public Trackable {
public:
    explicit SceneObject(std::string name = "Object");
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // --- Tree ---
    SceneObject* parent() const { return parent_; }
    Scene* scene() const { return scene_; }
    World* world() const;
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    /// Makes a new child; it wakes at once when the object is live in a running world.
    SceneObject& addChild(std::string name);
    /// Moves this object under `parent` (null: a root of its scene), keeping its world pose when asked.
    void setParent(SceneObject* parent, bool keepWorldPose = true);
    /// The direct child with this name.
    SceneObject* child(std::string_view name) const;
    /// Follows "a/b/c" from here through children's names.
    SceneObject* findPath(std::string_view path) const;
    /// Depth first, first match, not this object itself.
    SceneObject* findInDescendants(std::string_view name) const;
    std::string path() const;

    // --- Pose ---
    const Transform& local() const { return local_; }
    void setLocal(const Transform& t);
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat q);
    void setLocalScale(Vec3 s);
    Vec3 position() const;
    Quat rotation() const;
    const Mat4& worldMatrix() const;
    void setPosition(Vec3 p);
    void setRotation(Quat q);
    void setPose(Vec3 position, Quat rotation);
    Vec3 forward() const { return glm::normalize(Vec3(worldMatrix()[2])); }
    Vec3 right() const { return glm::normalize(Vec3(worldMatrix()[0])); }
    Vec3 up() const { return glm::normalize(Vec3(worldMatrix()[1])); }
    Vec3 transformPoint(Vec3 local) const { return Vec3(worldMatrix() * Vec4(local, 1)); }
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }
    /// Counts changes of the world pose of this object (including a parent's), for those who cache what they drew.
    std::uint64_t poseVersion() const;

    // --- State ---
    int layer() const { return layer_; }
    void setLayer(int layer, bool withChildren = false);
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);
    bool destroying() const { return destroying_; }
    /// Removes this object and its children at the end of the frame.
    void destroy();

    // --- Components ---
    template <class T, class... A>
    T& addComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto t = dynamic_cast<T*>(c.get()); t && !c->destroying()) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto t = getComponent<T>()) return t;
        for (auto& child : children_)
            if (auto t = child->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto t = dynamic_cast<T*>(c.get()); t && !c->destroying()) out.push_back(t);
        for (auto& child : children_) child->getComponentsInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class World;
    friend class Component;
    void attach(std::unique_ptr<Component> c);
    void attachClone(std::unique_ptr<Component> c);
    void adoptChild(std::unique_ptr<SceneObject> child);
    void markPoseDirty();
    void setSceneRecursive(Scene* scene);
    void activationChanged();
    bool live() const;

    std::string name_;
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform local_;
    mutable Mat4 world_{1};
    mutable bool worldDirty_ = true;
    std::uint64_t poseVersion_ = 0;
    int layer_ = 0;
    bool active_ = true;
    bool destroying_ = false;
};

}  // namespace vesk::scene
