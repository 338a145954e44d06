#pragma once
/// A behaviour attached to a scene object. The world calls its hooks: `awake` once when it first becomes active,
/// `start` before its first update, then `update`, `lateUpdate` each frame and `fixedUpdate` each physics step, while
/// it is enabled and its object active. Components are owned by their object and destroyed at the end of a frame.

#include <memory>

#include "engine/core/handle.h"

namespace vesk::scene {

class SceneObject;
class World;

class Component : public Trackable {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    SceneObject& object() const { return *object_; }
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Enabled, its object active in the hierarchy, and not marked for destruction.
    bool isActiveAndEnabled() const;

    /// Removes this component at the end of the frame.
    void destroy();
    bool destroying() const { return destroying_; }

    /// A copy for a cloned object; components that cannot be copied answer null and are left out of the clone.
    virtual std::unique_ptr<Component> clone() const { return nullptr; }

protected:
    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    /// Called once, before the component is destroyed (also when its scene is unloaded).
    virtual void onDestroy() {}
    virtual void onFocus(bool /*focused*/) {}
    virtual void onQuit() {}

private:
    friend class SceneObject;
    friend class World;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroying_ = false;
    bool enabledCalled_ = false;
};

}  // namespace vesk::scene
