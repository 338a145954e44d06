/*
 * Keeps the object tree, its poses and its active state, and tells the world when a change should
 * wake or put to sleep a subtree. World matrices are cached and computed on demand, so each pose
 * change must reach all descendants through `markPoseDirty`. Hooks run only for objects whose
 * scene belongs to a world; outside one, the same calls merely set flags. Destruction is also just
 * a mark here, which the world acts on at the end of the frame.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace vesk::scene {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}
SceneObject::~SceneObject() = default;

World* SceneObject::world() const {
    return scene_ ? scene_->world() : nullptr;
}
bool SceneObject::live() const {
    return world() != nullptr;
}

SceneObject& SceneObject::addChild(std::string name) {
    auto child = std::make_unique<SceneObject>(std::move(name));
    SceneObject& ref = *child;
    child->parent_ = this;
    child->scene_ = scene_;
    children_.push_back(std::move(child));
    // Waking comes last because `awake` may already ask for the parent, the scene or the siblings.
    if (live() && ref.activeInHierarchy()) world()->wake(ref);
    return ref;
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == parent_ && scene_) return;
    for (auto p = parent; p; p = p->parent_)
        if (p == this) return;  // a parent cannot move under its own child
    // Taken before the parent changes, since the matrix is computed through `parent_`.
    Mat4 worldBefore = worldMatrix();
    std::unique_ptr<SceneObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
        self = std::move(*it);
        siblings.erase(it);
    } else if (scene_) {
        self = scene_->release(*this);
    }
    // An object owned by neither a parent nor a scene cannot be moved, as there is no owning
    // pointer to hand on.
    if (!self) return;
    Scene* targetScene = parent ? parent->scene_ : scene_;
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(self));
    } else if (targetScene) {
        targetScene->roots_.push_back(std::move(self));
    }
    setSceneRecursive(targetScene);
    if (keepWorldPose) {
        // With an unrotated, unscaled parent at x = 10 and this object at world x = 12, the new
        // local x is 2. Without `keepWorldPose` the local pose stays and the object shifts with
        // its new parent.
        Mat4 local = parent ? glm::inverse(parent->worldMatrix()) * worldBefore : worldBefore;
        local_ = decompose(local);
    }
    markPoseDirty();
}

SceneObject* SceneObject::child(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name && !c->destroying_) return c.get();
    return nullptr;
}

SceneObject* SceneObject::findPath(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        // Empty parts are skipped, so "a//b" equals "a/b" and an empty path answers this object.
        // Only the first child of a given name is followed, with no second try under a namesake.
        at = part.empty() ? at : at->child(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

SceneObject* SceneObject::findInDescendants(std::string_view name) const {
    for (auto& c : children_) {
        if (c->destroying_) continue;
        if (c->name_ == name) return c.get();
        if (auto found = c->findInDescendants(name)) return found;
    }
    return nullptr;
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

void SceneObject::setLocal(const Transform& t) {
    local_ = t;
    markPoseDirty();
}
void SceneObject::setLocalPosition(Vec3 p) {
    local_.position = p;
    markPoseDirty();
}
void SceneObject::setLocalRotation(Quat q) {
    local_.rotation = glm::normalize(q);
    markPoseDirty();
}
void SceneObject::setLocalScale(Vec3 s) {
    local_.scale = s;
    markPoseDirty();
}

const Mat4& SceneObject::worldMatrix() const {
    // Recomputing climbs only as far as the nearest ancestor with a valid matrix.
    if (worldDirty_) {
        world_ = parent_ ? parent_->worldMatrix() * local_.matrix() : local_.matrix();
        worldDirty_ = false;
    }
    return world_;
}

Vec3 SceneObject::position() const {
    return Vec3(worldMatrix()[3]);
}
Quat SceneObject::rotation() const {
    // Multiplied from the rotations alone, so scale in the chain does not enter as it would
    // through the matrix.
    return parent_ ? glm::normalize(parent_->rotation() * local_.rotation) : local_.rotation;
}
Vec3 SceneObject::inverseTransformPoint(Vec3 p) const {
    return Vec3(glm::inverse(worldMatrix()) * Vec4(p, 1));
}

void SceneObject::setPosition(Vec3 p) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}
void SceneObject::setRotation(Quat q) {
    // Undoes the parent's rotation first: a parent turned 30 degrees and a target of 90 about the
    // same axis give a local turn of 60.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}
void SceneObject::setPose(Vec3 p, Quat q) {
    if (parent_) {
        local_.position = parent_->inverseTransformPoint(p);
        local_.rotation = glm::normalize(glm::inverse(parent_->rotation()) * q);
    } else {
        local_.position = p;
        local_.rotation = glm::normalize(q);
    }
    // Both parts are written before the single mark, so the pose version rises by one, not two.
    markPoseDirty();
}

std::uint64_t SceneObject::poseVersion() const {
    return poseVersion_;
}

void SceneObject::markPoseDirty() {
    worldDirty_ = true;
    ++poseVersion_;
    // It does not stop at children that are already dirty: their version must still count this
    // change.
    for (auto& c : children_) c->markPoseDirty();
}

void SceneObject::setLayer(int layer, bool withChildren) {
    layer_ = layer;
    if (withChildren)
        for (auto& c : children_) c->setLayer(layer, true);
}

bool SceneObject::activeInHierarchy() const {
    for (auto o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void SceneObject::setActive(bool active) {
    if (active_ == active) return;
    bool wasActive = activeInHierarchy();
    active_ = active;
    // Hooks follow the effective state, not the flag. Switching an object under an inactive parent
    // changes nothing yet; when that parent wakes, `wake` reads the flag.
    if (!live() || wasActive == activeInHierarchy()) return;
    if (active)
        world()->wake(*this);
    else
        world()->sleep(*this);
}

void SceneObject::destroy() {
    if (destroying_) return;
    destroying_ = true;
    // Children are marked at once, so lookups and updates pass over them for the rest of the
    // frame.
    for (auto& c : children_) c->destroy();
    if (auto w = world())
        w->onObjectDestroyMarked();
    else if (auto cur = World::current())
        cur->onObjectDestroyMarked();
}

void SceneObject::attach(std::unique_ptr<Component> c) {
    c->object_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    // By now the component is in the list and knows its object, so its `awake` can use both.
    if (live() && activeInHierarchy()) world()->wakeComponent(ref);
}

// Unlike `attach`, this wakes nothing: a clone must be complete, children included, before its
// first hook runs.
void SceneObject::attachClone(std::unique_ptr<Component> c) {
    c->object_ = this;
    components_.push_back(std::move(c));
}

// Neither wakes the child nor marks its pose; `World::instantiate` does both once the child is in
// place.
void SceneObject::adoptChild(std::unique_ptr<SceneObject> child) {
    child->parent_ = this;
    child->setSceneRecursive(scene_);
    children_.push_back(std::move(child));
}

void SceneObject::setSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->setSceneRecursive(scene);
}

// --- Component, which needs the object's definition ---

World& Component::world() const {
    if (auto w = object_->world()) return *w;
    // An object outside any world falls back to the current one, so one must exist when this is
    // called.
    return *World::current();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // A fresh clone has no object yet, so `World::cloneTree` can copy the flag without setting off
    // hooks.
    if (!object_ || !object_->live() || !object_->activeInHierarchy() || destroying_) return;
    if (enabled) {
        object_->world()->wakeComponent(*this);
    } else if (enabledCalled_) {
        // Cleared before the hook, so a nested call from `onDisable` cannot run it twice.
        enabledCalled_ = false;
        onDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroying_ && object_ && !object_->destroying() && object_->activeInHierarchy();
}

void Component::destroy() {
    if (destroying_) return;
    destroying_ = true;
    if (auto w = object_ ? object_->world() : World::current()) w->onObjectDestroyMarked();
}

}  // namespace vesk::scene
