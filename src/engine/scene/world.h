#pragma once
/// The running world: the active scene, the kept objects that live across scene changes, and the frame's order of
/// calls. Every object of a loaded scene wakes before any starts; an object instantiated later wakes at once and
/// starts before the next update. Destruction waits for the end of the frame.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/scene/scene.h"

namespace vesk::scene {

/// What a scene builder reports while it loads.
class LoadProgress {
public:
    explicit LoadProgress(std::function<void(float)> report) : report_(std::move(report)) {}
    /// 0..1; never goes back.
    void set(float fraction);
    float value() const { return value_; }

private:
    std::function<void(float)> report_;
    float value_ = 0;
};

struct SceneLoadResult {
    bool ok = false;
    std::string error;  ///< why it failed, for the log
};

class World {
public:
    /// Fills a new scene. It may wait (`co_await NextFrame()`) to spread the work, and throws to fail the load.
    using SceneBuilder = std::function<Task<>(Scene&, LoadProgress&)>;

    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    /// The world that is running now; null before one is made.
    static World* current();
    /// Tells this world from every other of the process, even one made later at the same address: a program made
    /// anew in the same process is a new world.
    std::uint64_t serial() const { return serial_; }

    Scene& activeScene() { return *active_; }
    /// Objects kept across scene changes live here.
    Scene& keptScene() { return *kept_; }
    /// Moves a root object of the active scene to the kept objects.
    void keep(SceneObject& root);

    // --- Scenes ---
    void registerScene(std::string name, SceneBuilder builder);
    bool hasScene(const std::string& name) const { return builders_.contains(name); }
    /// Builds the named scene beside the current one; when it is complete the old scene is destroyed and the new one
    /// wakes and starts. A failure leaves the current scene as it was.
    Task<SceneLoadResult> loadScene(std::string name, std::function<void(float)> onProgress = {});
    bool loading() const { return loading_; }
    /// Fires when a new scene has become the active one.
    Signal<Scene&> sceneChanged;

    /// A copy of `prototype` and its children under `parent` (a root of the active scene when null). Components that
    /// cannot be copied are left out.
    SceneObject& instantiate(const SceneObject& prototype, SceneObject* parent = nullptr);

    /// The first component of this type in the active scene, then in the kept objects.
    template <class T>
    T* findComponent(bool includeInactive = false) const {
        if (auto t = active_->findComponent<T>(includeInactive)) return t;
        return kept_->findComponent<T>(includeInactive);
    }
    /// "a/b/c" from a root of the active scene, then of the kept objects.
    SceneObject* find(std::string_view path) const;

    // --- The frame ---
    /// One fixed physics step: components' `fixedUpdate`, then `physicsStepped` (the physics world steps there), then
    /// routines waiting for a physics step.
    void fixedStep();
    Signal<> physicsStepped;
    /// Starts what is pending, runs `update`, resumes routines waiting for the frame or for their time, runs
    /// `frameUpdated` (tweens, timelines), then `lateUpdate`.
    void update();
    Signal<> frameUpdated;
    /// After drawing: resumes routines waiting for the end of the frame, then destroys what was marked.
    void endFrame();
    void broadcastFocus(bool focused);
    void broadcastQuit();

    /// Destroys `thing` at the end of the frame, not inside the call that releases it.
    template <class T>
    void deferDestroy(std::unique_ptr<T> thing) {
        bin_.push_back(std::make_unique<Holder<T>>(std::move(thing)));
    }

private:
    friend class SceneObject;
    friend class Scene;
    friend class Component;
    struct Disposable {
        virtual ~Disposable() = default;
    };
    template <class T>
    struct Holder : Disposable {
        explicit Holder(std::unique_ptr<T> p) : held(std::move(p)) {}
        std::unique_ptr<T> held;
    };

    static std::unique_ptr<SceneObject> cloneTree(const SceneObject& prototype);
    void wake(SceneObject& object);
    void wakeComponent(Component& c);
    void sleep(SceneObject& object);
    void startPending();
    void destroyMarked();
    void destroyTree(SceneObject& object);
    void onObjectDestroyMarked() { anyMarked_ = true; }
    /// Visits the enabled components of active objects: started ones, or every woken one.
    template <class F>
    void forEachComponent(F&& f, bool startedOnly = true);

    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> kept_;
    std::uint64_t serial_ = 0;
    std::map<std::string, SceneBuilder> builders_;
    std::vector<Handle<Component>> pendingStart_;
    std::vector<std::unique_ptr<Disposable>> bin_;
    bool loading_ = false;
    bool anyMarked_ = false;
};

}  // namespace vesk::scene
