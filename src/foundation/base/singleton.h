#pragma once
/// The one process-wide instance of a plain data or service class. Made on first use, never destroyed or replaced.
///
///     class LocalData : public Singleton<LocalData> { ... };
///     LocalData::Instance().SomeSetting();

#include <mutex>

namespace vesk::base {

template <class T>
class Singleton {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    static T& Instance() {
        // Made once under a lock, and deliberately never destroyed: services outlive every scene and object.
        static T* instance = [] {
            std::lock_guard lock(creation());
            return new T();
        }();
        return *instance;
    }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static std::recursive_mutex& creation() {
        static std::recursive_mutex m;
        return m;
    }
};

}  // namespace vesk::base
