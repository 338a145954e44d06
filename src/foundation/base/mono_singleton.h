#pragma once
/// The one instance of a component class that needs a scene object (per-frame calls, a sound source, the quit
/// notification). Found in the loaded scenes or made on first use on an object named "(singleton) " and the type's
/// qualified name. Global ones are kept across scene changes; a scene-local one (its constructor clears `isGolbal`)
/// goes with its scene, and the first use after that makes a new one. After the application quits none is handed
/// out; a program made anew in the same process (a new world) hands them out again.

#include <mutex>

#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "foundation/base/type_name.h"

namespace vesk::base {

template <class T>
class MonoSingleton : public scene::Component {
public:
    /// The instance, found or made; null once the application is quitting or when no world runs.
    static T* Instance() {
        if (quitting()) {
            log::warn("[Singleton] {} already destroyed on application quit. Won't create again - returning null.",
                      qualifiedTypeName<T>());
            return nullptr;
        }
        std::lock_guard lock(mutex());
        if (T* live = instance().get(); live && !live->destroying() && !live->object().destroying()) return live;
        auto* world = scene::World::current();
        if (!world) return nullptr;
        std::vector<T*> found = world->activeScene().template findComponents<T>();
        for (T* t : world->keptScene().template findComponents<T>()) found.push_back(t);
        std::erase_if(found, [](T* t) { return t->destroying() || t->object().destroying(); });
        if (found.size() > 1) log::warn("[Singleton] {} should never be more than 1 in scene!", shortTypeName<T>());
        if (!found.empty()) {
            instance() = Handle<T>(found.front());
            return found.front();
        }
        auto& object = world->activeScene().addRoot("(singleton) " + qualifiedTypeName<T>());
        T& made = object.template addComponent<T>();
        instance() = Handle<T>(&made);
        if (made.isGolbal) world->keep(object);
        return &made;
    }

    static bool ApplicationIsQuitting() { return quitting(); }
    static void SetApplicationIsQuitting(bool quit) { quitWorld() = quit ? currentSerial() : 0; }

protected:
    MonoSingleton() = default;
    /// Whether a newly made instance is kept across scene changes; scene-local types clear it in their constructor.
    bool isGolbal = true;

    void onQuit() override { quitWorld() = currentSerial(); }

private:
    static Handle<T>& instance() {
        static Handle<T> h;
        return h;
    }
    /// The serial of the world that quit, or 0; with no world running, any quit counts.
    static std::uint64_t& quitWorld() {
        static std::uint64_t serial = 0;
        return serial;
    }
    static std::uint64_t currentSerial() {
        auto* world = scene::World::current();
        return world ? world->serial() : ~std::uint64_t{0};
    }
    static bool quitting() {
        if (quitWorld() == 0) return false;
        auto* world = scene::World::current();
        return !world || quitWorld() == ~std::uint64_t{0} || world->serial() == quitWorld();
    }
    static std::recursive_mutex& mutex() {
        static std::recursive_mutex m;
        return m;
    }
};

}  // namespace vesk::base
