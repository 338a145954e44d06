/*
 * Drives the life of components: waking, starting, per-frame calls, sleeping and destruction.
 * Flags on each component record which hooks have run, so waking the same tree again repeats
 * nothing. Waking queues a component for `start`, and the next `update` drains that queue before
 * any component updates. Objects marked for destruction stay in memory until `endFrame`, which
 * lets hooks destroy things while the tree is being walked. Loading builds a scene without a world
 * beside the active one and swaps them when it is complete.
 */
#include "engine/scene/world.h"

#include <algorithm>

#include "engine/core/log.h"

namespace vesk::scene {

namespace {
World* gCurrent = nullptr;

// Calls `onDestroy` once on every woken component of a tree, children first.
template <class F>
void forTree(SceneObject& o, F&& f) {
    // Indexed, with the size read anew each step, because the hooks run by `f` may add children
    // and reallocate the list.
    for (std::size_t i = 0; i < o.children().size(); ++i) forTree(*o.children()[i], f);
    f(o);
}
}  // namespace

void LoadProgress::set(float fraction) {
    // The lower bound is the value reached so far: at 0.5, `set(0.3)` stays at 0.5 and reports
    // nothing, while `set(1.7)` reports 1.
    fraction = std::clamp(fraction, value_, 1.0f);
    if (fraction == value_) return;
    value_ = fraction;
    if (report_) report_(value_);
}

World::World() : active_(std::make_unique<Scene>("Empty")), kept_(std::make_unique<Scene>("Kept")) {
    static std::uint64_t made = 0;
    serial_ = ++made;
    active_->world_ = this;
    kept_->world_ = this;
    gCurrent = this;
}

World::~World() {
    // The goodbye hooks run while both scenes still exist and this is still the current world,
    // unless a newer one has taken its place.
    for (Scene* s : {active_.get(), kept_.get()}) {
        for (auto& r : s->roots_) destroyTree(*r);
    }
    bin_.clear();
    if (gCurrent == this) gCurrent = nullptr;
}

World* World::current() {
    return gCurrent;
}

void World::keep(SceneObject& root) {
    if (root.scene() == kept_.get()) return;
    // `release` finds only roots, so a child is first lifted out of its parent, keeping its world
    // pose.
    if (root.parent()) root.setParent(nullptr);
    auto owned = root.scene() ? root.scene()->release(root) : nullptr;
    if (!owned) return;
    owned->setSceneRecursive(kept_.get());
    kept_->roots_.push_back(std::move(owned));
}

void World::registerScene(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

Task<SceneLoadResult> World::loadScene(std::string name, std::function<void(float)> onProgress) {
    auto it = builders_.find(name);
    if (it == builders_.end()) co_return SceneLoadResult{false, "there is no scene named \"" + name + "\""};
    if (loading_) co_return SceneLoadResult{false, "another scene is loading"};
    loading_ = true;
    // A copy, so the builder and what it captured outlive a new registration under the same name
    // while the load is suspended.
    auto builder = it->second;
    // With no world set, nothing the builder adds wakes yet.
    auto scene = std::make_unique<Scene>(name);
    LoadProgress progress(std::move(onProgress));
    std::string failure;
    try {
        co_await builder(*scene, progress);
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "unknown error";
    }
    if (!failure.empty()) {
        loading_ = false;
        log::error("Loading scene \"{}\" failed: {}", name, failure);
        co_return SceneLoadResult{false, failure};
    }
    progress.set(1);

    // The old scene says goodbye now and is freed at the end of the frame: the routine that asked for this load may
    // belong to it.
    for (auto& r : active_->roots_) destroyTree(*r);
    std::unique_ptr<Scene> old = std::move(active_);
    // From here the old objects are no longer live, so activating or enabling them runs no hooks.
    old->world_ = nullptr;
    active_ = std::move(scene);
    active_->world_ = this;
    // The world is already set, so roots added by an `awake` wake on being added; reaching them
    // again here does no harm.
    for (std::size_t i = 0; i < active_->roots_.size(); ++i) wake(*active_->roots_[i]);
    loading_ = false;
    deferDestroy(std::move(old));
    sceneChanged(*active_);
    co_return SceneLoadResult{true, {}};
}

// The copy belongs to no scene, so setting its flags runs no hooks. Inactive children are copied
// too, those marked for destruction are not.
std::unique_ptr<SceneObject> World::cloneTree(const SceneObject& p) {
    auto o = std::make_unique<SceneObject>(p.name());
    o->setLocal(p.local());
    o->setLayer(p.layer());
    o->setActive(p.activeSelf());
    for (auto& c : p.components()) {
        if (c->destroying()) continue;
        if (auto copy = c->clone()) {
            copy->setEnabled(c->enabled());
            o->attachClone(std::move(copy));
        }
    }
    for (auto& child : p.children()) {
        if (child->destroying()) continue;
        o->adoptChild(cloneTree(*child));
    }
    return o;
}

SceneObject& World::instantiate(const SceneObject& prototype, SceneObject* parent) {
    auto copy = cloneTree(prototype);
    SceneObject& ref = *copy;
    if (parent) {
        parent->adoptChild(std::move(copy));
        ref.markPoseDirty();
        // `adoptChild` does not wake, whereas `adopt` in the other branch does so itself. Either
        // way, an active copy has had `awake` before the caller gets it, so values the caller sets
        // afterwards are seen by `start` but not by `awake`.
        if (ref.live() && ref.activeInHierarchy()) wake(ref);
    } else {
        active_->adopt(std::move(copy));
    }
    return ref;
}

SceneObject* World::find(std::string_view path) const {
    if (auto o = active_->find(path)) return o;
    return kept_->find(path);
}

void World::wake(SceneObject& object) {
    if (!object.activeInHierarchy() || object.destroying()) return;
    // An object's own components wake before its children's, the reverse of sleeping and
    // destruction.
    for (std::size_t i = 0; i < object.components_.size(); ++i) wakeComponent(*object.components_[i]);
    for (std::size_t i = 0; i < object.children_.size(); ++i) wake(*object.children_[i]);
}

void World::wakeComponent(Component& c) {
    if (c.destroying_ || !c.object_->activeInHierarchy()) return;
    // `awake` runs even for a disabled component, once its object is active; `onEnable` needs the
    // component enabled as well.
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    // `destroying_` is checked again because `awake` may have destroyed the component.
    if (c.enabled_ && !c.enabledCalled_ && !c.destroying_) {
        c.enabledCalled_ = true;
        c.onEnable();
    }
    // A handle, since the component may be gone before its turn. Repeated waking can queue it
    // twice; `startPending` sorts that out.
    if (!c.started_) pendingStart_.push_back(Handle<Component>(&c));
}

void World::sleep(SceneObject& object) {
    forTree(object, [](SceneObject& o) {
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            auto& c = *o.components_[i];
            // Only components whose `onEnable` ran get `onDisable`. `awoken_` and `started_` stay
            // set, so a later wake brings just `onEnable`.
            if (c.enabledCalled_) {
                c.enabledCalled_ = false;
                c.onDisable();
            }
        }
    });
}

void World::startPending() {
    // Components woken while others start are started too, before anyone updates.
    for (int round = 0; round < 16 && !pendingStart_.empty(); ++round) {
        // The list is moved out because `start` may queue more. If A's `start` instantiates B, B
        // starts in the next round, still before any `update`. What is left after 16 rounds waits
        // for the next frame.
        auto pending = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& h : pending) {
            Component* c = h.get();
            // Drops duplicates and components that are disabled or inactive by now; enabling or
            // activating them queues them again.
            if (!c || c->started_ || !c->isActiveAndEnabled() || !c->object_->live()) continue;
            c->started_ = true;
            c->start();
        }
    }
}

template <class F>
void World::forEachComponent(F&& f, bool startedOnly) {
    auto visit = [&](auto& self, SceneObject& o) -> void {
        if (!o.active_ || o.destroying_) return;
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            if ((c.started_ || (!startedOnly && c.awoken_)) && c.enabled_ && !c.destroying_) f(c);
            // The call may have deactivated or destroyed its own object; then its remaining
            // components and its children are skipped.
            if (!o.active_ || o.destroying_) return;
        }
        for (std::size_t i = 0; i < o.children_.size(); ++i) self(self, *o.children_[i]);
    };
    for (Scene* s : {kept_.get(), active_.get()}) {
        for (std::size_t i = 0; i < s->roots_.size(); ++i) visit(visit, *s->roots_[i]);
    }
}

void World::fixedStep() {
    // Nothing pending is started here, so a newly woken component gets no `fixedUpdate` before an
    // `update` has started it.
    forEachComponent([](Component& c) { c.fixedUpdate(); });
    physicsStepped();
    Scheduler::main().runPhysicsStep();
}

void World::update() {
    startPending();
    forEachComponent([](Component& c) { c.update(); });
    Scheduler::main().runFrame();
    frameUpdated();
    forEachComponent([](Component& c) { c.lateUpdate(); });
}

void World::endFrame() {
    // Runs first, so that what these routines destroy still goes this frame.
    Scheduler::main().runEndOfFrame();
    destroyMarked();
    bin_.clear();
}

void World::broadcastFocus(bool focused) {
    forEachComponent([focused](Component& c) { c.onFocus(focused); }, false);
}

void World::broadcastQuit() {
    forEachComponent([](Component& c) { c.onQuit(); }, false);
}

void World::destroyTree(SceneObject& object) {
    forTree(object, [](SceneObject& o) {
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            auto& c = *o.components_[i];
            // A component that never woke gets no `onDestroy`. Clearing the flag makes a second
            // pass over the same tree harmless.
            if (!c.awoken_) continue;
            c.awoken_ = false;  // onDestroy once
            if (c.enabledCalled_) {
                c.enabledCalled_ = false;
                c.onDisable();
            }
            c.onDestroy();
        }
    });
}

void World::destroyMarked() {
    // onDestroy may mark more; go round until nothing is left, within reason.
    for (int round = 0; round < 8 && anyMarked_; ++round) {
        // Reset before the sweep, so a mark made by a hook calls for another round, up to eight.
        anyMarked_ = false;
        auto sweep = [&](auto& self, std::vector<std::unique_ptr<SceneObject>>& list) -> void {
            for (std::size_t i = 0; i < list.size(); ++i) {
                SceneObject& o = *list[i];
                if (o.destroying_) {
                    // Covers the whole subtree, so there is no need to descend further.
                    destroyTree(o);
                    continue;
                }
                auto& comps = o.components_;
                for (std::size_t k = 0; k < comps.size(); ++k) {
                    auto& c = *comps[k];
                    if (c.destroying_ && c.awoken_) {
                        c.awoken_ = false;
                        if (c.enabledCalled_) {
                            c.enabledCalled_ = false;
                            c.onDisable();
                        }
                        c.onDestroy();
                    }
                }
                self(self, o.children_);
            }
        };
        std::vector<std::unique_ptr<SceneObject>> doomed;
        auto collect = [&](auto& self, std::vector<std::unique_ptr<SceneObject>>& list) -> void {
            for (auto it = list.begin(); it != list.end();) {
                if ((*it)->destroying_) {
                    // Moved aside so that no destructor runs while the lists are being walked;
                    // they are freed together below.
                    doomed.push_back(std::move(*it));
                    it = list.erase(it);
                } else {
                    std::erase_if((*it)->components_, [](auto& c) { return c->destroying_; });
                    self(self, (*it)->children_);
                    ++it;
                }
            }
        };
        // The sweep over both scenes runs hooks and the collection removes, so hooks never meet a
        // list in the middle of erasing.
        for (Scene* s : {kept_.get(), active_.get()}) sweep(sweep, s->roots_);
        for (Scene* s : {kept_.get(), active_.get()}) collect(collect, s->roots_);
        doomed.clear();
    }
}

}  // namespace vesk::scene
