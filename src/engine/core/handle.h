#pragma once
/// Weak handles: "is it still there". An object that others may outlive derives from `Trackable`; anyone who does not
/// own it keeps a `Handle`, which reads null once the object is gone. A handle never keeps its object alive.

#include <cstdint>
#include <memory>

namespace vesk {

namespace detail {
struct Liveness {
    void* object = nullptr;
    std::uint64_t id = 0;
};
std::uint64_t nextTrackableId();
}  // namespace detail

/// Base of whatever hands out handles. Copying gives the copy an identity of its own.
class Trackable {
public:
    Trackable() : life_(std::make_shared<detail::Liveness>(detail::Liveness{this, detail::nextTrackableId()})) {}
    Trackable(const Trackable&) : Trackable() {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() { life_->object = nullptr; }

    /// Never reused within a process, unlike an address.
    std::uint64_t trackingId() const { return life_->id; }

private:
    template <class T>
    friend class Handle;
    std::shared_ptr<detail::Liveness> life_;
};

/// A non-owning reference to a `Trackable` that reads null after the object is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : object_(object) {  // NOLINT: a handle is made from a pointer as freely as a pointer
        if (object) life_ = static_cast<const Trackable*>(object)->life_;
    }
    Handle(T& object) : Handle(&object) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& other) : Handle(other.get()) {}

    T* get() const { return life_ && life_->object ? object_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = Handle(); }

    /// The identity of the object this handle was made from, kept after it is gone; 0 for an empty handle.
    std::uint64_t id() const { return life_ ? life_->id : 0; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.id() == b.id(); }
    friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

    /// A handle to the same object as another type, empty when it is not one.
    template <class U>
    Handle<U> cast() const {
        return Handle<U>(dynamic_cast<U*>(get()));
    }

private:
    template <class U>
    friend class Handle;
    std::shared_ptr<detail::Liveness> life_;
    T* object_ = nullptr;
};

}  // namespace vesk
